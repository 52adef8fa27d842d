// Tvkzfile "Verkaufskennzeichen": the record definition of "vkzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tvkzfile::Description()
{
    static const Definition d{
        .className = "Tvkzfile",
        .caption = "Verkaufskennzeichen",
        .fileName = "vkzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "vkzfile",
        .codes = "VKKZ",
        .postingArea = "BU",
        .recordBuffer = 24,
        .keyBuffer = 1,
        .items =
            {
                Str("DATKZ", "Verkaufskennzeichen", at(0), len(1), display(Ziffern), minLen(1), dom("VKZDATKZ"), fixed,
                    req, key(1, 1)),
                Chr("AENKZ", "Änderungskennzeichen", at(1), values("0=Nein", "1=Ja"), req),
                Str("BEZ", "Bezeichnung", at(2), len(22), minLen(2), req),
            },
        .spec = {.recordLength = 24,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 1, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tvkzfile::Tvkzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
