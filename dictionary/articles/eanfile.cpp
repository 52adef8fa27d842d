// Teanfile "EAN-Code": the record definition of "eanfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Teanfile::Description()
{
    static const Definition d{
        .className = "Teanfile",
        .caption = "EAN-Code",
        .fileName = "eanfile.bt",
        .dataGroup = "STADATA",
        .internalName = "eanfile",
        .codes = "EANC",
        .postingArea = "BU",
        .recordBuffer = 27,
        .keyBuffer = 22,
        .items =
            {
                Str("CODE", "EAN-Code", at(0), len(13), minLen(1), fixed, req, key(1, 1)),
                Str("ARTNR", "Artikelnummer", at(13), len(9), minLen(1), fixed, req, key(1, 2), key(2, 1)),
                Int("GROIND", "GrößenIndex", at(22), len(2), store(7), digits(2), range("0", "70"), req),
                Str("KASGROE", "Kassengröße", at(24), len(3), minLen(1), req),
            },
        .spec = {.recordLength = 27,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 22, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 14, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Teanfile::Teanfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
