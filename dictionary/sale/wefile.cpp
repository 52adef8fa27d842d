// Twefile "Waehrungseinheit": the record definition of "wefile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Twefile::Description()
{
    static const Definition d{
        .className = "Twefile",
        .caption = "Waehrungseinheit",
        .fileName = "wefile.bt",
        .dataGroup = "STADATA",
        .internalName = "wefile",
        .codes = "WEFI",
        .postingArea = "BU",
        .recordBuffer = 37,
        .keyBuffer = 5,
        .items =
            {
                Str("WAEHRUNG", "Währung", at(0), len(3), minLen(1), dom("WHKUERZEL"), fixed, req, key(1, 1)),
                Int("LFDNR", "laufende Nummer", at(3), len(2), store(8), digits(4), range("0", "9999"), fixed, req,
                    key(1, 2)),
                Chr("MUENZESCHEINKZ", "Umlaufform", at(5), values("M=Münze", "S=Schein", "A=Andere"), req),
                Str("NAME", "Name der Einheit", at(6), len(20), req),
                Int("EINHEIT", "Einheit", at(26), len(2), store(7), digits(7), range("1", "9999999"), req),
                Flt("KOEFF", "Multiplikationsfaktor", at(28), len(8), store(11), digits(11), decimals(2),
                    range("0.00", "99999999.99")),
                Chr("AKTIVKZ", "Aktiv", at(36), values("A=Aktiv", "P=Passiv"), req),
            },
        .spec = {.recordLength = 37,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 5, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"Waehrung"}, .parent = "Twhfile", .parentKey = 1},
            },
    };
    return d;
}

Twefile::Twefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
