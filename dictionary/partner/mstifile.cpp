// Tmstifile "Mail-Stichworte": the record definition of "mstifile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tmstifile::Description()
{
    static const Definition d{
        .className = "Tmstifile",
        .caption = "Mail-Stichworte",
        .fileName = "mstifile.bt",
        .dataGroup = "STADATA",
        .internalName = "mstifile",
        .codes = "MSTI",
        .postingArea = "BU",
        .recordBuffer = 16,
        .keyBuffer = 16,
        .items =
            {
                Pair("NUMMER", "Mail-Nummer", at(0), len(8), store(12), exponent(9), dom("MAILNUMMER"), req, key(1, 1)),
                Pair("STICHWORTNR", "Stichwort-Nummer", at(8), len(8), store(12), exponent(9), dom("STICHWORTNUMMER"),
                     req, key(1, 2), key(2, 1)),
            },
        .spec = {.recordLength = 16,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"StichwortNr"}, .parent = "Tsstafile", .parentKey = 1},
            },
    };
    return d;
}

Tmstifile::Tmstifile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
