// Tverkfile "Temporäre Datei zur Verkaufsstatistik": the record definition of "verkfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tverkfile::Description()
{
    static const Definition d{
        .className = "Tverkfile",
        .caption = "Temporäre Datei zur Verkaufsstatistik",
        .fileName = "verkfile.bt",
        .dataGroup = "Statemp",
        .internalName = "verkfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 105,
        .keyBuffer = 23,
        .items =
            {
                Int("DATUMTTMMJJJJ", "DatumTTMMJJJJ", at(0), len(8), store(1), digits(8), range("0", "99999999"),
                    key(1, 1)),
                Int("RECHNER", "Rechner", at(8), len(4), store(1), digits(4), range("0", "9999"), key(1, 2)),
                Int64("LAUFNR", "LaufNr", at(12), len(11), store(1), digits(11), range("0", "99999999999"), key(1, 3)),
                Int("FILIALE", "Filiale", at(23), len(4), store(1), digits(4), range("0", "9999")),
                Int("ARTIKELNR", "ArtikelNr", at(27), len(9), store(1), digits(9), range("0", "999999999")),
                Int("GROESSE", "Größe", at(36), len(3), store(1), digits(3), range("0", "999")),
                Int("POSVKN", "PosVkn", at(39), len(3), store(1), digits(3), range("0", "999")),
                Flt("ISTVK", "IstVk", at(42), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("SOLLVK", "SollVk", at(52), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Chr("VKKZ", "VkKz", at(62)),
                Int("MENGE", "Menge", at(63), len(5), store(5), digits(4), range("-9999", "9999")),
                Int("FEHLERNR", "FehlerNr", at(68), len(2), store(1), digits(2), range("0", "99")),
                Str("FEHLERTEXT", "FehlerText", at(70), len(25)),
                Flt("BUCHUNGSWERT", "BuchungsWert", at(95), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
            },
        .spec = {.recordLength = 105,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 23, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tverkfile::Tverkfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
