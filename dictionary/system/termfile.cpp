// Ttermfile "Terminals": the record definition of "termfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Ttermfile::Description()
{
    static const Definition d{
        .className = "Ttermfile",
        .caption = "Terminals",
        .fileName = "termfile.bt",
        .dataGroup = "STADATA",
        .internalName = "termfile",
        .codes = "TERM",
        .postingArea = "BU",
        .recordBuffer = 58,
        .keyBuffer = 10,
        .items =
            {
                Str("TERMINALNR", "Terminal-Nummer", at(0), len(8), display(Uppercase), minLen(8),
                    dom("TERMINALNUMMER"), fixed, req, key(1, 1), key(2, 1)),
                Int("RECHNERNR", "Rechnernummer", at(8), len(2), store(7), digits(4), range("0", "9999"), fixed, req,
                    key(1, 2), key(3, 1)),
                Str("TERMINALNAME", "Terminalname", at(10), len(40), dflt(" "), empty(" ")),
                Dat("DATUM", "Datum der letzten Nutzung", at(50), len(4), store(9), days(-100000, 100000)),
                Zeit("ZEIT", "Zeit der letzten Nutzung", at(54), len(4), store(9), timeForm(2)),
            },
        .spec = {.recordLength = 58,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 9, .length = 2, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 1, .length = 8, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 9, .length = 2, .flags = 0x0101, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Ttermfile::Ttermfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
