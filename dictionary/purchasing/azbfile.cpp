// Tazbfile "Artikelnummern/Bestellnummern": the record definition of "azbfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tazbfile::Description()
{
    static const Definition d{
        .className = "Tazbfile",
        .caption = "Artikelnummern/Bestellnummern",
        .fileName = "azbfile.bt",
        .dataGroup = "STADATA",
        .internalName = "azbfile",
        .codes = "AZBN",
        .postingArea = "BU",
        .recordBuffer = 228,
        .keyBuffer = 28,
        .items =
            {
                Str("ARTIKELNR", "Artikelnummer", at(0), len(9), minLen(9), dflt(" "), empty(" "), fixed, req,
                    key(1, 1), key(4, 2)),
                Pair("PROTNR", "Protokollnr.", at(9), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 2)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(22), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, key(1, 3)),
                Str("GROSSHAENDLERNR", "Großhändlernummer", at(24), len(8), minLen(4), dflt(" "), empty(" "), fixed,
                    req, key(2, 1)),
                Str("BESTELLNR", "Bestellnummer", at(32), len(12), minLen(5), dflt(" "), empty(" "), fixed, req,
                    key(2, 2)),
                Int("AUSARTNR", "Ausführungsart", at(44), len(2), store(1), digits(2), range("1", "99"), fixed,
                    key(2, 3)),
                Str("LIEFERANTENNR", "Lieferantennummer", at(46), len(8), minLen(1), dflt(" "), empty(" "), fixed, req,
                    key(3, 1), key(4, 1)),
                Str("LIEFARTNR", "Lieferantenartikelnummer", at(54), len(20), minLen(1), dflt(" "), empty(" "), fixed,
                    req, key(3, 2)),
                Str("QUELLENNR", "Quellennummer", at(74), len(9), minLen(9), dflt(" "), empty(" "), fixed, req,
                    key(5, 1)),
                Chr("KENNZDISPOWE", "Kennzeichen DI/WE", at(83), values("D", "W")),
                Int("MAHNUNGEN", "Mahnungen", at(84), len(2), store(7), digits(4), range("1", "9999")),
                Str("KATALOGGROSSHAENDLERNR", "Katalog-Großhändlernummer", at(86), len(8), minLen(4), dflt(" "),
                    empty(" "), fixed),
                Str("KATALOGBESTELLNR", "Katalog-Bestellnummer", at(94), len(12), minLen(5), dflt(" "), empty(" "),
                    fixed),
                Int("KATALOGAUSARTNR", "Katalog-Ausführungsart", at(106), len(2), store(1), digits(2), range("1", "99"),
                    fixed),
                Str("KATALOGLIEFERANTENNR", "Katalog-Lieferantennummer", at(108), len(8), minLen(1), dflt(" "),
                    empty(" "), fixed),
                Str("KATALOGLIEFARTNR", "Katalog-Lieferantenartikelnummer", at(116), len(20), minLen(1), dflt(" "),
                    empty(" "), fixed),
                Str("NWRGRUNDARTIKELNR", "GrundArtikelNr", at(136), len(8), minLen(1), key(6, 1)),
                Str("DIKZ", "Dispokennzeichen", at(144), len(8), minLen(1), dom("DIDATKZ")),
                Pair("KUNDENR", "Kunde", at(152), len(6), store(15), exponent(7), dom("GEPNR")),
                Pair("AUFTRAGNR", "Auftragsnummer", at(158), len(6), store(15), exponent(9)),
                Str("LIEFAUFTRAGNR", "Lieferantenauftragsnummer", at(164), len(20)),
                Str("LIEFERSCHEINNR", "Lieferscheinnummer", at(184), len(20)),
                Str("RECHNUNGSNR", "Rechnungsnummer", at(204), len(20)),
                Dat("RECHNUNGSDATUM", "Rechnungsdatum", at(224), len(4), store(9), days(-100000, 100000)),
            },
        .spec = {.recordLength = 228,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 24, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 25, .length = 22, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 47, .length = 28, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 47, .length = 8, .flags = 0x0113, .type = 0},
                         {.key = 4, .segment = 2, .position = 1, .length = 9, .flags = 0x0103, .type = 0},
                         {.key = 5, .segment = 1, .position = 75, .length = 9, .flags = 0x0103, .type = 0},
                         {.key = 6, .segment = 1, .position = 137, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tazbfile::Tazbfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
