// Tskhfile "Sachkontenhistorie": the record definition of "skhfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tskhfile::Description()
{
    static const Definition d{
        .className = "Tskhfile",
        .caption = "Sachkontenhistorie",
        .fileName = "skhfile.bt",
        .dataGroup = "STADATA",
        .internalName = "skhfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 55,
        .keyBuffer = 30,
        .items =
            {
                Int("MANDANT", "Mandant", at(0), len(4), store(1), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 1)),
                Str("KURZBEZEICHNUNG", "Kurzbezeichnung", at(4), len(10), fixed, req, key(1, 2)),
                Dat("ABDATUM", "Gültigkeitsdatum", at(14), len(8), store(1), days(-40000, 40000), fixed, req,
                    key(1, 3)),
                Zeit("ABZEIT", "Gültigkeitszeit", at(22), len(8), store(1), timeForm(0), key(1, 4)),
                Int("ALTMANDANT", "Alt-Mandant", at(30), len(4), store(1), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(2, 1)),
                Int("KONTONR", "Kontonummer", at(34), len(5), store(1), digits(5), range("1", "99999"), key(2, 2)),
                Dat("ALTABDATUM", "Alt-Gültigkeitsdatum", at(39), len(8), store(1), days(-40000, 40000), fixed, req,
                    key(2, 3)),
                Dat("AKTSPEICHDATUM", "aktuelles Speicherdatum", at(47), len(8), store(1), days(-40000, 40000)),
            },
        .spec = {.recordLength = 55,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 30, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 31, .length = 17, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
        .derived =
            {
                {.source = "MANDANT", .copy = "ALTMANDANT", .copyBeforeInsertValidation = true},
                {.source = "ABDATUM", .copy = "ALTABDATUM", .copyBeforeInsertValidation = true},
            },
    };
    return d;
}

Tskhfile::Tskhfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
