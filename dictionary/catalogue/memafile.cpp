// Tmemafile "KatalogMerkmale": the record definition of "memafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tmemafile::Description()
{
    static const Definition d{
        .className = "Tmemafile",
        .caption = "KatalogMerkmale",
        .fileName = "memafile.bt",
        .dataGroup = "STADATA",
        .internalName = "memafile",
        .codes = "MEMA",
        .postingArea = "DE",
        .recordBuffer = 106,
        .keyBuffer = 26,
        .items =
            {
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "BestellNr", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AUSARTNR", "AusArtNr", at(20), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 3)),
                Int("AENDERUNGSNR", "AenderungsNr", at(22), len(2), store(1), digits(2), range("0", "99"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 4)),
                Int("LAUFENDENR", "LaufendeNr", at(24), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 5)),
                Str("MERKMAL", "Merkmal", at(26), len(40), minLen(2), req),
                Str("WERT", "Wert", at(66), len(40), minLen(1), req),
            },
        .spec = {.recordLength = 106,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 26, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmemafile::Tmemafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
