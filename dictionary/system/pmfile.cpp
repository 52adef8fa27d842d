// Tpmfile "PM": the record definition of "pmfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tpmfile::Description()
{
    static const Definition d{
        .className = "Tpmfile",
        .caption = "PM",
        .fileName = "pmfile.bt",
        .dataGroup = "STADATA",
        .internalName = "pmfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 26,
        .keyBuffer = 10,
        .items =
            {
                Int("RECHNERNR", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"),
                    dom("RECHNERNUMMER"), fixed, req, key(1, 1)),
                Str("PARMNAME", "Parameterkurzname", at(2), len(8), minLen(1), dom("PARMPARMNAME"), req, key(1, 2)),
                Str("PARMWERT", "Parameterinhalt", at(10), len(16), dom("PARMPARMWERT"), req),
            },
        .spec = {.recordLength = 26,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 10, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"ParmName"}, .parent = "Tparmfile", .parentKey = 2},
            },
    };
    return d;
}

Tpmfile::Tpmfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
