// Tbondfile "Daten Bondruck": the record definition of "bondfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tbondfile::Description()
{
    static const Definition d{
        .className = "Tbondfile",
        .caption = "Daten Bondruck",
        .fileName = "bondfile.bt",
        .dataGroup = "STADATA",
        .internalName = "bondfile",
        .codes = "BOND",
        .postingArea = "BU",
        .recordBuffer = 30,
        .keyBuffer = 20,
        .items =
            {
                Str("SATZKENNUNG", "SatzKennung", at(0), len(8), minLen(1), fixed, req, key(1, 1)),
                Int("RECHNERNR", "Rechnernummer", at(8), len(2), store(7), digits(4), range("0", "9999"), empty("-1"),
                    fixed, req, key(1, 2)),
                Str("DRUCKER", "Drucker", at(10), len(10), minLen(1), fixed, req, key(1, 3)),
                Str("FILLER", "Filler", at(20), len(10)),
            },
        .spec = {.recordLength = 30,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 9, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 11, .length = 10, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tbondfile::Tbondfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
