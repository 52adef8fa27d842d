// Tmerfile "Gruppenbildner": the record definition of "merfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tmerfile::Description()
{
    static const Definition d{
        .className = "Tmerfile",
        .caption = "Gruppenbildner",
        .fileName = "merfile.bt",
        .dataGroup = "STADATA",
        .internalName = "merfile",
        .codes = "MERK",
        .postingArea = "BU",
        .recordBuffer = 50,
        .keyBuffer = 18,
        .items =
            {
                Pair("MANDNR", "Mandant", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req, key(1, 1)),
                Pair("GEPNR", "Geschäftspartner", at(8), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(1, 2)),
                Int("NR", "Nummer", at(16), len(2), store(8), digits(4), range("0", "9999"), empty("-1"), req,
                    key(1, 3), key(2, 1)),
                Str("DATEN", "Daten", at(18), len(20)),
                Str("FILLER", "FILLER", at(38), len(12), dom("FILLER")),
            },
        .spec = {.recordLength = 50,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 18, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 2, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmerfile::Tmerfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
