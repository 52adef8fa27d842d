// Ttxtnfile "Text": the record definition of "txtnfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Ttxtnfile::Description()
{
    static const Definition d{
        .className = "Ttxtnfile",
        .caption = "Text",
        .fileName = "txtnfile.bt",
        .dataGroup = "STADATA",
        .internalName = "txtnfile",
        .codes = "TXTN",
        .postingArea = "BU",
        .recordBuffer = 11,
        .keyBuffer = 11,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(4), store(1), digits(4), range("0", "9999"), dom("RECHNERNUMMER"),
                    req, key(1, 1)),
                Int("LFDNR", "Laufende Nummer", at(4), len(7), store(1), digits(7), range("0", "9999999"),
                    dom("LFDNUMMER7"), req, key(1, 2)),
            },
        .spec = {.recordLength = 11,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 11, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Ttxtnfile::Ttxtnfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
