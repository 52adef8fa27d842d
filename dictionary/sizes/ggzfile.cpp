// Tggzfile "Größengangzuordnung": the record definition of "ggzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sizes.json; change the table, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &Tggzfile::Description()
{
    static const Definition d{
        .className = "Tggzfile",
        .caption = "Größengangzuordnung",
        .fileName = "ggzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "ggzfile",
        .codes = "GGZU",
        .postingArea = "BU",
        .recordBuffer = 74,
        .keyBuffer = 6,
        .items =
            {
                Str("HAUPTGG", "Haupt-Größengang", at(0), len(3), minLen(3), dom("GGGROESSENGANG"), fixed, req,
                    key(1, 1)),
                Str("ZUORDGG", "Zuordnungs-Größengang", at(3), len(3), minLen(3), dom("GGGROESSENGANG"), fixed, req,
                    key(1, 2)),
                Loop({.from = 1, .to = 34, .stride = 2},
                     Int("ZUORDINDEX[{i}]", "Zuordnung %d", at(6), len(2), store(7), digits(3), range("0", "999"))),
            },
        .spec = {.recordLength = 74,
                 .pageSize = 2560,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 6, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tggzfile::Tggzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
