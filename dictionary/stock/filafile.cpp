// Tfilafile "Filialabgaben": the record definition of "filafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &Tfilafile::Description()
{
    static const Definition d{
        .className = "Tfilafile",
        .caption = "Filialabgaben",
        .fileName = "filafile.bt",
        .dataGroup = "STADATA",
        .internalName = "filafile",
        .codes = "FILA",
        .postingArea = "BU",
        .recordBuffer = 54,
        .keyBuffer = 12,
        .items =
            {
                Int("RECHNER", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1), key(2, 3)),
                Int("TRANSAKTIONSNR", "TransaktionsNr", at(2), len(4), store(10), digits(9), range("1", "999999999"),
                    fixed, req, key(1, 2), key(2, 4)),
                Int("LFDNR", "Laufende Nummer", at(6), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 3), key(2, 5)),
                Int("FILIALEVON", "Filiale von", at(8), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), req, key(2, 1)),
                Int("FILIALEAN", "Filiale an", at(10), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), req, key(2, 2)),
                Int("VKN", "Vkn", at(12), len(2), store(7), digits(3), range("0", "999"), dflt("-1"), empty("-1")),
                Dat("DATUM", "Datum", at(14), len(4), store(9), days(-40000, 40000)),
                Str("ARTIKELNR", "Artikelnummer", at(18), len(9), dflt(" "), empty(" "), key(3, 1)),
                Int("GROESSE", "Größe", at(27), len(2), store(7), digits(3), range("0", "999"), dflt("-1"),
                    empty("-1")),
                Int("MENGE", "Menge", at(29), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"), empty("-1")),
                Chr("KZABGABEEMPANG", "Kennzeichen Abgabe/Empfang", at(31)),
                Int("FEHLERNR", "Fehlernummer", at(32), len(2), store(7), digits(4), range("0", "9999")),
                Pair("VERWEISBELEGNR", "Verweis Belegnummer", at(34), len(6), store(15), exponent(9), dom("PROTNR")),
                Pair("VERWEISPROTNR", "Verweis Protokollnummer", at(40), len(6), store(15), exponent(9), dom("PROTNR")),
                Int("VERWEISSUBPROTNR", "Verweis Subprotokollnummer", at(46), len(2), store(7), digits(4),
                    range("0", "9999"), dom("SUBPROTNR")),
                Str("FILLER", "FILLER", at(48), len(6), dom("FILLER")),
            },
        .spec = {.recordLength = 54,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 2, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 3, .segment = 1, .position = 19, .length = 9, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tfilafile::Tfilafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
