// Tretnfile "Retoure/Reklamation": the record definition of "retnfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tretnfile::Description()
{
    static const Definition d{
        .className = "Tretnfile",
        .caption = "Retoure/Reklamation",
        .fileName = "retnfile.bt",
        .dataGroup = "STADATA",
        .internalName = "retnfile",
        .codes = "RETN",
        .postingArea = "BU",
        .recordBuffer = 366,
        .keyBuffer = 16,
        .items =
            {
                Int("AKTRECHNER", "akt. Rechnernummer", at(0), len(4), store(1), digits(4), range("1", "9999"),
                    dom("RETNRECHNER"), fixed, req, key(1, 1)),
                Int("LFDNR", "lfd. Retourennummer", at(4), len(7), store(1), digits(7), range("0", "9999999"),
                    dom("RETNLFDNR"), fixed, req, key(1, 2)),
                Int("ARTNU", "Artikelnummer", at(11), len(4), store(10), digits(9), range("0", "999999999"),
                    dom("ARTIKELNUMMER9"), fixed, req, key(2, 1)),
                Pair("LIEFNR", "Lieferant GepNr", at(15), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(3, 1)),
                Pair("LIEFORGNR", "Lieferant OrgNr", at(23), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(3, 2)),
                Pair("ABSNR", "Absender GepNr", at(31), len(8), store(11), exponent(7), dom("GEPNR"), req),
                Pair("ABSORGNR", "Absender OrgNr", at(39), len(8), store(11), exponent(7), dom("GEPNR"), req),
                Pair("RECHNR", "Rechnungsadr. GepNr", at(47), len(8), store(11), exponent(7), dom("GEPNR"), req),
                Pair("RECHORGNR", "Rechnungsadr. OrgNr", at(55), len(8), store(11), exponent(7), dom("GEPNR"), req),
                Pair("LIEFANSPNR", "Lief. Anspr. GepNr", at(63), len(8), store(11), exponent(7), dom("GEPNR"), req),
                Int("FILIALE", "Filiale", at(71), len(2), store(7), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN")),
                Dat("KAUFDATUM", "Kaufdatum", at(73), len(4), store(9), days(-21900, 90)),
                Str("VORGANG", "Vorgang", at(77), len(2)),
                Pair("VERWPROTNR", "VerwProtNr", at(79), len(8), store(11), exponent(9), dom("PROTNR"), req),
                Chr("WEKZ", "WE Kennzeichen", at(87), values("0=Einzelreklamation", "1=ganzer WE"), empty("0")),
                Int("GRUNDNR", "Nr. des Grundes", at(88), len(2), store(7), digits(3), range("0", "999")),
                Int("VERSANDARTNR", "Nr. der Versandart", at(90), len(2), store(7), digits(3), range("0", "999")),
                Int("REGULIERUNGNR", "Nr. der Regulierung", at(92), len(2), store(7), digits(3), range("0", "999")),
                Str("MANGEL", "Mangel", at(94), len(21)),
                Int("BESCHREIBUNG", "Nr. der Beschreibung", at(115), len(4), store(9), digits(9),
                    range("0", "999999999")),
                Int("RECHNER", "RechnerNr (Beschreibung)", at(119), len(2), store(7), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER")),
                Int("TLAENGE", "Laenge der Beschreibung", at(121), len(2), store(7), digits(4), range("0", "9999")),
                Str("RECHNUNG", "Rechnung", at(123), len(10)),
                Int("PORTO", "Porto", at(133), len(4), store(9), digits(6), range("0", "999999")),
                Int("AUSLAGEN", "Auslagen", at(137), len(4), store(9), digits(6), range("0", "999999")),
                Int("DATUMJJJJ", "DatumJJJJ", at(141), len(4), store(1), digits(4), range("0", "9999")),
                Int("DATUMMM", "DatumMM", at(145), len(2), store(1), digits(2), range("0", "12")),
                Int("DATUMTT", "DatumTT", at(147), len(2), store(1), digits(2), range("0", "31")),
                Int("ERLDATJJJJ", "Erl. DatumJJJJ", at(149), len(4), store(1), digits(4), range("0", "9999")),
                Int("ERLDATMM", "Erl. DatumMM", at(153), len(2), store(1), digits(2), range("0", "12")),
                Int("ERLDATTT", "Erl. DatumTT", at(155), len(2), store(1), digits(2), range("0", "31")),
                Chr("KZSTATUS", "Kennzeichen Status", at(157)),
                Str("BATEIL", "Beanst. Teil", at(158), len(21)),
                Chr("VERANLNR", "Veranl. Nr.", at(179), empty("0")),
                Pair("KUNDENR", "Kunde GepNr", at(180), len(8), store(11), exponent(7), dom("GEPNR"), req),
                Pair("KUNDEORGNR", "Kunde OrgNr", at(188), len(8), store(11), exponent(7), dom("GEPNR"), req),
                Int("KUNDENBETRAG", "Kundenbetrag", at(196), len(4), store(9), digits(6), range("0", "999999")),
                Loop({.from = 0, .to = 33, .stride = 2}, Int("GROE[{i}]", "Größen-Kassenbezeichnung %d",
                                                             at(200), len(2), store(7), digits(3), range("0", "999"))),
                Loop({.from = 0, .to = 33, .stride = 2},
                     Int("MENGE[{i}]", "Menge %d", at(268), len(2), store(7), digits(3), range("0", "999"))),
                Chr("KUNDENREG", "Kundenregulierung", at(336),
                    values("N=Nachlass", "E=Ersatz", "G=Geld zurück/Gutschein", "S=Einschicken")),
                Chr("VORGEHENSWEISE", "Vorgehensweise", at(337),
                    values("I=zur Instandsetzung", "Z=zurück an Lieferant", "R=Reklamation an Lieferant",
                           "A=Ausschuss")),
                Int("PAARZ", "Paarzahl", at(338), len(2), store(7), digits(4), range("0", "9999"),
                    dom("PAARZAHLDOMAIN")),
                Int("EK1", "EK 1", at(340), len(4), store(9), digits(9), range("0", "999999999"), dom("EKDOMAIN")),
                Int("EK2", "EK 2", at(344), len(4), store(9), digits(9), range("0", "999999999"), dom("EKDOMAIN")),
                Flt("SUMME", "Summe", at(348), len(8), store(11), digits(11), decimals(0), range("0", "99999999999"),
                    req),
                Flt("LIEFREKLAM", "Lief.Reklam.Konto", at(356), len(8), store(11), digits(11), decimals(0),
                    range("0", "99999999999"), req),
                Chr("BABUCHUNG", "BA Buchung", at(364), values(" =Bestandbuchung erfolgt", "N=WE/DI gelöscht")),
                Chr("BEARBEITUNG", "Bearbeitung", at(365),
                    values("V=vollständig bearbeitet", "T=teilweise bearbeitet")),
            },
        .spec = {.recordLength = 366,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 11, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 12, .length = 4, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 16, .length = 16, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tretnfile::Tretnfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
