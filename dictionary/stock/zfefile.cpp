// Tzfefile "Inventur-Zählfehlerdatei": the record definition of "zfefile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &Tzfefile::Description()
{
    static const Definition d{
        .className = "Tzfefile",
        .caption = "Inventur-Zählfehlerdatei",
        .fileName = "zfefile.bt",
        .dataGroup = "STADATA",
        .internalName = "zfefile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 27,
        .keyBuffer = 19,
        .items =
            {
                Dat("ZAEHLDAT", "Zähldatum", at(0), len(4), store(10), days(-100000, 100000), req, key(1, 1)),
                Str("ARTNR", "Artikelnummer", at(4), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), req, key(1, 2), key(2, 1)),
                Int("GROESSE", "Groesse", at(13), len(2), store(8), digits(3), range("0", "999"), req, key(1, 3)),
                Int("FILIALE", "Filiale", at(15), len(2), store(8), digits(4), range("1", "9999"), req, key(1, 4)),
                Int("FOLGNR", "FolgNr", at(17), len(2), store(8), digits(3), range("0", "999"), req, key(1, 5)),
                Int("DIFF", "Differenz", at(19), len(2), store(7), digits(4), range("0", "9999")),
                Dat("VERKDATUM", "Verkaufsdatum", at(21), len(4), store(10), days(-100000, 100000)),
                Int("VERKMENGE", "Verkaufsmenge", at(25), len(2), store(7), digits(4), range("0", "9999")),
            },
        .spec = {.recordLength = 27,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 19, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 5, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tzfefile::Tzfefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
