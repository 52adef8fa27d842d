// Twpffile "Passwortfunktion": the record definition of "wpffile.bt" (data group STAHILF).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Twpffile::Description()
{
    static const Definition d{
        .className = "Twpffile",
        .caption = "Passwortfunktion",
        .fileName = "wpffile.bt",
        .dataGroup = "STAHILF",
        .internalName = "wpffile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 64,
        .keyBuffer = 8,
        .items =
            {
                Int("NR", "Nummer", at(0), len(8), store(1), digits(8), range("1", "99999999"), dom("WPFFKTNUMMER"),
                    fixed, req, key(1, 1)),
                Int("VATERNR", "Vaternummer", at(8), len(8), store(1), digits(8), range("1", "99999999"),
                    dom("WPFFKTVATERNUMMER"), key(2, 1)),
                Str("NAME", "Name", at(16), len(8), minLen(1), req),
                Str("TEXT", "Beschreibung", at(24), len(40), minLen(1), req),
            },
        .spec = {.recordLength = 64,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Twpffile::Twpffile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
