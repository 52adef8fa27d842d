// Tlstfile "Erbrachte Leistungen": the record definition of "lstfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tlstfile::Description()
{
    static const Definition d{
        .className = "Tlstfile",
        .caption = "Erbrachte Leistungen",
        .fileName = "lstfile.bt",
        .dataGroup = "STADATA",
        .internalName = "lstfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 120,
        .keyBuffer = 16,
        .items =
            {
                Pair("FIRMA", "Firma", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req, key(1, 1)),
                Int("PROTRNR", "Rechnernummer", at(8), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 2)),
                Int("PROTLNR", "TransaktionsNr", at(10), len(4), store(10), digits(9), range("1", "999999999"), fixed,
                    req, key(1, 3)),
                Int("PROTSNR", "Positionsnummer", at(14), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 4)),
                Dat("DATUM", "Datum", at(16), len(4), store(10), days(-40000, 40000), key(2, 1)),
                Zeit("UHRZEIT", "Uhrzeit", at(20), len(4), store(9), timeForm(2)),
                Int("FILIALE", "Filiale", at(24), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req),
                Pair("KUNDEGEPNR", "Kunde GEPNr", at(26), len(8), store(11), exponent(7), dom("GEPNR")),
                Pair("KUNDEORGNR", "Kunde ORGNr", at(34), len(8), store(11), exponent(7), dom("GEPNR")),
                Int("KOPFVKN", "KopfVkn", at(42), len(2), store(7), digits(4), range("0", "9999")),
                Int("POSVKN", "PosVkn", at(44), len(2), store(7), digits(4), range("0", "9999")),
                Str("VERW1ART", "Verweis 1 - Art", at(46), len(2)),
                Int("VERW1RNR", "Verweis 1 - RNr", at(48), len(2), store(7), digits(4), range("0", "9999")),
                Int("VERW1LNR", "Verweis 1 - LNr", at(50), len(4), store(9), digits(9), range("0", "999999999")),
                Int("VERW1SNR", "Verweis 1 - SNr", at(54), len(2), store(7), digits(4), range("0", "9999")),
                Str("VERW2ART", "Verweis 2 - Art", at(56), len(2)),
                Int("VERW2RNR", "Verweis 2 - RNr", at(58), len(2), store(7), digits(4), range("0", "9999")),
                Int("VERW2LNR", "Verweis 2 - LNr", at(60), len(4), store(9), digits(9), range("0", "999999999")),
                Int("VERW2SNR", "Verweis 2 - SNr", at(64), len(2), store(7), digits(4), range("0", "9999")),
                Str("LEISTUNGART", "Leistungsart", at(66), len(2), key(3, 1)),
                Int("LEISTUNGRNR", "Leistung IdentRNr", at(68), len(2), store(8), digits(4), range("1", "9999"),
                    key(3, 2)),
                Int("LEISTUNGLNR", "Leistung IdentLNr", at(70), len(4), store(10), digits(9), range("0", "999999999"),
                    key(3, 3)),
                Int("LEISTUNGSNR", "Leistung IdentSNr", at(74), len(2), store(8), digits(4), range("0", "9999"),
                    key(3, 4)),
                Flt("GLEKWERT", "GlEk Wert", at(76), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("ISTVKWERT", "IstVk Wert", at(80), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("SOLLVKWERT", "SollVk Wert", at(84), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Int("MENGE", "Menge", at(88), len(2), store(7), digits(4), range("-9999", "9999")),
                Chr("VKKZ", "Verkaufskennezeichen", at(90)),
                Chr("FEKZ", "Fehlerkennzeichen", at(91),
                    values(" =ohne Fehler", "F=mit Fehler", "K=korrigierter Fehler", "G=gelöschterFehler", "N=Nullbon",
                           "T=NT ohne Fehler", "I=NT mit Fehler")),
                Int("FEHLERNR", "Fehlernummer", at(92), len(2), store(7), digits(4), range("0", "9999")),
                Flt("PRAEMIE", "Prämie", at(94), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Int("REDGRUND", "Reduzierungsgrund", at(98), len(2), store(7), digits(4), range("0", "9999")),
                Str("TEXT1ART", "Text 1 - Art", at(100), len(2)),
                Int("TEXT1RNR", "Text 1 - RNr", at(102), len(2), store(7), digits(4), range("0", "9999")),
                Int("TEXT1LNR", "Text 1 - LNr", at(104), len(4), store(9), digits(9), range("0", "999999999")),
                Int("TEXT1SNR", "Text 1 - SNr", at(108), len(2), store(7), digits(4), range("0", "9999")),
                Str("TEXT2ART", "Text 2 - Art", at(110), len(2)),
                Int("TEXT2RNR", "Text 2 - RNr", at(112), len(2), store(7), digits(4), range("0", "9999")),
                Int("TEXT2LNR", "Text 2 - LNr", at(114), len(4), store(9), digits(9), range("0", "999999999")),
                Int("TEXT2SNR", "Text 2 - SNr", at(118), len(2), store(7), digits(4), range("0", "9999")),
            },
        .spec = {.recordLength = 120,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 4, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 67, .length = 10, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tlstfile::Tlstfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
