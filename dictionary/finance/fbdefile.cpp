// Tfbdefile "FiBu Detaildaten": the record definition of "fbdefile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tfbdefile::Description()
{
    static const Definition d{
        .className = "Tfbdefile",
        .caption = "FiBu Detaildaten",
        .fileName = "fbdefile.bt",
        .dataGroup = "STADATA",
        .internalName = "fbdefile",
        .codes = "FBDE",
        .postingArea = "BU",
        .recordBuffer = 213,
        .keyBuffer = 12,
        .items =
            {
                Int("RECHNER", "RechnerNr", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1)),
                Int("TRANSAKTIONSNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9),
                    range("1", "999999999"), fixed, req, key(1, 2)),
                Int("LFDNR", "LfdNr", at(6), len(2), store(8), digits(4), range("0", "9999"), fixed, key(1, 3)),
                Pair("FIRMA", "Firma", at(8), len(8), store(12), exponent(7), dom("GEPNR"), key(4, 1)),
                Pair("GEPNR", "Geschäftspartner", at(16), len(8), store(12), exponent(7), dom("GEPNR")),
                Dat("BELEGDATUM", "Belegdatum", at(24), len(4), store(10), days(-60000, 60000)),
                Dat("BUCHUNGSDATUM", "Buchungsdatum", at(28), len(4), store(10), days(-60000, 60000)),
                Str("FIBUGVORFALL", "Geschäftsvorfall", at(32), len(20)),
                Flt("BETRAGSOLL", "BetragSoll", at(52), len(8), store(11), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("BETRAGHABEN", "BetragHaben", at(60), len(8), store(11), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Str("WAEHRUNG", "Währung", at(68), len(3), dflt(" "), empty(" ")),
                Str("KTONAME", "Name Konto", at(71), len(10), dflt(" "), empty(" ")),
                Str("GEGENKTONAME", "Name Gegenkonto", at(81), len(10), dflt(" "), empty(" ")),
                Str("BELEG1", "Beleg1", at(91), len(6), dflt(" "), empty(" ")),
                Str("BELEG2", "Beleg2", at(97), len(6), dflt(" "), empty(" ")),
                Str("BESCHREIBUNG", "Beschreibung", at(103), len(20), dflt(" "), empty(" ")),
                Str("USTID", "Umsatzsteuer ID", at(123), len(14), dflt(" "), empty(" ")),
                Int("ABRJAHR", "Abrechnung Jahr", at(137), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), key(4, 2)),
                Int("ABRNR", "Abrechnung Nr", at(139), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), key(4, 3)),
                Str("FILLER", "Filler", at(141), len(4), dflt(" "), empty(" ")),
                Int("TEXTRNR", "Text RNr", at(145), len(2), store(7), digits(4), range("0", "9999")),
                Int("TEXTLNR", "Text LNr", at(147), len(4), store(9), digits(9), range("0", "999999999")),
                Int("TEXTSNR", "Text SNr", at(151), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1")),
                Str("BELEGART", "Belegart", at(153), len(2), key(2, 1)),
                Int("BELEGRNR", "Beleg RNr", at(155), len(2), store(8), digits(4), range("0", "9999"), key(2, 2)),
                Int("BELEGLNR", "Beleg LNr", at(157), len(4), store(10), digits(9), range("0", "999999999"), key(2, 3)),
                Int("BELEGSNR", "Beleg SNr", at(161), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), key(2, 4)),
                Str("VERW1ART", "Verweis1 Art", at(163), len(2), key(3, 1)),
                Int("VERW1RNR", "Verweis1 RNr", at(165), len(2), store(8), digits(4), range("0", "9999"), key(3, 2)),
                Int("VERW1LNR", "Verweis1 LNr", at(167), len(4), store(10), digits(9), range("0", "999999999"),
                    key(3, 3)),
                Int("VERW1SNR", "Verweis1 SNr", at(171), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), key(3, 4)),
                Str("ZMZUSATZ", "Zahlungsmittelzusatz", at(173), len(40), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 213,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 154, .length = 10, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 164, .length = 10, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 9, .length = 8, .flags = 0x0113, .type = 0},
                         {.key = 4, .segment = 2, .position = 138, .length = 4, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tfbdefile::Tfbdefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
