// Tanfile "Nummernkreisverwaltung des Artv": the record definition of "anfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tanfile::Description()
{
    static const Definition d{
        .className = "Tanfile",
        .caption = "Nummernkreisverwaltung des Artv",
        .fileName = "anfile.bt",
        .dataGroup = "STADATA",
        .internalName = "anfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 15,
        .keyBuffer = 11,
        .items =
            {
                Int("RECHNERNUM", "Rechnernummer", at(0), len(4), store(1), digits(4), range("0", "9999"), key(1, 1)),
                Int("ARTNUKREIS", "Artikelnummernkreis", at(4), len(7), store(1), digits(7), range("0", "9999999"),
                    key(1, 2)),
                Int("LFDNR", "Laufende Nummer", at(11), len(4), store(9), digits(9), range("0", "999999999")),
            },
        .spec = {.recordLength = 15,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 11, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tanfile::Tanfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
