// Tfestfile "NWR-Festsortimente": the record definition of "festfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tfestfile::Description()
{
    static const Definition d{
        .className = "Tfestfile",
        .caption = "NWR-Festsortimente",
        .fileName = "festfile.bt",
        .dataGroup = "STADATA",
        .internalName = "festfile",
        .codes = "FEST",
        .postingArea = "BU",
        .recordBuffer = 194,
        .keyBuffer = 29,
        .items =
            {
                Str("GROSSHAENDLERNR", "Grosshändlernummer", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "Bestellnummer", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AUSARTNR", "Ausführungsart", at(20), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 3)),
                Int("NWRFESTSORTNR", "Festsortimentsnummer der NWR", at(22), len(2), store(1), digits(2),
                    range("1", "99"), fixed, req, key(1, 4)),
                Int("AENDERUNGSNR", "Änderungsnummer", at(24), len(2), store(1), digits(2), range("0", "99"),
                    dflt("-1"), empty("-1"), fixed, req, key(1, 5)),
                Str("UMSATZGROESSE", "Umsatz Größe", at(26), len(3), fixed, key(1, 6)),
                Int("STARTIND", "Startindex der QOR Größe", at(29), len(2), store(1), digits(2), range("1", "99"), req),
                Loop({.from = 0, .to = 69, .stride = 2},
                     Int("MENGE[{i}]", "Menge (%d)", at(31), len(2), store(7), digits(3), range("0", "999"))),
                Str("FESTSORTART", "Art des Festsortimentes", at(171), len(15)),
                Pair("NUMMER", "Festsortimentsnr.", at(186), len(8), store(11), exponent(9), dom("FSORTNUMMER"), fixed,
                     key(2, 1)),
            },
        .spec = {.recordLength = 194,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 29, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 187, .length = 8, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tfestfile::Tfestfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
