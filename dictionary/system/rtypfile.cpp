// Trtypfile "Rechnertypen": the record definition of "rtypfile.bt" (data group Stahilf).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Trtypfile::Description()
{
    static const Definition d{
        .className = "Trtypfile",
        .caption = "Rechnertypen",
        .fileName = "rtypfile.bt",
        .dataGroup = "Stahilf",
        .internalName = "rtypfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 50,
        .keyBuffer = 8,
        .items =
            {
                Str("RECHNERTYP", "Rechnertyp", at(0), len(8), display(Uppercase), minLen(1), dflt("  "), empty(" "),
                    dom("RECHTYP"), fixed, req, key(1, 1)),
                Str("RECHNERTYPNAME", "Rechnertypname", at(8), len(40), dflt(" "), empty(" ")),
                Chr("HAUPTPC", "Haupt-PC", at(48), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("AKTIV", "Aktiv/Passiv", at(49), values("A=Aktiv", "P=Passiv"), dflt("A"), req),
            },
        .spec = {.recordLength = 50,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Trtypfile::Trtypfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
