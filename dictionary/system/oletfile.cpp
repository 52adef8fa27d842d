// Toletfile "Textkomponenten": the record definition of "oletfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Toletfile::Description()
{
    static const Definition d{
        .className = "Toletfile",
        .caption = "Textkomponenten",
        .fileName = "oletfile.bt",
        .dataGroup = "STADATA",
        .internalName = "oletfile",
        .codes = "OLET",
        .postingArea = "BU",
        .recordBuffer = 46,
        .keyBuffer = 40,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 1)),
                Int("LFDNR", "laufende Nummer", at(2), len(4), store(9), digits(7), range("0", "9999999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 2)),
                Str("NAME", "Name", at(6), len(40), minLen(1), dflt(" "), empty(" "), fixed, req, key(2, 1)),
            },
        .spec = {.recordLength = 46,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 3, .length = 4, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 7, .length = 40, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Toletfile::Toletfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
