// Tabkzfile "Abwertungskennzeichen": the record definition of "abkzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tabkzfile::Description()
{
    static const Definition d{
        .className = "Tabkzfile",
        .caption = "Abwertungskennzeichen",
        .fileName = "abkzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "abkzfile",
        .codes = "ABKZ",
        .postingArea = "BU",
        .recordBuffer = 4,
        .keyBuffer = 1,
        .items =
            {
                Int("AK", "Abwertungskennzeichen", at(0), len(1), store(1), digits(1), range("1", "9"),
                    dom("ABWERTUNGSKZ"), fixed, req, key(1, 1)),
                Int("PROZENT", "Prozentsatz", at(1), len(3), store(1), digits(3), range("0", "100"), req),
            },
        .spec = {.recordLength = 4,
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

Tabkzfile::Tabkzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
