// Tagrfile "Artikelgruppen": the record definition of "agrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tagrfile::Description()
{
    static const Definition d{
        .className = "Tagrfile",
        .caption = "Artikelgruppen",
        .fileName = "agrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "agrfile",
        .codes = "ARGR",
        .postingArea = "BU",
        .recordBuffer = 25,
        .keyBuffer = 25,
        .items =
            {
                Str("AGRNAME", "Name", at(0), len(16), display(Uppercase), minLen(1), dflt(" "), empty(" "), fixed, req,
                    key(1, 1)),
                Str("ARTIKELNR", "Artikelnummer", at(16), len(9), minLen(9), dflt(" "), empty(" "), fixed, req,
                    key(1, 2), key(2, 1)),
            },
        .spec = {.recordLength = 25,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 25, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"AGRName"}, .parent = "Tagrsfile", .parentKey = 1},
                {.children = {"ArtikelNr"}, .parent = "Taafile", .parentKey = 1},
            },
    };
    return d;
}

Tagrfile::Tagrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
