// Tupbzfile "Umsatzpraemienbezeichnung": the record definition of "upbzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tupbzfile::Description()
{
    static const Definition d{
        .className = "Tupbzfile",
        .caption = "Umsatzpraemienbezeichnung",
        .fileName = "upbzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "upbzfile",
        .codes = "UPBZ",
        .postingArea = "BU",
        .recordBuffer = 8,
        .keyBuffer = 1,
        .items =
            {
                Int("NUMMER", "Bezeichnungsnummer", at(0), len(1), store(1), digits(1), range("0", "9"), fixed, req,
                    key(1, 1)),
                Str("TEXT", "BeschreibenderText", at(1), len(7)),
            },
        .spec = {.recordLength = 8,
                 .pageSize = 1024,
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

Tupbzfile::Tupbzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
