// Tiafile "Inventuranforderung": the record definition of "iafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &Tiafile::Description()
{
    static const Definition d{
        .className = "Tiafile",
        .caption = "Inventuranforderung",
        .fileName = "iafile.bt",
        .dataGroup = "STADATA",
        .internalName = "iafile",
        .codes = "IANF",
        .postingArea = "BU",
        .recordBuffer = 43,
        .keyBuffer = 12,
        .items =
            {
                Dat("ZAEHLDAT", "Zähldatum", at(0), len(4), store(9), days(-100000, 100000), req, key(1, 1)),
                Str("EAS", "EAS", at(4), len(6), dom("WARENGR"), key(1, 2)),
                Int("FILIALE", "Filiale", at(10), len(2), store(7), digits(4), range("1", "9999"), req, key(1, 3),
                    key(4, 1), key(5, 2)),
                Dat("BUCHDAT", "Buchungsdatum", at(12), len(4), store(9), days(-100000, 100000), req, key(2, 1)),
                Dat("WIJAHR", "Wirtschaftsjahr", at(16), len(4), store(9), days(-100000, 100000), req, key(3, 1)),
                Flt("SOLLEK", "SollEK", at(20), len(8), store(11), digits(16), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("ISTEK", "IstEK", at(28), len(8), store(11), digits(16), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Chr("KZZAEHLUNG", "Kennzeichen Zählung", at(36), values("Z", "I", "A", " "), empty("#"), req, key(4, 2),
                    key(5, 1)),
                Dat("IVSOLLDAT", "Datum der Sollbestandserzeugung", at(37), len(4), store(9), days(-100000, 100000),
                    req),
                Int("IVSOLLSSMM", "Uhrzeit der Sollbestandserzeugung", at(41), len(2), store(7), digits(4),
                    range("0", "2359")),
            },
        .spec = {.recordLength = 43,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 5, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 3, .position = 11, .length = 2, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 13, .length = 4, .flags = 0x0103, .type = 14},
                         {.key = 3, .segment = 1, .position = 17, .length = 4, .flags = 0x0103, .type = 14},
                         {.key = 4, .segment = 1, .position = 11, .length = 2, .flags = 0x0113, .type = 14},
                         {.key = 4, .segment = 2, .position = 37, .length = 1, .flags = 0x0103, .type = 0},
                         {.key = 5, .segment = 1, .position = 37, .length = 1, .flags = 0x0113, .type = 0},
                         {.key = 5, .segment = 2, .position = 11, .length = 2, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tiafile::Tiafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
