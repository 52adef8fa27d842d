// Tvkprfile "Verkäufer-Prämien": the record definition of "vkprfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tvkprfile::Description()
{
    static const Definition d{
        .className = "Tvkprfile",
        .caption = "Verkäufer-Prämien",
        .fileName = "vkprfile.bt",
        .dataGroup = "STADATA",
        .internalName = "vkprfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 52,
        .keyBuffer = 36,
        .items =
            {
                Pair("FIRMA", "Firma", at(0), len(11), store(1), exponent(7), dom("GEPNR"), fixed, req, key(1, 1)),
                Int("VKN", "Verkäufer", at(11), len(3), store(1), digits(3), range("0", "999"), fixed, key(1, 2)),
                Int("JAHR", "Jahr", at(14), len(4), store(1), digits(4), range("0", "9999"), fixed, req, key(1, 3)),
                Int("MONAT", "Monat", at(18), len(2), store(1), digits(2), range("0", "99"), fixed, req, key(1, 4)),
                Int("FILIALE", "Filiale", at(20), len(4), store(1), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), fixed, req, key(1, 5)),
                Str("WGSCHLUESSEL", "Warengruppenschlüssel", at(24), len(6), display(Uppercase), minLen(1),
                    dom("WARENGRSCHL"), fixed, req, key(1, 6)),
                Str("WARENGRUPPE", "Warengruppe", at(30), len(6), minLen(1), dom("WARENGR"), fixed, req, key(1, 7)),
                Int("UMSATZPAAR", "Umsatzmenge", at(36), len(4), store(9), digits(7), range("-9999999", "9999999")),
                Flt("UMSATZISTVK", "Ist-Vk-Wert", at(40), len(4), store(9), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSOLLVK", "Soll-Vk-Wert", at(44), len(4), store(9), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSTUECKPR", "Prämie", at(48), len(4), store(9), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
            },
        .spec = {.recordLength = 52,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 36, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tvkprfile::Tvkprfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
