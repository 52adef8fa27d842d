// Tabfile "Kassenabstimmung": the record definition of "abfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tabfile::Description()
{
    static const Definition d{
        .className = "Tabfile",
        .caption = "Kassenabstimmung",
        .fileName = "abfile.bt",
        .dataGroup = "STADATA",
        .internalName = "abfile",
        .codes = "ABVK",
        .postingArea = "BU",
        .recordBuffer = 50,
        .keyBuffer = 14,
        .items =
            {
                Dat("BWDAT", "Bewegungsdatum", at(0), len(8), store(1), days(-40000, 40000), fixed, req, key(1, 1)),
                Int("FILNR", "Filiale", at(8), len(4), store(1), digits(4), range("0", "9999"), dom("FILIALENDOMAIN"),
                    fixed, req, key(1, 2)),
                Int("KASSNR", "Kassennummer", at(12), len(2), store(1), digits(2), range("1", "99"), fixed, key(1, 3)),
                Flt("KASSUM", "Kassensumme", at(14), len(8), store(11), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("KASSFEHL", "Kassenfehler", at(22), len(8), store(11), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("ISTVKGEB", "Ist-Vk-Wert", at(30), len(8), store(11), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("SOLLVKGEB", "Soll-Vk-Wert", at(38), len(8), store(11), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Int("PAARGEB", "Umsatzmenge", at(46), len(4), store(9), digits(7), range("-9999999", "9999999")),
            },
        .spec = {.recordLength = 50,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tabfile::Tabfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
