// Trabfile "Katalog-Rabatt": the record definition of "rabfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Trabfile::Description()
{
    static const Definition d{
        .className = "Trabfile",
        .caption = "Katalog-Rabatt",
        .fileName = "rabfile.bt",
        .dataGroup = "STADATA",
        .internalName = "rabfile",
        .codes = "RABA",
        .postingArea = "BU",
        .recordBuffer = 31,
        .keyBuffer = 1,
        .items =
            {
                Chr("KUERZEL", "Kürzel", at(0), dom("RABATTKUERZEL"), fixed, req, key(1, 1)),
                Str("BESCHREIBUNG", "Beschreibung", at(1), len(30), minLen(3), req),
            },
        .spec = {.recordLength = 31,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 1, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Trabfile::Trabfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
