// Tkaaufile "KatalogAuftrag": the record definition of "kaaufile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tkaaufile::Description()
{
    static const Definition d{
        .className = "Tkaaufile",
        .caption = "KatalogAuftrag",
        .fileName = "kaaufile.bt",
        .dataGroup = "STADATA",
        .internalName = "kaaufile",
        .codes = "KAAU",
        .postingArea = "BU",
        .recordBuffer = 52,
        .keyBuffer = 24,
        .items =
            {
                Pair("PROTNR", "Protokollnr.", at(0), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 1)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(13), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, key(1, 2)),
                Str("ARTIKELNR", "Artikelnummer", at(15), len(9), minLen(9), dflt(" "), empty(" "), fixed, req,
                    key(2, 1)),
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(24), len(8), minLen(4), fixed, req, key(3, 1)),
                Str("BESTELLNR", "BestellNr", at(32), len(12), minLen(5), fixed, req, key(3, 2)),
                Int("AUSARTNR", "AusArtNr", at(44), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(3, 3)),
                Int("AENDERUNGSNR", "AenderungsNr", at(46), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    fixed, req, key(3, 4)),
                Str("HERKUNFT", "Herkunft", at(48), len(4)),
            },
        .spec = {.recordLength = 52,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 15, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 16, .length = 9, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 25, .length = 24, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkaaufile::Tkaaufile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
