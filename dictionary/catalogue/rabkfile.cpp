// Trabkfile "KatalogRabatte": the record definition of "rabkfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Trabkfile::Description()
{
    static const Definition d{
        .className = "Trabkfile",
        .caption = "KatalogRabatte",
        .fileName = "rabkfile.bt",
        .dataGroup = "STADATA",
        .internalName = "rabkfile",
        .codes = "RABK",
        .postingArea = "DE",
        .recordBuffer = 96,
        .keyBuffer = 24,
        .items =
            {
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "BestellNr", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AENDERUNGSNR", "AenderungsNr", at(20), len(2), store(1), digits(2), range("0", "99"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 3)),
                Int("LAUFENDENR", "LaufendeNr", at(22), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 4)),
                Str("RABATTNAME", "RabattName", at(24), len(40), minLen(4), req),
                Flt("RABATTSATZ", "RabattSatz", at(64), len(4), store(1), digits(5), decimals(2),
                    range("0.01", "99.99"), req),
                Chr("KENNZSTAFFEL", "KennzStaffel", at(68), values("0", "1", "2", "3"), req),
                Chr("KENNZABBIS", "KennzAbBis", at(69), values(" ", "A", "B")),
                Dat("STAFFELDATUM", "StaffelDatum", at(70), len(8), store(1), days(-40000, 400000)),
                Int("STAFFELMENGE", "StaffelMenge", at(78), len(8), store(1), digits(8), range("0", "99999999")),
                Flt("STAFFELWERT", "StaffelWert", at(86), len(10), store(1), digits(11), decimals(2),
                    range("0", "99999999.99")),
            },
        .spec = {.recordLength = 96,
                 .pageSize = 1024,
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

Trabkfile::Trabkfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
