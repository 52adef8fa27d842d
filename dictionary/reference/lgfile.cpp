// TLgfile "Sprache": the record definition of "Lgfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/reference.json; change the table, not this file.
#include "dictionary/reference/reference.h"

using namespace dictionary;

const Definition &TLgfile::Description()
{
    static const Definition d{
        .className = "TLgfile",
        .caption = "Sprache",
        .fileName = "Lgfile.bt",
        .dataGroup = "STADATA",
        .internalName = "Lgfile",
        .codes = "LANG",
        .postingArea = "BU",
        .recordBuffer = 26,
        .keyBuffer = 3,
        .items =
            {
                Str("KUERZEL", "Kürzel", at(0), len(3), minLen(1), dom("SPRACHKUERZEL"), req, key(1, 1)),
                Str("BESCHREIBUNG", "Beschreibung", at(3), len(20), minLen(1)),
                Str("LAND", "Länderkürzel", at(23), len(3), minLen(1), dom("LAENDERKUERZEL"), req),
            },
        .spec = {.recordLength = 26,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"Land"}, .parent = "TLdfile", .parentKey = 1},
            },
    };
    return d;
}

TLgfile::TLgfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
