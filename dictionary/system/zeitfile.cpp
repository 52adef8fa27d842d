// Tzeitfile "Zeiterfassungsdaten": the record definition of "zeitfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tzeitfile::Description()
{
    static const Definition d{
        .className = "Tzeitfile",
        .caption = "Zeiterfassungsdaten",
        .fileName = "zeitfile.bt",
        .dataGroup = "STADATA",
        .internalName = "zeitfile",
        .codes = "ZEIT",
        .postingArea = "BU",
        .recordBuffer = 50,
        .keyBuffer = 20,
        .items =
            {
                Int("PROTRNR", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1), key(2, 2), key(3, 1)),
                Int("PROTLNR", "TransaktionsNr", at(2), len(4), store(10), digits(9), range("1", "999999999"), fixed,
                    req, key(1, 2)),
                Int("PROTSNR", "Positionsnummer", at(6), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 3)),
                Pair("FIRMAGEPNR", "Firma", at(8), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req, key(5, 1)),
                Pair("MITAGEPNR", "Mitarbeiter", at(16), len(8), store(12), exponent(7), dom("GEPNR"), req, key(2, 1),
                     key(5, 2)),
                Dat("DATUM", "Datum", at(24), len(4), store(10), days(-40000, 40000), key(5, 3)),
                Int("FILIALE", "Filiale", at(28), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1")),
                Zeit("ZEITVON", "Zeit von", at(30), len(4), store(9), timeForm(2)),
                Zeit("ZEITBIS", "Zeit bis", at(34), len(4), store(9), timeForm(2)),
                Flt("STUNDEN", "Stunden", at(38), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99"), key(2, 3), key(3, 2)),
                Int("TAETIGKEITRNR", "Tätigkeit - RNr", at(42), len(2), store(7), digits(4), range("0", "9999")),
                Int("TAETIGKEITLNR", "Tätigkeit - LNr", at(44), len(2), store(7), digits(4), range("0", "9999")),
                Int("EXPJAHR", "Exportjahr", at(46), len(2), store(8), digits(4), range("1000", "9999"), key(4, 1)),
                Int("EXPNR", "Exportnummer", at(48), len(2), store(8), digits(4), range("1", "9999"), key(4, 2)),
            },
        .spec = {.recordLength = 50,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 8, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 2, .position = 1, .length = 2, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 3, .position = 39, .length = 4, .flags = 0x0103, .type = 14},
                         {.key = 3, .segment = 1, .position = 1, .length = 2, .flags = 0x0113, .type = 0},
                         {.key = 3, .segment = 2, .position = 39, .length = 4, .flags = 0x0103, .type = 14},
                         {.key = 4, .segment = 1, .position = 47, .length = 4, .flags = 0x0103, .type = 0},
                         {.key = 5, .segment = 1, .position = 9, .length = 20, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tzeitfile::Tzeitfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
