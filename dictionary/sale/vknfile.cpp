// Tvknfile "Verkäuferliste": the record definition of "vknfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tvknfile::Description()
{
    static const Definition d{
        .className = "Tvknfile",
        .caption = "Verkäuferliste",
        .fileName = "vknfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "vknfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 52,
        .keyBuffer = 3,
        .items =
            {
                Int("VKN", "Verkäufer", at(0), len(3), store(1), digits(3), range("0", "999"), fixed, key(1, 1)),
                Str("ANREDE", "Anrede", at(3), len(4), dflt(" "), empty(" ")),
                Str("NAME", "Name", at(7), len(20), dflt(" "), empty(" ")),
                Str("VORNAME", "Vorname", at(27), len(20), dflt(" "), empty(" ")),
                Int("FILIALE", "Filiale", at(47), len(4), store(1), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), fixed),
                Str("AKTPASS", "Status", at(51), len(1), dflt("A"), empty(" ")),
            },
        .spec = {.recordLength = 52,
                 .pageSize = 4096,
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

Tvknfile::Tvknfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
