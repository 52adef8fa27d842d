// Tfidefile "Filterdefinitionen": the record definition of "fidefile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tfidefile::Description()
{
    static const Definition d{
        .className = "Tfidefile",
        .caption = "Filterdefinitionen",
        .fileName = "fidefile.bt",
        .dataGroup = "STADATA",
        .internalName = "fidefile",
        .codes = "FIDE",
        .postingArea = "BU",
        .recordBuffer = 116,
        .keyBuffer = 36,
        .items =
            {
                Str("KENNUNG", "Kennung", at(0), len(20), minLen(1), req, key(1, 1)),
                Str("BEZEICHNUNG", "Bezeichnung", at(20), len(16), minLen(1), req, key(1, 2)),
                Str("BESCHREIBUNG", "Beschreibung", at(36), len(80)),
            },
        .spec = {.recordLength = 116,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 36, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tfidefile::Tfidefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
