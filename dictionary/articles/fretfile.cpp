// Tfretfile "Fremdetikett": the record definition of "fretfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tfretfile::Description()
{
    static const Definition d{
        .className = "Tfretfile",
        .caption = "Fremdetikett",
        .fileName = "fretfile.bt",
        .dataGroup = "STADATA",
        .internalName = "fretfile",
        .codes = "FRET",
        .postingArea = "BU",
        .recordBuffer = 32,
        .keyBuffer = 20,
        .items =
            {
                Str("ETIKETT", "Etikett", at(0), len(20), minLen(1), dom("FRETETIKETT"), fixed, req, key(1, 1)),
                Int("ARTNU", "Artikel", at(20), len(9), store(1), digits(9), range("0", "999999999"), empty("-1"),
                    dom("ARTIKELNUMMER9"), req, key(2, 1)),
                Int("GROESSEE", "Grösse", at(29), len(3), store(1), digits(3), range("0", "999"), empty("-1"), req),
            },
        .spec = {.recordLength = 32,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 20, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 21, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tfretfile::Tfretfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
