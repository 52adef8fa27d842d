// Tzofile "Zuordnung": the record definition of "zofile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tzofile::Description()
{
    static const Definition d{
        .className = "Tzofile",
        .caption = "Zuordnung",
        .fileName = "zofile.bt",
        .dataGroup = "STADATA",
        .internalName = "zofile",
        .codes = "ZORD",
        .postingArea = "",
        .recordBuffer = 60,
        .keyBuffer = 60,
        .items =
            {
                Str("VATERTYP", "Vatertyp", at(0), len(10), fixed, req, key(1, 1)),
                Str("VATERID", "Mutter-ID", at(10), len(20), fixed, req, key(1, 2)),
                Str("SOHNTYP", "Sohntyp", at(30), len(10), fixed, req, key(1, 3), key(2, 1)),
                Str("SOHNID", "Tochter-ID", at(40), len(20), fixed, req, key(1, 4), key(2, 2)),
            },
        .spec = {.recordLength = 60,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 60, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 31, .length = 30, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tzofile::Tzofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
