// Thkfile "Häufigkeit": the record definition of "hkfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Thkfile::Description()
{
    static const Definition d{
        .className = "Thkfile",
        .caption = "Häufigkeit",
        .fileName = "hkfile.bt",
        .dataGroup = "STADATA",
        .internalName = "hkfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 36,
        .keyBuffer = 32,
        .items =
            {
                Str("ANWENDUNG", "Anwendung", at(0), len(6), fixed, req, key(1, 1)),
                Str("ANWKEY", "Anwender-Schluessel", at(6), len(10), key(1, 2)),
                Dat("LASTDATE", "MyLastDate", at(16), len(8), store(1), days(-40000, 40000), key(1, 3)),
                Zeit("LASTTIME", "MyLastTime", at(24), len(8), store(1), timeForm(0), key(1, 4)),
                Int("HAEUFIGKEIT", "Haeufigkeit", at(32), len(4), store(1), digits(4), range("1", "9999")),
            },
        .spec = {.recordLength = 36,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 32, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Thkfile::Thkfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
