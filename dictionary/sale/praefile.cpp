// Tpraefile "Temporäre Datei zur Verkaufsstatistik": the record definition of "praefile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tpraefile::Description()
{
    static const Definition d{
        .className = "Tpraefile",
        .caption = "Temporäre Datei zur Verkaufsstatistik",
        .fileName = "praefile.bt",
        .dataGroup = "Statemp",
        .internalName = "praefile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 65,
        .keyBuffer = 3,
        .items =
            {
                Int("VKN", "Vkn", at(0), len(3), store(1), digits(3), range("0", "999"), key(1, 1)),
                Int("JAHR", "Jahr", at(3), len(4), store(1), digits(4), range("0", "9999")),
                Int("MONAT", "Monat", at(7), len(2), store(1), digits(2), range("0", "99")),
                Int("FILIALE", "Filiale", at(9), len(4), store(1), digits(4), range("0", "9999")),
                Str("WGSCHLUESSEL", "WGSchluessel", at(13), len(6)),
                Str("WARENGRUPPE", "Warengruppe", at(19), len(6)),
                Str("HAUPTGRUPPE", "Hauptgruppe", at(25), len(2)),
                Int("UMSATZPAAR", "UmsatzPaar", at(27), len(8), store(5), digits(7), range("-9999999", "9999999")),
                Flt("UMSATZISTVK", "UmsatzIstVk", at(35), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSOLLVK", "UmsatzSollVk", at(45), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSTUECKPR", "UmsatzStueckPr", at(55), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
            },
        .spec = {.recordLength = 65,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tpraefile::Tpraefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
