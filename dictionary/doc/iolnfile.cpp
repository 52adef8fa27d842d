// Tiolnfile "BELI-LISTENNR-DATEI": the record definition of "iolnfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tiolnfile::Description()
{
    static const Definition d{
        .className = "Tiolnfile",
        .caption = "BELI-LISTENNR-DATEI",
        .fileName = "iolnfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "iolnfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 10,
        .keyBuffer = 6,
        .items =
            {
                Int("ANFILIALE", "AnFiliale", at(0), len(2), store(7), digits(4), range("0", "9999"), key(1, 1)),
                Int("VONFILIALE", "VonFiliale", at(2), len(2), store(7), digits(4), range("0", "9999"), key(1, 2)),
                Int("LISTENRNR", "Listennummer (RNr)", at(4), len(2), store(7), digits(4), range("0", "9999"),
                    key(2, 1)),
                Int("LISTENLNR", "Listennummer (LNr)", at(6), len(4), store(9), digits(9), range("0", "999999999"),
                    key(2, 2)),
            },
        .spec = {.recordLength = 10,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 5, .length = 6, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tiolnfile::Tiolnfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
