// Tbffile "Filialbestand": the record definition of "bffile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &Tbffile::Description()
{
    static const Definition d{
        .className = "Tbffile",
        .caption = "Filialbestand",
        .fileName = "bffile.bt",
        .dataGroup = "STADATA",
        .internalName = "bffile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 280,
        .keyBuffer = 14,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), dflt("000000000"),
                    empty("000000000"), fixed, req, key(1, 1)),
                Int("FILIALE", "Filiale", at(9), len(4), store(3), digits(4), range("0", "9999"), fixed, req,
                    key(1, 2)),
                Chr("IDENTIFIKATOR", "Identifikator", at(13), values(" ", "A", "F", "L", "M", "R", "S"), key(1, 3)),
                Int("STARTINDEX", "StartIndex", at(14), len(2), store(7), digits(2), range("0", "70")),
                Int("LEWEWO", "LeWeWo", at(16), len(2), store(7), digits(4), range("0", "9999")),
                Loop({.from = 1, .to = 5, .stride = 2},
                     Int("MELEWO[{i}]", "MeLeWo(%d)", at(18), len(2), store(7), digits(4), range("-9999", "9999"))),
                Str("FILLER1", "FILLER1", at(28), len(12), dom("FILLER")),
                Flt("ISTVK", "IstVk", at(40), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
                Flt("VK_WERT", "Vk_Wert", at(44), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
                Flt("EK_WERT", "EK_Wert", at(48), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
                Int("VORSAISON", "Vorsaison", at(52), len(4), store(9), digits(8), range("-99999999", "99999999")),
                Flt("EK_BEST", "EK_Bestand", at(56), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
                Flt("VK_BEST", "VK_Bestand", at(60), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
                Int("VERKSAI", "Verkäufe der Saison", at(64), len(4), store(9), digits(8),
                    range("-99999999", "99999999")),
                Int("DIFF", "Diff", at(68), len(2), store(7), digits(4), range("-9999", "9999")),
                Dat("INV_DAT", "InvDat", at(70), len(4), store(9), days(-40000, 40000)),
                Int("INVABS", "InvAbs", at(74), len(2), store(7), digits(4), range("-9999", "9999")),
                Holder("TMenge", {.from = 1, .to = 34, .stride = 6},
                       {
                           Int("MENGE[{i}].P1", "P1 (%d)", at(76), len(2), store(7), digits(4), range("-9999", "9999")),
                           Int("MENGE[{i}].P2", "P2 (%d)", at(78), len(2), store(7), digits(4), range("-9999", "9999")),
                           Int("MENGE[{i}].P3", "P3 (%d)", at(80), len(2), store(7), digits(4), range("-9999", "9999")),
                       }),
            },
        .spec = {.recordLength = 280,
                 .pageSize = 2560,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0102, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tbffile::Tbffile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
