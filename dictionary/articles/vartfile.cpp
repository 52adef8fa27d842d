// Tvartfile "Verwandte Artikel": the record definition of "vartfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tvartfile::Description()
{
    static const Definition d{
        .className = "Tvartfile",
        .caption = "Verwandte Artikel",
        .fileName = "vartfile.bt",
        .dataGroup = "STADATA",
        .internalName = "vartfile",
        .codes = "VART",
        .postingArea = "",
        .recordBuffer = 18,
        .keyBuffer = 18,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1), key(2, 1)),
                Str("VARTARTNR", "Artikelnummer", at(9), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 2), key(3, 1)),
            },
        .spec = {.recordLength = 18,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 18, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 9, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 10, .length = 9, .flags = 0x0101, .type = 0},
                     }},
        .links =
            {
                {.children = {"ArtNr"}, .parent = "Taafile", .parentKey = 1},
            },
    };
    return d;
}

Tvartfile::Tvartfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
