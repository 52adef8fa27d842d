// Tagrsfile "Artikelgruppen-Stamm": the record definition of "agrsfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tagrsfile::Description()
{
    static const Definition d{
        .className = "Tagrsfile",
        .caption = "Artikelgruppen-Stamm",
        .fileName = "agrsfile.bt",
        .dataGroup = "STADATA",
        .internalName = "agrsfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 96,
        .keyBuffer = 16,
        .items =
            {
                Str("AGRNAME", "Name", at(0), len(16), display(Uppercase), minLen(1), dflt(" "), empty(" "), fixed, req,
                    key(1, 1)),
                Str("BESCHREIBUNG", "Beschreibung", at(16), len(80), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 96,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tagrsfile::Tagrsfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
