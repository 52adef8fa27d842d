// Tvrfile "Variante": the record definition of "vrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sizes.json; change the table, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &Tvrfile::Description()
{
    static const Definition d{
        .className = "Tvrfile",
        .caption = "Variante",
        .fileName = "vrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "vrfile",
        .codes = "VARI",
        .postingArea = "BU",
        .recordBuffer = 35,
        .keyBuffer = 5,
        .items =
            {
                Str("VARIANTE", "Variante", at(0), len(5), minLen(1), dom("VRVARIANTE"), fixed, req, key(1, 1)),
                Str("BESCHREIBUNG", "Beschreibung", at(5), len(30), minLen(3), req),
            },
        .spec = {.recordLength = 35,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 5, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tvrfile::Tvrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
