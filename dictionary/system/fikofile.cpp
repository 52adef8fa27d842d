// Tfikofile "Kommunikationseinstellungen für Filter": the record definition of "fikofile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tfikofile::Description()
{
    static const Definition d{
        .className = "Tfikofile",
        .caption = "Kommunikationseinstellungen für Filter",
        .fileName = "fikofile.bt",
        .dataGroup = "STADATA",
        .internalName = "fikofile",
        .codes = "FIKO",
        .postingArea = "BU",
        .recordBuffer = 39,
        .keyBuffer = 39,
        .items =
            {
                Str("KENNUNG", "Kennung", at(0), len(20), minLen(1), req, key(1, 1)),
                Str("BEZEICHNUNG", "Bezeichnung", at(20), len(16), minLen(1), key(1, 2)),
                Chr("RTYP", "Rechnertyp", at(36), key(1, 3)),
                Int("RNR", "Rechnernummer", at(37), len(2), store(7), digits(4), range("0", "9999"), key(1, 4)),
            },
        .spec = {.recordLength = 39,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 37, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 38, .length = 2, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tfikofile::Tfikofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
