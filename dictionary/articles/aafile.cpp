// Taafile "Artikel": the record definition of "aafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Taafile::Description()
{
    static const Definition d{
        .className = "Taafile",
        .caption = "Artikel",
        .fileName = "aafile.bt",
        .dataGroup = "STADATA",
        .internalName = "aafile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 151,
        .keyBuffer = 27,
        .items =
            {
                Int("LIEFNR", "Lieferantennummer", at(0), len(7), store(1), digits(7), range("1", "9999999"),
                    key(3, 1)),
                Str("LIEFART", "Lieferantenartikel", at(7), len(20), key(3, 2)),
                Str("ARTNR", "Artikelnummer", at(27), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1)),
                Str("WG", "Warengruppe", at(36), len(3), display(Ziffern), key(2, 1)),
                Str("LFDNR", "laufende Nummer", at(39), len(4), display(Ziffern), key(2, 2)),
                Str("FARBE", "Farbe", at(43), len(2), display(Ziffern), key(2, 3)),
                Str("LIEFAA", "Lieferanten-Ausführungsart", at(45), len(5)),
                Chr("PRUSCH", "Prüfschärfe", at(50), values("1", "2", "5", "7", "9"), fixed, req),
                Str("VARIANTE1", "Variante", at(51), len(5), dom("VRVARIANTE")),
                Str("VARIANTE2", "Variante", at(56), len(5), dom("VRVARIANTE")),
                Str("VARIANTE3", "Variante", at(61), len(5), dom("VRVARIANTE")),
                Str("GG", "Größengang", at(66), len(3), minLen(3), dom("GGGROESSENGANG"), req),
                Int("STARTINDEX", "Startindex", at(69), len(2), store(1), digits(2), range("0", "70")),
                Int("ENDINDEX", "Endindex", at(71), len(2), store(1), digits(2), range("0", "70")),
                Str("ALTERSSAISONTYP", "Alterssaisontyp", at(73), len(3), minLen(1), dom("SAISONKUERZEL"), req),
                Int("ALTERSSAISONJAHR", "Alterssaisonjahr", at(76), len(4), store(1), digits(4), range("1", "9999")),
                Str("ERSTSAISONTYP", "Erstsaisontyp", at(80), len(3), minLen(1), dom("SAISONKUERZEL"), req),
                Int("ERSTSAISONJAHR", "Erstsaisonjahr", at(83), len(4), store(1), digits(4), range("1", "9999")),
                Chr("STANDARD", "Standard", at(87)),
                Str("KATNUM", "Katalognummer", at(88), len(12), display(Ziffern), minLen(3)),
                Str("KATAA", "Ausführungsart", at(100), len(2), display(Ziffern)),
                Str("PROSPEKT", "Prospekt", at(102), len(2)),
                Flt("PRAEMIE", "Prämie", at(104), len(2), store(7), digits(4), decimals(1), range("5", "99.9")),
                Chr("ANZPM", "Prämierungs-Kennzeichen", at(106), values("V", "S", "N", " ", "0")),
                Chr("KZNPR", "Preisreduzierungs-Kennzeichen", at(107),
                    values("V=Reduzierung veranlasst", "S=Reduzierung scharf gemacht", "N=sonst", " =")),
                Chr("AVWARE", "Ausverkaufsware-Kennzeichen", at(108), values("J=AV-Ware", "N=keine AV-Ware", " =leer")),
                Chr("STAMMKZ", "Kennzeichen Normal/Nur Stammdaten", at(109), values("N=Normal", "S=Nur Stammdaten"),
                    empty("N")),
                Int("GROSSHAENDLERNR", "Grosshändlernummer", at(110), len(8), store(1), digits(8),
                    range("10", "99999999")),
                Str("MEHRWERTSTEUER", "Mehrwertsteuer", at(118), len(8), dflt("NORMAL"), dom("MWSTDOMAIN"), req),
                Chr("SICHTKONTROLLE", "Sichtkontrolle", at(126), values("J=Ja", "N=Nein"), dflt("N")),
                Chr("WEZAEHLUNG", "Zaehlung bei WE", at(127), values("J=Ja", "N=Nein"), dflt("N")),
                Chr("WEBANGEBOT", "WEBAngebot", at(128), values("J=Ja", "N=Nein"), dflt("N")),
                Pair("TEXTNUMMER", "Nummer freier Text", at(129), len(6), store(15), exponent(9), dom("PROTNR")),
                Int("TEXTSUBNUMMER", "Subnummer freier Text", at(135), len(2), store(7), digits(4), range("0", "9999"),
                    dom("SUBPROTNR")),
                Str("VKWAEHRUNG", "VK-Währung", at(137), len(3), minLen(1), dflt(" "), empty(" ")),
                Int("ETPREISEFLAG", "Etikettenpreise-Flag", at(140), len(2), store(7), digits(4),
                    range("-9999", "9999")),
                Chr("ANZAHLETI", "Anzahl Etiketten", at(142),
                    values("0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "E", "Q", "N"), dflt("0"), empty("0")),
                Str("LAYOUTETI", "Etiketten-Layout", at(143), len(8), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 151,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 28, .length = 9, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 37, .length = 9, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 1, .length = 27, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"GG"}, .parent = "Tggfile", .parentKey = 1},
                {.children = {"AltersSaisonTyp", "AltersSaisonJahr"}, .parent = "TStfile", .parentKey = 1},
                {.children = {"ErstSaisonTyp", "ErstSaisonJahr"}, .parent = "TStfile", .parentKey = 1},
            },
    };
    return d;
}

Taafile::Taafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
