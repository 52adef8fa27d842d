// Tkommfile "Statuszeilentext": the record definition of "kommfile.bt" (data group Stahilf).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tkommfile::Description()
{
    static const Definition d{
        .className = "Tkommfile",
        .caption = "Statuszeilentext",
        .fileName = "kommfile.bt",
        .dataGroup = "Stahilf",
        .internalName = "kommfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 115,
        .keyBuffer = 15,
        .items =
            {
                Str("SPRACHE", "Sprache", at(0), len(3), minLen(2), dom("SPRACHKUERZEL"), fixed, req, key(1, 1)),
                Str("PROGNAME", "Programmname", at(3), len(8), minLen(2), fixed, req, key(1, 2)),
                Int("NR", "Nummer", at(11), len(4), store(1), digits(4), range("1", "9999"), dom("KOMMTEXTNRDOMAIN"),
                    fixed, req, key(1, 3)),
                Str("TEXT", "Text", at(15), len(100)),
            },
        .spec = {.recordLength = 115,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 15, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkommfile::Tkommfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
