// Tfsrfile "FS-Anforderungs-Datei": the record definition of "fsrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tfsrfile::Description()
{
    static const Definition d{
        .className = "Tfsrfile",
        .caption = "FS-Anforderungs-Datei",
        .fileName = "fsrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "fsrfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 24,
        .keyBuffer = 20,
        .items =
            {
                Pair("PROTNR", "Protokollnr.", at(0), len(6), store(16), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 1)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(6), len(2), store(7), digits(4), range("0", "9999"),
                    empty("-1"), dom("SUBPROTNR"), fixed, req, key(1, 2)),
                Str("VORGANG", "Vorgang", at(8), len(2), display(Uppercase), minLen(2), dflt("  "), empty(" "), fixed,
                    req, key(1, 3)),
                Pair("NUMMER", "Festsortimentsnr.", at(10), len(8), store(11), exponent(9), dom("FSORTNUMMER"), fixed,
                     req, key(1, 4), key(2, 1)),
                Int("FILIALE", "Filiale", at(18), len(2), store(7), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), fixed, key(1, 5)),
                Int("MULTIPLIKATOR", "Multiplikator", at(20), len(4), store(9), digits(8), range("0", "99999999"),
                    fixed),
            },
        .spec = {.recordLength = 24,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 7, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 9, .length = 2, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 4, .position = 11, .length = 10, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 11, .length = 8, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tfsrfile::Tfsrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
