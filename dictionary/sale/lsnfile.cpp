// Tlsnfile "Erbrachte Leistungen": the record definition of "lsnfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tlsnfile::Description()
{
    static const Definition d{
        .className = "Tlsnfile",
        .caption = "Erbrachte Leistungen",
        .fileName = "lsnfile.bt",
        .dataGroup = "STADATA",
        .internalName = "lsnfile",
        .codes = "LSNV,LSNK,LSNN",
        .postingArea = "BU",
        .recordBuffer = 140,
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
                Int("LFDNR", "laufende Nummer", at(16), len(4), store(10), digits(9), range("0", "999999999"),
                    dflt("-1"), empty("-1"), fixed, key(2, 1)),
                Dat("DATUM", "Datum", at(20), len(4), store(9), days(-40000, 40000)),
                Zeit("UHRZEIT", "Uhrzeit", at(24), len(4), store(9), timeForm(2)),
                Int("FILIALE", "Filiale", at(28), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed),
                Int("KVVKN", "KV Vkn", at(30), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"), empty("-1"),
                    fixed),
                Pair("KUNDEGEPNR", "Kunde GEPNr", at(32), len(8), store(11), exponent(7), dom("GEPNR")),
                Pair("KUNDEORGNR", "Kunde ORGNr", at(40), len(8), store(11), exponent(7), dom("GEPNR")),
                Int("KOPFVKN", "KopfVkn", at(48), len(2), store(7), digits(4), range("0", "9999")),
                Int("POSVKN", "PosVkn", at(50), len(2), store(7), digits(4), range("0", "9999")),
                Str("VERW1ART", "Verweis 1 - Art", at(52), len(2)),
                Int("VERW1RNR", "Verweis 1 - RNr", at(54), len(2), store(7), digits(4), range("0", "9999")),
                Int("VERW1LNR", "Verweis 1 - LNr", at(56), len(4), store(9), digits(9), range("0", "999999999")),
                Int("VERW1SNR", "Verweis 1 - SNr", at(60), len(2), store(7), digits(4), range("0", "9999")),
                Str("VERW2ART", "Verweis 2 - Art", at(62), len(2)),
                Int("VERW2RNR", "Verweis 2 - RNr", at(64), len(2), store(7), digits(4), range("0", "9999")),
                Int("VERW2LNR", "Verweis 2 - LNr", at(66), len(4), store(9), digits(9), range("0", "999999999")),
                Int("VERW2SNR", "Verweis 2 - SNr", at(70), len(2), store(7), digits(4), range("0", "9999")),
                Str("LEISTUNGART", "Leistungsart", at(72), len(2), key(3, 1)),
                Int("LEISTUNGRNR", "Leistung IdentRNr", at(74), len(2), store(8), digits(4), range("1", "9999"),
                    key(3, 2)),
                Int("LEISTUNGLNR", "Leistung IdentLNr", at(76), len(4), store(10), digits(9), range("0", "999999999"),
                    key(3, 3)),
                Int("LEISTUNGSNR", "Leistung IdentSNr", at(80), len(2), store(8), digits(4), range("0", "9999"),
                    key(3, 4)),
                Flt("GLEKWERT", "GlEk Wert", at(82), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("ISTVKWERT", "IstVk Wert", at(86), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("SOLLVKWERT", "SollVk Wert", at(90), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Int("MENGE", "Menge", at(94), len(2), store(7), digits(4), range("-9999", "9999")),
                Chr("VKKZ", "Verkaufskennezeichen", at(96)),
                Chr("FEKZ", "Fehlerkennzeichen", at(97),
                    values(" =ohne Fehler", "F=mit Fehler", "K=Fehler korrigieren", "G=Fehler löschen", "N=Nullbon",
                           "T=NT ohne Fehler", "I=NT mit Fehler")),
                Int("FEHLERNR", "Fehlernummer", at(98), len(2), store(7), digits(4), range("0", "9999")),
                Flt("PRAEMIE", "Prämie", at(100), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Int("REDGRUND", "Reduzierungsgrund", at(104), len(2), store(7), digits(4), range("0", "9999")),
                Flt("PROZENTWERT", "Prozent Wert", at(106), len(2), store(7), digits(4), decimals(2),
                    range("0.00", "99.99")),
                Chr("PROZENTKZ", "Prozent Kennzeichen", at(108)),
                Int("GROESSEIDXABS", "Grössenindex (absolut)", at(109), len(2), store(7), digits(4),
                    range("0", "9999")),
                Chr("MENGENURSPRUNG", "Mengenursprung", at(111)),
                Int("FVKKORRRNR", "Fehlerkorrektur - RNr", at(112), len(2), store(7), digits(4), range("0", "9999")),
                Int("FVKKORRLNR", "Fehlerkorrektur - LNr", at(114), len(4), store(9), digits(9),
                    range("0", "999999999")),
                Int("FVKKORRSNR", "Fehlerkorrektur - SNr", at(118), len(2), store(7), digits(4), range("0", "9999")),
                Str("TEXT1ART", "Text 1 - Art", at(120), len(2)),
                Int("TEXT1RNR", "Text 1 - RNr", at(122), len(2), store(7), digits(4), range("0", "9999")),
                Int("TEXT1LNR", "Text 1 - LNr", at(124), len(4), store(9), digits(9), range("0", "999999999")),
                Int("TEXT1SNR", "Text 1 - SNr", at(128), len(2), store(7), digits(4), range("0", "9999")),
                Str("TEXT2ART", "Text 2 - Art", at(130), len(2)),
                Int("TEXT2RNR", "Text 2 - RNr", at(132), len(2), store(7), digits(4), range("0", "9999")),
                Int("TEXT2LNR", "Text 2 - LNr", at(134), len(4), store(9), digits(9), range("0", "999999999")),
                Int("TEXT2SNR", "Text 2 - SNr", at(138), len(2), store(7), digits(4), range("0", "9999")),
            },
        .spec = {.recordLength = 140,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 4, .flags = 0x0100, .type = 0},
                         {.key = 3, .segment = 1, .position = 73, .length = 10, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tlsnfile::Tlsnfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
