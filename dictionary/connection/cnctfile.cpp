// Tcnctfile "Verbindung": the record definition of "cnctfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/connection.json; change the table, not this file.
#include "dictionary/connection/connection.h"

using namespace dictionary;

const Definition &Tcnctfile::Description()
{
    static const Definition d{
        .className = "Tcnctfile",
        .caption = "Verbindung",
        .fileName = "cnctfile.bt",
        .dataGroup = "STADATA",
        .internalName = "cnctfile",
        .codes = "CNCT",
        .postingArea = "BU",
        .recordBuffer = 1026,
        .keyBuffer = 13,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(4), store(1), digits(4), range("0", "9999"), dom("RECHNERNUMMER"),
                    req, key(1, 1)),
                Str("TYP", "Typ der Verbindung", at(4), len(8), minLen(1), req, key(1, 2)),
                Chr("FLAG", "Flag", at(12), values("A=Adresse", "P=Parameter"), req, key(1, 3)),
                Chr("AKTIV", "Aktiv", at(13), values("J=Ja", "N=Nein"), dflt("J")),
                Str("PARAM", "Parameter", at(14), len(1012)),
            },
        .spec = {.recordLength = 120,
                 .pageSize = 4096,
                 .fileFlags = 0x0007,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 13, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tcnctfile::Tcnctfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
