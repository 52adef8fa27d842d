// Topsfile "Selektierte Offene Posten": the record definition of "opsfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Topsfile::Description()
{
    static const Definition d{
        .className = "Topsfile",
        .caption = "Selektierte Offene Posten",
        .fileName = "opsfile.bt",
        .dataGroup = "Statemp",
        .internalName = "opsfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 131,
        .keyBuffer = 8,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(2), store(8), digits(4), range("0", "9999"), dom("RECHNERNUMMER"),
                    fixed, req, key(1, 1)),
                Int("TRANSAKTIONSNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9),
                    range("0", "999999999"), dom("LFDNUMMER9"), fixed, req, key(1, 2)),
                Int("LFDNR", "Zusatznummer", at(6), len(2), store(8), digits(4), range("0", "9999"), empty("-1"),
                    dom("SUBPROTNR"), req, key(1, 3)),
                Flt("BETRAG", "Betrag", at(8), len(8), store(11), digits(12), decimals(2), range("0", "999999999.99")),
                Str("WAEHRUNGSKUERZEL", "Währung", at(16), len(3), dom("WHKUERZEL")),
                Chr("SOLLHABEN", "Sachkontoseite", at(19), values("S=Soll", "H=Haben")),
                Flt("GUVBRUTTO", "GUV-Brutto-Betrag", at(20), len(8), store(11), digits(12), decimals(2),
                    range("0", "999999999.99")),
                Str("GUVWAEHRUNG", "GUV-Währung", at(28), len(3), dom("WHKUERZEL")),
                Str("GUVKONTO", "Sachkonto", at(31), len(10), dflt(" "), empty(" "), fixed),
                Str("RETYP", "Rechnungstyp", at(41), len(40), dflt(" "), empty(" "), fixed),
                Str("RENUMMER", "Rechnungsnr.", at(81), len(40), dflt(" "), empty(" "), fixed),
                Str("REDATUM", "Rechnungsdatum", at(121), len(10), dflt(" "), empty(" "), fixed),
            },
        .spec = {.recordLength = 131,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Topsfile::Topsfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
