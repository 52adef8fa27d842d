// Tkorgfile "KatalogArtikel": the record definition of "korgfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tkorgfile::Description()
{
    static const Definition d{
        .className = "Tkorgfile",
        .caption = "KatalogArtikel",
        .fileName = "korgfile.bt",
        .dataGroup = "STADATA",
        .internalName = "korgfile",
        .codes = "KORG",
        .postingArea = "BU",
        .recordBuffer = 24,
        .keyBuffer = 24,
        .items =
            {
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "BestellNr", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AUSARTNR", "AusArtNr", at(20), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 3)),
                Int("AENDERUNGSNR", "AenderungsNr", at(22), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    fixed, req, key(1, 4)),
            },
        .spec = {.recordLength = 24,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 24, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkorgfile::Tkorgfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
