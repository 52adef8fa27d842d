// Trenrfile "RegalNrArtNrZuordnung": the record definition of "renrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &Trenrfile::Description()
{
    static const Definition d{
        .className = "Trenrfile",
        .caption = "RegalNrArtNrZuordnung",
        .fileName = "renrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "renrfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 18,
        .keyBuffer = 9,
        .items =
            {
                Str("ARTIKELNR", "ArtikelNr", at(0), len(9), minLen(9), dom("ARTNU_STRING9"), fixed, req, key(1, 1)),
                Int("REGALNR", "RegalNr", at(9), len(4), store(1), digits(4), range("1", "9999"), dom("RENRREGALNR"),
                    fixed, req, key(2, 1)),
                Int("LFDNR", "LfdNr", at(13), len(5), store(1), digits(5), range("1", "99999"), dom("LFDNUMMER5"),
                    fixed, req, key(2, 2)),
            },
        .spec = {.recordLength = 18,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 10, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"ArtikelNr"}, .parent = "Taafile", .parentKey = 1},
            },
    };
    return d;
}

Trenrfile::Trenrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
