// Tadlfile "Ort/Vorwahl": the record definition of "adlfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tadlfile::Description()
{
    static const Definition d{
        .className = "Tadlfile",
        .caption = "Ort/Vorwahl",
        .fileName = "adlfile.bt",
        .dataGroup = "STADATA",
        .internalName = "adlfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 77,
        .keyBuffer = 9,
        .items =
            {
                Str("LAND", "Land", at(0), len(3), dom("LAENDERKUERZEL"), req, key(1, 1)),
                Str("PLZ", "Plz", at(3), len(6), display(Ziffern), flags(0x14), dom("ADLPLZ"), req, key(1, 2)),
                Str("ORT", "Ort", at(9), len(60), dom("ADLORT"), req),
                Str("VORWAHL", "Vorwahl", at(69), len(8)),
            },
        .spec = {.recordLength = 77,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"Land"}, .parent = "TLdfile", .parentKey = 1},
            },
    };
    return d;
}

Tadlfile::Tadlfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
