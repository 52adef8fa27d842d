// Tmatfile "Material": the record definition of "matfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tmatfile::Description()
{
    static const Definition d{
        .className = "Tmatfile",
        .caption = "Material",
        .fileName = "matfile.bt",
        .dataGroup = "STADATA",
        .internalName = "matfile",
        .codes = "MATE",
        .postingArea = "BU",
        .recordBuffer = 24,
        .keyBuffer = 4,
        .items =
            {
                Str("NR", "Nummer", at(0), len(4), display(Ziffern), minLen(1), dom("MATNUMMER"), fixed, req,
                    key(1, 1)),
                Str("TEXT", "Text", at(4), len(20), minLen(1), req),
            },
        .spec = {.recordLength = 24,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmatfile::Tmatfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
