// Taastfile "Selektierte Artikel": the record definition of "aastfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Taastfile::Description()
{
    static const Definition d{
        .className = "Taastfile",
        .caption = "Selektierte Artikel",
        .fileName = "aastfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "aastfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 26,
        .keyBuffer = 9,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1)),
                Pair("AZB_PROTNR", "Protokollnr.", at(9), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req),
                Int("AZB_SUBPROTNR", "Sub-Protokollnr.", at(22), len(4), store(1), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed),
            },
        .spec = {.recordLength = 26,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Taastfile::Taastfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
