// Tbilfile "Bilanzpositionen": the record definition of "bilfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tbilfile::Description()
{
    static const Definition d{
        .className = "Tbilfile",
        .caption = "Bilanzpositionen",
        .fileName = "bilfile.bt",
        .dataGroup = "STADATA",
        .internalName = "bilfile",
        .codes = "BILA",
        .postingArea = "BU",
        .recordBuffer = 48,
        .keyBuffer = 15,
        .items =
            {
                Int("MANDANT", "Mandant", at(0), len(4), store(1), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 1)),
                Int("IDENTNR", "IdentNr", at(4), len(9), store(1), digits(9), range("1", "999999999"), fixed, req,
                    key(1, 2)),
                Chr("BEKENNUNG", "BEKennung", at(13), values("B", "G"), key(1, 3)),
                Int("MANDANT1", "Mandant (1)", at(14), len(4), store(1), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(2, 1)),
                Int("KLASSE", "Klasse", at(18), len(4), store(1), digits(4), range("1", "9999"), key(2, 2)),
                Int("VATERNR", "VaterNr", at(22), len(9), store(1), digits(9), range("0", "999999999"), dflt("-1"),
                    empty("-1"), req, key(3, 1)),
                Int("MANDANT2", "Mandant (2)", at(31), len(4), store(1), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(3, 2)),
                Chr("BEKENNUNG2", "BEKennung (2)", at(35), values("B", "G"), key(3, 3)),
                Chr("SEITE", "Seite", at(36), values("A=Aktiva", "P=Passiva", "S=Soll", "H=Haben"), key(3, 4)),
                Int("TXTN_RECHNER", "Text RNr", at(37), len(4), store(1), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1")),
                Int("TXTN_LFDNR", "Text LNr", at(41), len(7), store(1), digits(7), range("0", "9999999"), dflt("-1"),
                    empty("-1")),
            },
        .spec = {.recordLength = 48,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 15, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 23, .length = 15, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tbilfile::Tbilfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
