// Topfile "Offene Posten": the record definition of "opfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Topfile::Description()
{
    static const Definition d{
        .className = "Topfile",
        .caption = "Offene Posten",
        .fileName = "opfile.bt",
        .dataGroup = "STADATA",
        .internalName = "opfile",
        .codes = "OFPO",
        .postingArea = "BU",
        .recordBuffer = 74,
        .keyBuffer = 38,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(2), store(8), digits(4), range("1", "9999"), dom("RECHNERNUMMER"),
                    fixed, req, key(1, 1)),
                Int("TRANSAKTIONSNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9),
                    range("1", "999999999"), dom("LFDNUMMER9"), fixed, req, key(1, 2)),
                Int("LFDNR", "Zusatznummer", at(6), len(2), store(8), digits(4), range("0", "9999"), empty("-1"),
                    dom("SUBPROTNR"), req, key(1, 3)),
                Pair("FIRMA", "Firma", at(8), len(8), store(12), exponent(7), dom("GEPNR"), req, key(2, 1)),
                Pair("GEPNR", "GepNr", at(16), len(8), store(12), exponent(7), dom("GEPNR"), key(2, 2)),
                Pair("ALT2FIRMA", "Firma (2)", at(24), len(8), store(12), exponent(7), dom("GEPNR"), key(3, 1)),
                Dat("DATUM", "Datum", at(32), len(4), store(10), days(-40000, 40000), key(3, 2)),
                Pair("ALT3FIRMA", "Firma (3)", at(36), len(8), store(12), exponent(7), dom("GEPNR"), key(4, 1)),
                Str("SRVTYP", "SRV-Typ", at(44), len(10), dflt(" "), empty(" "), key(4, 2)),
                Str("SRVTYPID", "SRV-Typ ID", at(54), len(20), dflt(" "), empty(" "), key(4, 3)),
            },
        .spec = {.recordLength = 74,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 16, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 25, .length = 12, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 37, .length = 38, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Topfile::Topfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
