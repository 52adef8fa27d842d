// Twgwefile "Warengruppenmerkmalswert": the record definition of "wgwefile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Twgwefile::Description()
{
    static const Definition d{
        .className = "Twgwefile",
        .caption = "Warengruppenmerkmalswert",
        .fileName = "wgwefile.bt",
        .dataGroup = "STADATA",
        .internalName = "wgwefile",
        .codes = "WGWE",
        .postingArea = "BU",
        .recordBuffer = 14,
        .keyBuffer = 12,
        .items =
            {
                Str("WGS", "Warengruppenschlüssel", at(0), len(6), minLen(1), dom("WARENGRSCHL"), fixed, req,
                    key(1, 1)),
                Str("WARENGRUPPE", "Warengruppe", at(6), len(6), minLen(1), dom("WARENGR"), fixed, key(1, 2)),
                Int("PTYPID", "Produkttyp", at(12), len(2), store(8), digits(4), range("0", "9999"),
                    dom("PRODUKTTYPID")),
            },
        .spec = {.recordLength = 14,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"PTypID"}, .parent = "Tptypfile", .parentKey = 1},
            },
    };
    return d;
}

Twgwefile::Twgwefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
