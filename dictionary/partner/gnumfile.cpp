// Tgnumfile "Nummer": the record definition of "gnumfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tgnumfile::Description()
{
    static const Definition d{
        .className = "Tgnumfile",
        .caption = "Nummer",
        .fileName = "gnumfile.bt",
        .dataGroup = "STADATA",
        .internalName = "gnumfile",
        .codes = "GNUM",
        .postingArea = "BU",
        .recordBuffer = 42,
        .keyBuffer = 34,
        .items =
            {
                Pair("GEPNR", "Geschäftspartnernr.", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(1, 1)),
                Int("NUMRNR", "Nummer (Rechner)", at(8), len(2), store(8), digits(5), range("0", "99999"), empty("-1"),
                    fixed, req, key(1, 2), key(2, 1)),
                Int("NUMLNR", "Nummer (lfd.)", at(10), len(2), store(8), digits(5), range("0", "99999"), empty("-1"),
                    fixed, req, key(1, 3), key(2, 2)),
                Str("WERT", "Wert", at(12), len(30), req, key(2, 3)),
            },
        .spec = {.recordLength = 42,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 34, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tgnumfile::Tgnumfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
