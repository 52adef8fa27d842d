// Tkilgfile "KataImpLiefGG": the record definition of "kilgfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tkilgfile::Description()
{
    static const Definition d{
        .className = "Tkilgfile",
        .caption = "KataImpLiefGG",
        .fileName = "kilgfile.bt",
        .dataGroup = "STADATA",
        .internalName = "kilgfile",
        .codes = "KILG",
        .postingArea = "BU",
        .recordBuffer = 515,
        .keyBuffer = 24,
        .items =
            {
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "BestellNr", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AUSARTNR", "AusArtNr", at(20), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 3)),
                Int("AENDERUNGSNR", "AenderungsNr", at(22), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    fixed, req, key(1, 4)),
                Chr("OHNEGG", "Ohne Größengang", at(24), values("J=Ja", "N=Nein"), dflt("N"), req),
                Loop({.from = 1, .to = 70, .stride = 7}, Str("GROE[{i}]", "Größenbezeichnung %d", at(25), len(7))),
            },
        .spec = {.recordLength = 515,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 24, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkilgfile::Tkilgfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
