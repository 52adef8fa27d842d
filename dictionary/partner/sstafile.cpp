// Tsstafile "Stichwort-Stamm": the record definition of "sstafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tsstafile::Description()
{
    static const Definition d{
        .className = "Tsstafile",
        .caption = "Stichwort-Stamm",
        .fileName = "sstafile.bt",
        .dataGroup = "STADATA",
        .internalName = "sstafile",
        .codes = "SSTA",
        .postingArea = "BU",
        .recordBuffer = 28,
        .keyBuffer = 20,
        .items =
            {
                Pair("NUMMER", "Stichwort-Nummer", at(0), len(8), store(12), exponent(9), dom("STICHWORTNUMMER"), req,
                     key(1, 1)),
                Str("STICHWORT", "Stichwort", at(8), len(20), minLen(1), req, key(2, 1)),
            },
        .spec = {.recordLength = 28,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 20, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsstafile::Tsstafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
