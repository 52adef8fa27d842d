// Tkanufile "Katalognummern": the record definition of "kanufile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tkanufile::Description()
{
    static const Definition d{
        .className = "Tkanufile",
        .caption = "Katalognummern",
        .fileName = "kanufile.bt",
        .dataGroup = "STADATA",
        .internalName = "kanufile",
        .codes = "KANU",
        .postingArea = "BU",
        .recordBuffer = 44,
        .keyBuffer = 40,
        .items =
            {
                Str("LIEFNR", "Lieferantennummer", at(0), len(8), display(Ziffern), flags(0x1F), dom("BILDLIEFNR"),
                    fixed, key(1, 1), key(2, 1)),
                Int("KATALOGNR", "Katalognummer", at(8), len(4), store(1), digits(4), range("1000", "9999"),
                    dflt("1000"), key(1, 2)),
                Str("EXTKATALOGNR", "Katalognummer extern", at(12), len(32), minLen(1), fixed, req, key(2, 2)),
            },
        .spec = {.recordLength = 44,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 2, .position = 13, .length = 32, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkanufile::Tkanufile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
