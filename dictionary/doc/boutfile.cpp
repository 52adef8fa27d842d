// Tboutfile "BELI-Druckdatei": the record definition of "boutfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tboutfile::Description()
{
    static const Definition d{
        .className = "Tboutfile",
        .caption = "BELI-Druckdatei",
        .fileName = "boutfile.bt",
        .dataGroup = "Statemp",
        .internalName = "boutfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 195,
        .keyBuffer = 14,
        .items =
            {
                Int("LFD", "laufende Nummer", at(0), len(4), store(10), digits(9), range("0", "999999999"), fixed, req,
                    key(1, 1)),
                Pair("PROTNR", "Protolollnummer", at(4), len(8), store(12), exponent(9), dom("PROTNR"), fixed, req,
                     key(2, 1)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(12), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, req, key(2, 2)),
                Str("VORGANG", "Vorgang", at(14), len(2), minLen(2), dflt(" "), empty(" "), fixed, req, key(2, 3)),
                Int("FILIALE", "Filiale", at(16), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(2, 4)),
                Chr("BLAETTVISKZ", "BlaettVisKZ", at(18), values("J=Ja", "N=Nein")),
                Str("ARTNUM", "Artikelnummer", at(19), len(9), display(Ziffern), minLen(9), dflt(" "), empty(" ")),
                Str("WARENGRUPPENSCHL", "Warengruppenschlüssel", at(28), len(6), display(Uppercase), minLen(1),
                    dom("WARENGRSCHL")),
                Str("WARENGRUPPE", "Warengruppe", at(34), len(6), display(Uppercase), dflt(" "), empty(" ")),
                Int("LIEFERANT", "Lieferant", at(40), len(4), store(1), digits(4), range("1", "9999")),
                Int("GROSSHAENDLER", "Grosshändler", at(44), len(4), store(1), digits(4), range("1", "9999")),
                Dat("DATUM", "Datum", at(48), len(8), store(1), days(-100000, 100000)),
                Str("ETIKETTENART", "Etikettenart", at(56), len(8), display(Uppercase), minLen(8), dflt(" "),
                    empty(" ")),
                Str("HAUPTGRUPPE", "Hauptgruppe", at(64), len(2), display(Uppercase), minLen(2), dflt(" "), empty(" ")),
                Str("BELINAME", "BeliName", at(66), len(6), display(Uppercase), minLen(6), dflt(" "), empty(" ")),
                Str("BELIREFERENZ", "BeliReferenz", at(72), len(2), display(Uppercase), minLen(2), dflt(" "),
                    empty(" ")),
                Dat("LIEFERDATUM", "Lieferdatum", at(74), len(8), store(1), days(-40000, 40000)),
                Int("VALUTA", "Valuta", at(82), len(3), store(1), digits(3), range("1", "999")),
                Flt("RABATT", "Rabatt", at(85), len(4), store(1), digits(5), decimals(2), range("0", "99.99")),
                Dat("OLDLIEFERDATUM", "altes Lieferdatum", at(89), len(8), store(1), days(-40000, 40000)),
                Int("OLDVALUTA", "alte Valuta", at(97), len(3), store(1), digits(3), range("1", "999")),
                Flt("OLDRABATT", "alter Rabatt", at(100), len(4), store(1), digits(5), decimals(2),
                    range("0", "99.99")),
                Str("WAEHRUNG", "Währung", at(104), len(3), display(Uppercase), minLen(3), dflt(" "), empty(" ")),
                Str("EKWERT", "EK-Wert", at(107), len(9), display(Uppercase), minLen(9), dflt("000000000"),
                    empty("000000000")),
                Chr("MAHNSTORNOKZ", "MahnStornoKZ", at(116), values("M", "S", " ")),
                Str("KATALOGNR", "Katalognummer", at(117), len(14), display(Uppercase), minLen(14), dflt(" "),
                    empty(" ")),
                Str("LIEFARTNUM", "Lieferantenartikelnummer", at(131), len(20), display(Uppercase), minLen(1),
                    dflt(" "), empty(" ")),
                Str("SPRACHE", "Sprache", at(151), len(3), display(Uppercase), dflt(" "), empty(" ")),
                Str("TEXTNAME", "Textname", at(154), len(10), display(Uppercase), dflt(" "), empty(" ")),
                Chr("STEUERUNG", "Steuerung", at(164), values("E", "L", "M")),
                Int("ANZAHLETI", "Anzahl Etiketten", at(165), len(1), store(1), digits(1), range("1", "9")),
                Int("FSNRRECHNER", "FS-Nummer", at(166), len(4), store(1), digits(4), range("1", "9999")),
                Int("FSNRLFD", "FS-Nummer", at(170), len(9), store(1), digits(9), range("1", "999999999")),
                Int("FSMULTI", "Multiplikator", at(179), len(4), store(1), digits(4), range("1", "9999")),
                Str("FSNAME", "Name Festsortiment", at(183), len(4), dflt(" "), empty(" ")),
                Chr("FSINUSE", "FSinUse", at(187), values("J", "N", " ")),
                Int("FSMITGLNUMMER", "Mitgliedsnummer", at(188), len(6), store(1), digits(6), range("1", "999999")),
                Chr("FSKIND", "Festsortimentstyp", at(194),
                    values("A=an Artikel gebunden", "L=von Lieferant definiert", "S=selbst definiert",
                           "F=Filialverteilung"),
                    fixed),
            },
        .spec = {.recordLength = 195,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 5, .length = 14, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tboutfile::Tboutfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
