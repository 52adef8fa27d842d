// TMDEFile "MDE-Satz": the record definition of "MDEFile.bt" (data group MDEDATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &TMDEFile::Description()
{
    static const Definition d{
        .className = "TMDEFile",
        .caption = "MDE-Satz",
        .fileName = "MDEFile.bt",
        .dataGroup = "MDEDATA",
        .internalName = "MDEFile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 52,
        .keyBuffer = 8,
        .items =
            {
                Int64("NUMMER", "Nummer", at(0), len(8), store(12), digits(15), range("0", "999999999999999"), fixed,
                      req, key(1, 1)),
                Dat("EINSPIELDATUM", "Einspieldatum", at(8), len(4), store(9), days(-99999, 99999), fixed, req),
                Zeit("EINSPIELZEIT", "Einspieluhrzeit", at(12), len(4), store(9), timeForm(2), fixed, req),
                Int("FILIALE", "Filiale", at(16), len(2), store(7), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), fixed),
                Int("MITA", "Mitarbeiter", at(18), len(4), store(9), digits(9), range("0", "999999999"), empty("-1"),
                    dom("MITAKURZNR"), fixed, req),
                Chr("SATZART", "Satzart", at(22),
                    values("2=Inventur", "3=Abgang (FA)", "4=Empfang (FE)", "5=Reduzierung"), fixed, req),
                Int("REGAL", "Regalnr.", at(23), len(2), store(7), digits(4), range("0", "9999"), dom("RENRREGALNR"),
                    fixed, unbound),
                Int("ANFILIALE", "An-Filiale", at(23), len(2), store(7), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), fixed, unbound),
                Int("VONFILIALE", "Von-Filiale", at(23), len(2), store(7), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), fixed, unbound),
                Str("FILLER", "FILLER", at(23), len(2), dom("FILLER"), unbound),
                Dat("ZAEHLDATUM", "Zähldatum", at(25), len(4), store(9), days(-99999, 99999), fixed, req),
                Zeit("ZAEHLZEIT", "Zähluhrzeit", at(29), len(4), store(9), timeForm(2), fixed, req),
                Str("ARTNR", "Artikelnummer", at(33), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req),
                Int("GROESSE", "Grösse", at(42), len(2), store(7), digits(3), range("0", "999"), empty("-1"), fixed,
                    req),
                Flt("PREIS", "Preis", at(44), len(4), store(9), digits(10), decimals(2), range("0", "9999999.99"),
                    empty("-1"), fixed, req),
                Int("MENGE", "Menge", at(48), len(2), store(7), digits(3), range("0", "999"), fixed, req),
                Int("ERRNR", "Fehlernummer", at(50), len(2), store(7), digits(2), range("0", "99"), empty("-1"), fixed,
                    req),
            },
        .spec = {.recordLength = 52,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
        .variant = {.selector = "SATZART",
                    .cases =
                        {
                            {.kinds = {"2"}, .fields = {"REGAL"}},
                            {.kinds = {"3"}, .fields = {"ANFILIALE"}},
                            {.kinds = {"4"}, .fields = {"VONFILIALE"}},
                            {.kinds = {"5"}, .fields = {"FILLER"}},
                        }},
    };
    return d;
}

TMDEFile::TMDEFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
