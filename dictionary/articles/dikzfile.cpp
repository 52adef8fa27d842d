// Tdikzfile "Dispokennzeichen": the record definition of "dikzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tdikzfile::Description()
{
    static const Definition d{
        .className = "Tdikzfile",
        .caption = "Dispokennzeichen",
        .fileName = "dikzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "dikzfile",
        .codes = "DIKZ",
        .postingArea = "BU",
        .recordBuffer = 29,
        .keyBuffer = 8,
        .items =
            {
                Str("DIKZ", "Dispokennzeichen", at(0), len(8), minLen(1), dom("DIDATKZ"), fixed, req, key(1, 1)),
                Chr("AENKZ", "Änderungskennzeichen", at(8), values("A=Aenderbar", "F=Fest"), dflt("A"), fixed, req),
                Str("BEZEICHNUNG", "Bezeichnung", at(9), len(20)),
            },
        .spec = {.recordLength = 29,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tdikzfile::Tdikzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
