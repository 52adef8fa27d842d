// Tlfnrfile "Laufende Nummern": the record definition of "lfnrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tlfnrfile::Description()
{
    static const Definition d{
        .className = "Tlfnrfile",
        .caption = "Laufende Nummern",
        .fileName = "lfnrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "lfnrfile",
        .codes = "LFNR",
        .postingArea = "BU",
        .recordBuffer = 38,
        .keyBuffer = 16,
        .items =
            {
                Pair("FIRMA", "Firma", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, key(1, 1)),
                Str("VORFALL", "Vorfall", at(8), len(2), minLen(2), dflt(" "), empty(" "), req, key(1, 2)),
                Int("RECHNER", "Rechnernummer", at(10), len(2), store(8), digits(4), range("1", "9999"), fixed,
                    key(1, 3)),
                Int("LFDNR", "laufende Nummer", at(12), len(4), store(10), digits(9), range("1", "999999999"),
                    key(1, 4)),
                Int("ALT1RECHNER", "Rechnernummer (1)", at(16), len(2), store(8), digits(4), range("-9999", "9999"),
                    key(2, 1)),
                Int("ALT1TRANSAKTIONSNR", "Transaktionsnummer (1)", at(18), len(4), store(10), digits(9),
                    range("-999999999", "999999999"), key(2, 2)),
                Pair("ALT2FIRMA", "Alt-Firma", at(22), len(8), store(12), exponent(7), dom("GEPNR"), key(3, 1)),
                Pair("ALT2KUNDE", "Kunde", at(30), len(8), store(12), exponent(7), dom("GEPNR"), key(3, 2)),
            },
        .spec = {.recordLength = 38,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 6, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 23, .length = 16, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tlfnrfile::Tlfnrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
