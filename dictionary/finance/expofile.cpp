// Texpofile "Exportverwaltung": the record definition of "expofile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Texpofile::Description()
{
    static const Definition d{
        .className = "Texpofile",
        .caption = "Exportverwaltung",
        .fileName = "expofile.bt",
        .dataGroup = "STADATA",
        .internalName = "expofile",
        .codes = "EXPO",
        .postingArea = "BU",
        .recordBuffer = 142,
        .keyBuffer = 16,
        .items =
            {
                Pair("FIRMA", "Firma", at(0), len(8), store(12), exponent(7), dom("GEPNR"), key(1, 1)),
                Str("EXPTYP", "Exporttyp", at(8), len(2), minLen(2), dflt(" "), empty(" "), req, key(1, 2)),
                Int("EXPJAHR", "Exportjahr", at(10), len(2), store(8), digits(4), range("1000", "9999"), fixed, req,
                    key(1, 3)),
                Int("EXPNR", "Exportnummer", at(12), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 4)),
                Int("RNR", "ExportRechnerNr", at(14), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 5), key(2, 1)),
                Int("LNRVON", "Transaktionsnummer von", at(16), len(4), store(10), digits(9), range("1", "999999999"),
                    req),
                Int("SNRVON", "Subnummer von", at(20), len(2), store(8), digits(4), range("0", "9999")),
                Int("LNRBIS", "Transaktionsnummer bis", at(22), len(4), store(9), digits(9), range("1", "999999999"),
                    req, key(2, 2)),
                Int("SNRBIS", "Subnummer bis", at(26), len(2), store(7), digits(4), range("0", "9999"), key(2, 3)),
                Dat("DATUM", "Buchungsdatum", at(28), len(4), store(10), days(-60000, 60000)),
                Loop({.from = 0, .to = 9, .stride = 10}, Str("INFO{i}", "Info Feld ", at(32), len(10), dflt(" "),
                                                             empty(" "), captions(CaptionMode::Append))),
                Str("VERWTYP", "Verweistyp", at(132), len(2), minLen(2), dflt(" "), empty(" ")),
                Int("VERWRNR", "Verweis Ident RNr", at(134), len(2), store(7), digits(4), range("0", "9999")),
                Int("VERWLNR", "Verweis Ident LNr", at(136), len(4), store(9), digits(9), range("0", "999999999")),
                Int("VERWSNR", "Verweis Ident SNr", at(140), len(2), store(7), digits(4), range("0", "9999"),
                    dflt("-1"), empty("-1")),
            },
        .spec = {.recordLength = 142,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 15, .length = 2, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 2, .position = 23, .length = 6, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Texpofile::Texpofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
