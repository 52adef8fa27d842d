// Tmetfile "Mengeneinheit": the record definition of "metfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tmetfile::Description()
{
    static const Definition d{
        .className = "Tmetfile",
        .caption = "Mengeneinheit",
        .fileName = "metfile.bt",
        .dataGroup = "STADATA",
        .internalName = "metfile",
        .codes = "MENG",
        .postingArea = "BU",
        .recordBuffer = 30,
        .keyBuffer = 4,
        .items =
            {
                Int("NUMMER", "Nummer", at(0), len(4), store(1), digits(4), range("1", "9999"), fixed, req, key(1, 1)),
                Chr("ART", "Art", at(4), values("M=Menge", "Z=Zeit", "U=Umsatz"), fixed, req),
                Str("EINHEIT", "Einheit", at(5), len(5), minLen(1), req),
                Str("BESCHREIBUNG", "Beschreibung", at(10), len(20), minLen(1)),
            },
        .spec = {.recordLength = 30,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmetfile::Tmetfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
