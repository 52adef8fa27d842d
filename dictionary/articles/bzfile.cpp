// Tbzfile "Bezeichnungsdatei": the record definition of "bzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tbzfile::Description()
{
    static const Definition d{
        .className = "Tbzfile",
        .caption = "Bezeichnungsdatei",
        .fileName = "bzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "bzfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 135,
        .keyBuffer = 9,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1)),
                Holder("TEigenschaften", {.from = 1, .to = 6, .stride = 21},
                       {
                           Int("EIGENSCHAFTEN[{i}].MAPPOS", "Map-Position %d", at(9), len(1), store(1), digits(1),
                               range("0", "9")),
                           Str("EIGENSCHAFTEN[{i}].BESCHREIBUNG", "Beschreibung %d", at(10), len(20)),
                       }),
            },
        .spec = {.recordLength = 135,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0102, .type = 0},
                     }},
        .links =
            {
                {.children = {"ArtNr"}, .parent = "Taafile", .parentKey = 1},
            },
    };
    return d;
}

Tbzfile::Tbzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
