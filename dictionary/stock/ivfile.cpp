// Tivfile "Inventurbestand": the record definition of "ivfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &Tivfile::Description()
{
    static const Definition d{
        .className = "Tivfile",
        .caption = "Inventurbestand",
        .fileName = "ivfile.bt",
        .dataGroup = "STADATA",
        .internalName = "ivfile",
        .codes = "INVB",
        .postingArea = "BU",
        .recordBuffer = 179,
        .keyBuffer = 20,
        .items =
            {
                Dat("WIJAHR", "WiJahr", at(0), len(4), store(9), days(-40000, 40000), key(1, 1), key(2, 1)),
                Str("ARTNR", "Artikelnummer", at(4), len(9), minLen(9), fixed, req, key(1, 3), key(2, 4), key(3, 1)),
                Int("FILIALE", "Filiale", at(13), len(2), store(7), digits(4), range("0", "9999"), fixed, req,
                    key(1, 4), key(2, 3)),
                Chr("BESTANDSART", "BestandsArt", at(15), values(" ", "A", "F", "L", "M", "R"), key(1, 5)),
                Dat("ZAEHLDAT", "Zähldatum", at(16), len(4), store(9), days(-40000, 40000), key(1, 2), key(2, 2)),
                Chr("KZZAEHLUNG", "KZZaehlung", at(20), values("G", "U", "Z", " ", "A")),
                Holder("TAnzahl", {.from = 1, .to = 34, .stride = 4},
                       {
                           Int("ANZAHL[{i}].BUCH", "gebuchte Menge (%d)", at(21), len(2), store(7), digits(4),
                               range("-9999", "9999")),
                           Int("ANZAHL[{i}].ZAEHL", "gezählte Menge (%d)", at(23), len(2), store(7), digits(4),
                               range("-9999", "9999")),
                       }),
                Int("STARTINDEX", "StartIndex", at(157), len(2), store(7), digits(2), range("0", "70")),
                Int("ENDINDEX", "EndIndex", at(159), len(2), store(7), digits(2), range("0", "70")),
                Chr("ABKZ_M", "Abwertungskennzeichen M", at(161)),
                Chr("ABKZ_V", "Abwertungskennzeichen V", at(162)),
                Flt("SOLLEKBEST", "SollEKBest", at(163), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
                Flt("SOLLVKBEST", "SollVKBest", at(167), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
                Flt("ISTVKBEST", "IstVKBest", at(171), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
                Flt("KALKUL", "Kalkul", at(175), len(4), store(9), digits(11), decimals(2),
                    range("-99999999.99", "99999999.99")),
            },
        .spec = {.recordLength = 179,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 17, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 5, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 4, .position = 14, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 5, .position = 16, .length = 1, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 4, .flags = 0x0111, .type = 14},
                         {.key = 2, .segment = 2, .position = 17, .length = 4, .flags = 0x0111, .type = 14},
                         {.key = 2, .segment = 3, .position = 14, .length = 2, .flags = 0x0111, .type = 14},
                         {.key = 2, .segment = 4, .position = 5, .length = 9, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 5, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tivfile::Tivfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
