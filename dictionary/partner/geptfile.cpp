// Tgeptfile "Geschäftspartner": the record definition of "geptfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tgeptfile::Description()
{
    static const Definition d{
        .className = "Tgeptfile",
        .caption = "Geschäftspartner",
        .fileName = "geptfile.bt",
        .dataGroup = "STADATA",
        .internalName = "geptfile",
        .codes = "GEPT",
        .postingArea = "BU",
        .recordBuffer = 32,
        .keyBuffer = 8,
        .items =
            {
                Pair("GEP", "Geschäftspartner", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(1, 1)),
                Str("KURZNAME", "Kurzname", at(8), len(6), display(Uppercase), dom("GEPKURZNAME"), key(2, 1)),
                Int("GRUPPENBILDNERTYP", "Gruppenbildnertyp", at(14), len(2), store(8), digits(4), range("0", "9999"),
                    empty("1"), dom("GBGRUPPENBILDNERTYP"), key(3, 1)),
                Str("FILLER", "FILLER", at(16), len(16), dom("FILLER")),
            },
        .spec = {.recordLength = 32,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 6, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 15, .length = 2, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tgeptfile::Tgeptfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
