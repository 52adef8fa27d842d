// Tmaskfile "Masken": the record definition of "maskfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tmaskfile::Description()
{
    static const Definition d{
        .className = "Tmaskfile",
        .caption = "Masken",
        .fileName = "maskfile.bt",
        .dataGroup = "STADATA",
        .internalName = "maskfile",
        .codes = "MASK",
        .postingArea = "BU",
        .recordBuffer = 123,
        .keyBuffer = 83,
        .items =
            {
                Str("SPRACHE", "Sprache", at(0), len(3), display(Uppercase), fixed, req, key(1, 1)),
                Str("PROGRAMM", "Programm", at(3), len(8), display(Uppercase), fixed, key(1, 2)),
                Str("MASKE", "Maske", at(11), len(8), display(Uppercase), fixed, req, key(1, 3)),
                Str("BEZEICHNUNG", "Bezeichnung", at(19), len(32), display(Uppercase), fixed, req, key(1, 4)),
                Str("INDEX", "Index", at(51), len(32), display(Uppercase), fixed, req, key(1, 5)),
                Str("BEMERKUNG", "Bemerkung", at(83), len(40)),
            },
        .spec = {.recordLength = 123,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 83, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmaskfile::Tmaskfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
