// Trmlfile "Mangel/beanstandetes Teil": the record definition of "rmlfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Trmlfile::Description()
{
    static const Definition d{
        .className = "Trmlfile",
        .caption = "Mangel/beanstandetes Teil",
        .fileName = "rmlfile.bt",
        .dataGroup = "STADATA",
        .internalName = "rmlfile",
        .codes = "RETM",
        .postingArea = "BU",
        .recordBuffer = 23,
        .keyBuffer = 3,
        .items =
            {
                Chr("KENNUNG", "Kennung", at(0), values("M=Mangel", "T=Teil"), dom("RMLKENNUNG"), fixed, req,
                    key(1, 1)),
                Int("NUMMER", "Nummer", at(1), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    dom("RMLNUMMER"), fixed, req, key(1, 2)),
                Str("MANGEL", "Mangel", at(3), len(20), minLen(1), req),
            },
        .spec = {.recordLength = 23,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Trmlfile::Trmlfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
