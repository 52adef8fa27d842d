// Tkisgfile "KataImpQORGG": the record definition of "kisgfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tkisgfile::Description()
{
    static const Definition d{
        .className = "Tkisgfile",
        .caption = "KataImpQORGG",
        .fileName = "kisgfile.bt",
        .dataGroup = "STADATA",
        .internalName = "kisgfile",
        .codes = "KISG",
        .postingArea = "BU",
        .recordBuffer = 33,
        .keyBuffer = 30,
        .items =
            {
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "BestellNr", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AUSARTNR", "AusArtNr", at(20), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 3)),
                Int("AENDERUNGSNR", "AenderungsNr", at(22), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    fixed, req, key(1, 4)),
                Str("GG", "Größengang", at(24), len(4), minLen(1), fixed, req, key(1, 5)),
                Int("VONINDEX", "Index von", at(28), len(2), store(1), digits(2), range("1", "70"), fixed, req,
                    key(1, 6)),
                Int("BISINDEX", "Index bis", at(30), len(2), store(1), digits(2), range("1", "70"), fixed, req),
                Chr("MATCHGG", "Größengang zuordnungsfähig", at(32), values("J=Ja", "N=Nein"), dflt("N"), req),
            },
        .spec = {.recordLength = 33,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 30, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkisgfile::Tkisgfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
