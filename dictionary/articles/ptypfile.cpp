// Tptypfile "Produkttypen": the record definition of "ptypfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tptypfile::Description()
{
    static const Definition d{
        .className = "Tptypfile",
        .caption = "Produkttypen",
        .fileName = "ptypfile.bt",
        .dataGroup = "STADATA",
        .internalName = "ptypfile",
        .codes = "PTYP",
        .postingArea = "BU",
        .recordBuffer = 49,
        .keyBuffer = 6,
        .items =
            {
                Int("TYPID", "ID Produkttyp", at(0), len(2), store(8), digits(4), range("0", "9999"),
                    dom("PRODUKTTYPID"), fixed, req, key(1, 1)),
                Str("WGS", "Warengruppenschlüssel", at(2), len(6), minLen(1), dom("WARENGRSCHL"), fixed, req,
                    key(2, 1)),
                Str("BEZEICHNUNG", "Bezeichnung", at(8), len(40), minLen(1)),
                Chr("KZAENDERBAR", "Änderbar", at(48), values("J=Ja", "N=Nein"), req),
            },
        .spec = {.recordLength = 49,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 3, .length = 6, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tptypfile::Tptypfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
