// Tmempfile "Mail-Empfänger": the record definition of "mempfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tmempfile::Description()
{
    static const Definition d{
        .className = "Tmempfile",
        .caption = "Mail-Empfänger",
        .fileName = "mempfile.bt",
        .dataGroup = "STADATA",
        .internalName = "mempfile",
        .codes = "MEMP",
        .postingArea = "BU",
        .recordBuffer = 17,
        .keyBuffer = 17,
        .items =
            {
                Pair("NUMMER", "Mail-Nummer", at(0), len(8), store(12), exponent(9), dom("MAILNUMMER"), req, key(1, 1)),
                Chr("EMPFAENGERKZ", "Empfängerkennzeichen", at(8), values("B=Benutzer", "R=Rechner"), dflt("B"),
                    key(1, 2)),
                Pair("EMPFAENGER", "Empfaenger", at(9), len(8), store(11), exponent(7), dom("GEPNR"), key(1, 3)),
            },
        .spec = {.recordLength = 17,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 10, .length = 8, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tmempfile::Tmempfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
