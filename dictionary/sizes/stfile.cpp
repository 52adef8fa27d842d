// TStfile "Saison": the record definition of "Stfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sizes.json; change the table, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &TStfile::Description()
{
    static const Definition d{
        .className = "TStfile",
        .caption = "Saison",
        .fileName = "Stfile.bt",
        .dataGroup = "STADATA",
        .internalName = "Stfile",
        .codes = "STAB",
        .postingArea = "BU",
        .recordBuffer = 41,
        .keyBuffer = 7,
        .items =
            {
                Str("SAISONABK", "Saisonabkürzung", at(0), len(3), minLen(1), dom("SAISONKUERZEL"), req, key(1, 1)),
                Int("JAHR", "Saisonjahr", at(3), len(4), store(1), digits(4), range("0", "9999"), key(1, 2)),
                Dat("SAISONSTART", "Saisonstart", at(7), len(8), store(1), days(-9999, 9999)),
                Dat("SAISONENDE", "Saisonende", at(15), len(8), store(1), days(-9999, 9999)),
                Dat("VORORDERSTART", "Vororderstart", at(23), len(8), store(1), days(-9999, 9999)),
                Dat("VORORDERENDE", "Vororderende", at(31), len(8), store(1), days(-9999, 9999)),
                Str("NWRKZ", "Kurznummer", at(39), len(2), display(Ziffern), key(2, 1)),
            },
        .spec = {.recordLength = 41,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 7, .flags = 0x0502, .type = 0},
                         {.key = 2, .segment = 1, .position = 40, .length = 2, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"SaisonAbk"}, .parent = "Tsbfile", .parentKey = 1},
            },
    };
    return d;
}

TStfile::TStfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
