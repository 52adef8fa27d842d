// TLdfile "Land": the record definition of "Ldfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/reference.json; change the table, not this file.
#include "dictionary/reference/reference.h"

using namespace dictionary;

const Definition &TLdfile::Description()
{
    static const Definition d{
        .className = "TLdfile",
        .caption = "Land",
        .fileName = "Ldfile.bt",
        .dataGroup = "STADATA",
        .internalName = "Ldfile",
        .codes = "LAND",
        .postingArea = "BU",
        .recordBuffer = 35,
        .keyBuffer = 3,
        .items =
            {
                Str("KUERZEL", "Kürzel", at(0), len(3), minLen(1), dom("LAENDERKUERZEL"), req, key(1, 1)),
                Str("NAME", "Name", at(3), len(19), minLen(1)),
                Int("NR", "Nummer", at(22), len(3), store(1), digits(3), range("1", "999")),
                Str("ABK", "Abkürzung", at(25), len(7)),
                Chr("EG", "EU-Mitglied", at(32), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("EWU", "Euro-Mitglied", at(33), values("J=Ja", "N=Nein"), dflt("N"), req),
                Int("PLZLEN", "Stelligkeit der Postleitzahl", at(34), len(1), store(1), digits(1), range("1", "6"),
                    dflt("6"), req),
            },
        .spec = {.recordLength = 35,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TLdfile::TLdfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
