// Tpreifile "Katalogpreise": the record definition of "preifile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tpreifile::Description()
{
    static const Definition d{
        .className = "Tpreifile",
        .caption = "Katalogpreise",
        .fileName = "preifile.bt",
        .dataGroup = "STADATA",
        .internalName = "preifile",
        .codes = "PREI",
        .postingArea = "DE",
        .recordBuffer = 104,
        .keyBuffer = 26,
        .items =
            {
                Str("GROSSHAENDLERNR", "Großhändlernummer", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "Bestellnummer", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("PREISGRUPPENNR", "Preisgruppennummer", at(20), len(2), store(1), digits(2), range("1", "99"),
                    fixed, req, key(1, 3)),
                Int("PREISINTERVALLNR", "Preisintervallnummer", at(22), len(2), store(1), digits(2), range("1", "99"),
                    fixed, req, key(1, 4)),
                Int("AENDERUNGSNR", "Änderungsnummer", at(24), len(2), store(1), digits(2), range("0", "99"),
                    dflt("-1"), empty("-1"), fixed, req, key(1, 5)),
                Int("VONINDEX", "Index von", at(26), len(2), store(1), digits(2), range("1", "99"), req),
                Int("BISINDEX", "Index bis", at(28), len(2), store(1), digits(2), range("1", "99"), req),
                Dat("ABDATUM", "Datum ab", at(30), len(8), store(1), days(-100000, 100000)),
                Dat("BISDATUM", "Datum bis", at(38), len(8), store(1), days(-100000, 100000)),
                Flt("EK", "EK", at(46), len(9), store(1), digits(10), decimals(2), range("0.01", "9999999.99"), req),
                Flt("VK", "VK", at(55), len(9), store(1), digits(10), decimals(2), range("0.01", "9999999.99")),
                Str("PREISGRUPPENNAME", "Preisgruppenname", at(64), len(40)),
            },
        .spec = {.recordLength = 104,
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

Tpreifile::Tpreifile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
