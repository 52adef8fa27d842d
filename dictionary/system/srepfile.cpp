// Tsrepfile "ScriptRep": the record definition of "srepfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tsrepfile::Description()
{
    static const Definition d{
        .className = "Tsrepfile",
        .caption = "ScriptRep",
        .fileName = "srepfile.bt",
        .dataGroup = "STADATA",
        .internalName = "srepfile",
        .codes = "SREP",
        .postingArea = "BU",
        .recordBuffer = 96,
        .keyBuffer = 16,
        .items =
            {
                Str("NAME", "Name", at(0), len(16), minLen(1), req, key(1, 1)),
                Str("SHORTDESC", "Kurzbeschreibung", at(16), len(80), req),
            },
        .spec = {.recordLength = 96,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsrepfile::Tsrepfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
