// Tadsfile "Plz/Straße": the record definition of "adsfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tadsfile::Description()
{
    static const Definition d{
        .className = "Tadsfile",
        .caption = "Plz/Straße",
        .fileName = "adsfile.bt",
        .dataGroup = "STADATA",
        .internalName = "adsfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 49,
        .keyBuffer = 49,
        .items =
            {
                Str("LAND", "Land", at(0), len(3), dom("LAENDERKUERZEL"), req, key(1, 1)),
                Str("PLZ", "Plz", at(3), len(6), display(Ziffern), flags(0x14), dom("ADLPLZ"), req, key(1, 2)),
                Str("STRASSE", "Straße", at(9), len(40), dom("ADSSTRASSE"), key(1, 3)),
            },
        .spec = {.recordLength = 49,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 49, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"Land"}, .parent = "TLdfile", .parentKey = 1},
            },
    };
    return d;
}

Tadsfile::Tadsfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
