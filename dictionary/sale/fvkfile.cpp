// TFvkFile "Fehlerverkäufe, Fehler bei Inventurzählung": the record definition of "FvkFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &TFvkFile::Description()
{
    static const Definition d{
        .className = "TFvkFile",
        .caption = "Fehlerverkäufe, Fehler bei Inventurzählung",
        .fileName = "FvkFile.bt",
        .dataGroup = "STADATA",
        .internalName = "FvkFile",
        .codes = "FEVK",
        .postingArea = "BU",
        .recordBuffer = 59,
        .keyBuffer = 14,
        .items =
            {
                Dat("DATUM", "Datum", at(0), len(4), store(10), days(-40000, 40000), req, key(1, 1)),
                Int("RNR", "Rechner", at(4), len(2), store(8), digits(4), range("1", "9999"), fixed, req, key(1, 2)),
                Int64("LAUFNR", "Laufende Nr.", at(6), len(8), store(12), digits(11), range("0", "99999999999"), fixed,
                      req, key(1, 3)),
                Int("ARTNR", "Artikelnummer", at(14), len(4), store(10), digits(9), range("0", "999999999"),
                    dom("ARTIKELNUMMER9"), key(2, 1)),
                Int("FILIALE", "Filiale", at(18), len(2), store(8), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), key(2, 2)),
                Pair("PROTNR", "Protokollnr.", at(20), len(6), store(16), exponent(9), dom("PROTNR"), req, key(3, 1)),
                Int("SUBNR", "Sub-Protokollnr.", at(26), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), key(3, 2)),
                Int("MMTT", "Monat & Tag", at(28), len(2), store(7), digits(4), range("1", "9999")),
                Int("SMIN", "Minuten & Sekunden", at(30), len(2), store(7), digits(4), range("1", "9999")),
                Int("S100", "Hundertstel Sekunden", at(32), len(2), store(7), digits(4), range("1", "9999")),
                Chr("URKZ", "Ursprungs-Kz.", at(34), values("F", "I"), req),
                Int("KASSE", "Kasse", at(35), len(2), store(1), digits(2), range("0", "99")),
                Int("VERKNR", "Verkäuferinnen-Nr.", at(37), len(2), store(7), digits(3), range("0", "999"), empty("-1"),
                    req),
                Int("MENGE", "Menge", at(39), len(2), store(7), digits(3), range("0", "999"), empty("-1"), req),
                Int("GROESSE", "Größe", at(41), len(2), store(7), digits(3), range("0", "999"), empty("-1"), req),
                Flt("SOLLVK", "Soll-Vk", at(43), len(4), store(9), digits(9), decimals(2),
                    range("-99999.99", "99999.99")),
                Flt("ISTVK", "Ist-Vk", at(47), len(4), store(9), digits(9), decimals(2),
                    range("-99999.99", "99999.99")),
                Flt("PRAEMIE", "Prämie", at(51), len(4), store(9), digits(5), decimals(2), range("-999.99", "999.99")),
                Chr("PROZENT", "Prozent", at(55)),
                Chr("VKKZ", "Verkaufskennz.", at(56)),
                Int("FENR", "Fehlernr.", at(57), len(2), store(1), digits(2), range("0", "99")),
            },
        .spec = {.recordLength = 59,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 15, .length = 6, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 21, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TFvkFile::TFvkFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
