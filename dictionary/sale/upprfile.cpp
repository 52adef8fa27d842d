// Tupprfile "Umsatzpraemie": the record definition of "upprfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tupprfile::Description()
{
    static const Definition d{
        .className = "Tupprfile",
        .caption = "Umsatzpraemie",
        .fileName = "upprfile.bt",
        .dataGroup = "STADATA",
        .internalName = "upprfile",
        .codes = "UPPR",
        .postingArea = "BU",
        .recordBuffer = 17,
        .keyBuffer = 12,
        .items =
            {
                Str("WGSCHLUESSEL", "Warengruppenschlüssel", at(0), len(6), minLen(1), dom("WARENGRSCHL"), fixed, req,
                    key(1, 1)),
                Str("WARENGRUPPE", "Warengruppe", at(6), len(6), minLen(1), dom("WARENGR"), fixed, req, key(1, 2)),
                Flt("PROZENT", "Umsatzpraemie", at(12), len(4), store(1), digits(5), decimals(2),
                    range("0.00", "99.99")),
                Int("NUMMER", "Bezeichnungsnummer", at(16), len(1), store(1), digits(1), range("0", "9")),
            },
        .spec = {.recordLength = 17,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tupprfile::Tupprfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
