// Tartefile "Artikeltexte": the record definition of "artefile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tartefile::Description()
{
    static const Definition d{
        .className = "Tartefile",
        .caption = "Artikeltexte",
        .fileName = "artefile.bt",
        .dataGroup = "STADATA",
        .internalName = "artefile",
        .codes = "ARTE",
        .postingArea = "BU",
        .recordBuffer = 19,
        .keyBuffer = 19,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1), key(2, 1)),
                Pair("PROTNR", "Protokollnummer", at(9), len(8), store(12), exponent(9), dom("PROTNR"), key(1, 2)),
                Int("SUBPROTNR", "Sub-Protokollnummer", at(17), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), key(1, 3)),
            },
        .spec = {.recordLength = 19,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 19, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tartefile::Tartefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
