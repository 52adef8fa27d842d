// Twhfile "Währung": the record definition of "whfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/reference.json; change the table, not this file.
#include "dictionary/reference/reference.h"

using namespace dictionary;

const Definition &Twhfile::Description()
{
    static const Definition d{
        .className = "Twhfile",
        .caption = "Währung",
        .fileName = "whfile.bt",
        .dataGroup = "STADATA",
        .internalName = "whfile",
        .codes = "WAEH",
        .postingArea = "BU",
        .recordBuffer = 36,
        .keyBuffer = 3,
        .items =
            {
                Str("KUERZEL", "Kürzel", at(0), len(3), minLen(1), dom("WHKUERZEL"), fixed, req, key(1, 1)),
                Str("BESCHREIBUNG", "Beschreibung", at(3), len(27), minLen(1)),
                Str("ZAHLUNG", "Zahlung", at(30), len(3), minLen(1)),
                Str("LAENDERKUERZEL", "Land", at(33), len(3), minLen(1), dom("LAENDERKUERZEL"), req),
            },
        .spec = {.recordLength = 36,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"LaenderKuerzel"}, .parent = "TLdfile", .parentKey = 1},
            },
    };
    return d;
}

Twhfile::Twhfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
