// Tselfile "Selektion": the record definition of "selfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tselfile::Description()
{
    static const Definition d{
        .className = "Tselfile",
        .caption = "Selektion",
        .fileName = "selfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "selfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 46,
        .keyBuffer = 24,
        .items =
            {
                Str("KENNUNG", "Kennung", at(0), len(8), minLen(1), fixed, req, key(1, 1)),
                Pair("GEP", "Geschäftspartner", at(8), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(1, 2)),
                Int64("LFD", "Laufende Nummer", at(16), len(8), store(12), digits(11), range("1", "999999"), req,
                      key(1, 3), key(2, 1)),
                Pair("ARBEITGEBER", "Arbeitgeber", at(24), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("ORGNR", "Organisationseinheit", at(32), len(8), store(12), exponent(7), dom("GEPNR")),
                Str("FILLER", "FILLER", at(40), len(6), dom("FILLER")),
            },
        .spec = {.recordLength = 46,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 24, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tselfile::Tselfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
