// Tguvfile "Gewinn und Verlust": the record definition of "guvfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tguvfile::Description()
{
    static const Definition d{
        .className = "Tguvfile",
        .caption = "Gewinn und Verlust",
        .fileName = "guvfile.bt",
        .dataGroup = "STADATA",
        .internalName = "guvfile",
        .codes = "GUVL",
        .postingArea = "BU",
        .recordBuffer = 34,
        .keyBuffer = 16,
        .items =
            {
                Int("RECHNER", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1)),
                Int("TRANSAKTIONSNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9),
                    range("1", "999999999"), fixed, req, key(1, 2)),
                Int("ZUSATZIDENTNR", "Zusatzident", at(6), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), req, key(1, 3)),
                Int("MANDANT", "Mandant", at(8), len(2), store(1), digits(2), range("0", "99"), dflt("-1"), empty("-1"),
                    req, key(2, 1)),
                Str("SACHKONTO", "Sachkonto", at(10), len(10), dflt(" "), empty(" "), fixed, req, key(2, 2)),
                Dat("DATUM", "Datum", at(20), len(4), store(10), days(-40000, 40000), key(2, 3)),
                Chr("SOLLHABEN", "Soll/Haben Kennzeichen", at(24), values("S=Soll", "H=Haben")),
                Flt("BETRAG", "Betrag", at(25), len(8), store(11), digits(10), decimals(2), range("0", "9999999.99")),
                Chr("STORNO", "Storno", at(33), values("J=Ja", "N=Nein")),
            },
        .spec = {.recordLength = 34,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 16, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tguvfile::Tguvfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
