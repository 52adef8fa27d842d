// Tkvzmfile "Zahlungsmittel in Kassenverantwortung": the record definition of "kvzmfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tkvzmfile::Description()
{
    static const Definition d{
        .className = "Tkvzmfile",
        .caption = "Zahlungsmittel in Kassenverantwortung",
        .fileName = "kvzmfile.bt",
        .dataGroup = "STADATA",
        .internalName = "kvzmfile",
        .codes = "KVZM",
        .postingArea = "BU",
        .recordBuffer = 30,
        .keyBuffer = 8,
        .items =
            {
                Int("RECHNER", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1)),
                Int("TRANSAKTIONSNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9),
                    range("1", "999999999"), fixed, req, key(1, 2)),
                Int("LFDNR", "laufende Nummer", at(6), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), req, key(1, 3)),
                Chr("FIBUKENNZEICHEN", "FiBu-Kennzeichen", at(8), values("J=Ja", "N=Nein")),
                Str("SACHKONTO", "Sachkonto", at(9), len(10), dflt(" "), empty(" "), fixed),
                Flt("BETRAG", "Betrag", at(19), len(8), store(11), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99"), dflt("-1.00"), empty("-1.00")),
                Str("WAEHRUNGSKUERZEL", "Währung", at(27), len(3), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 30,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkvzmfile::Tkvzmfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
