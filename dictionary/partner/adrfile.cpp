// Tadrfile "Adresse": the record definition of "adrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tadrfile::Description()
{
    static const Definition d{
        .className = "Tadrfile",
        .caption = "Adresse",
        .fileName = "adrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "adrfile",
        .codes = "ADRE",
        .postingArea = "BU",
        .recordBuffer = 170,
        .keyBuffer = 60,
        .items =
            {
                Pair("NR", "Nummer", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req, key(1, 1)),
                Str("LAND", "Land", at(8), len(3), dom("LAENDERKUERZEL"), req, key(2, 1)),
                Str("PLZ", "Plz", at(11), len(6), display(Ziffern), flags(0x14), dom("ADLPLZ"), req, key(2, 2)),
                Str("ORT", "Ort", at(17), len(60), dom("ADLORT"), req, key(3, 1)),
                Str("STRASSE", "Straße", at(77), len(40)),
                Str("HAUSNR", "Hausnummer", at(117), len(10)),
                Str("ZUSATZ", "Zusatz", at(127), len(15)),
                Str("VORWAHL", "Vorwahl", at(142), len(8)),
                Str("FILLER", "FILLER", at(150), len(20), dom("FILLER")),
            },
        .spec = {.recordLength = 170,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 9, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 18, .length = 60, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"Land"}, .parent = "TLdfile", .parentKey = 1},
            },
    };
    return d;
}

Tadrfile::Tadrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
