// Tsrvfile "Sachkontenzuordnung": the record definition of "srvfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tsrvfile::Description()
{
    static const Definition d{
        .className = "Tsrvfile",
        .caption = "Sachkontenzuordnung",
        .fileName = "srvfile.bt",
        .dataGroup = "STADATA",
        .internalName = "srvfile",
        .codes = "SRVH",
        .postingArea = "BU",
        .recordBuffer = 107,
        .keyBuffer = 30,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(2), store(8), digits(4), range("1", "9999"), dom("RECHNERNUMMER"),
                    fixed, req, key(1, 1)),
                Int("TRANSAKTIONSNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9),
                    range("1", "999999999"), dom("LFDNUMMER9"), fixed, req, key(1, 2)),
                Int("LFDNR", "Zusatznummer", at(6), len(2), store(8), digits(4), range("0", "9999"), empty("-1"),
                    dom("SUBPROTNR"), req, key(1, 3)),
                Pair("FIRMA", "Firmennummer", at(8), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(2, 1)),
                Chr("FIRMASCHULDNERKZ", "FirmaSchuldnerKZ", at(16), values("J=Ja", "N=Nein"),
                    dom("SRVFIRMASCHULDNERKZ"), key(2, 2)),
                Pair("GEPNR", "Partnernummer", at(17), len(8), store(12), exponent(7), dom("GEPNR"), fixed, key(2, 3)),
                Str("TYP", "Typ", at(25), len(10), dom("SRVTTYP"), key(3, 1)),
                Str("TYPID", "Typ-ID", at(35), len(20), dom("SRVTYPID"), key(3, 2)),
                Flt("BETRAG", "Betrag", at(55), len(8), store(11), digits(12), decimals(2), range("0", "999999999.99")),
                Str("WAEHRUNGSKUERZEL", "Währung", at(63), len(3), dom("WHKUERZEL")),
                Chr("SOLLHABEN", "Sachkontoseite", at(66), values("S=Soll", "H=Haben")),
                Dat("DATUM", "Datum", at(67), len(4), store(9), days(-40000, 40000)),
                Int("TXTN_RECHNER", "Txtn_Rechner", at(71), len(2), store(7), digits(4), range("1", "9999"),
                    dom("RECHNERNUMMER")),
                Int("TXTN_LFDNR", "Txtn_LfdNr", at(73), len(4), store(9), digits(9), range("1", "999999999"),
                    dom("LFDNUMMER7")),
                Str("ERFTYP", "Erfüllungstyp", at(77), len(10)),
                Str("ERFTYPID", "Erfüllungstyp-ID", at(87), len(20)),
            },
        .spec = {.recordLength = 107,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 17, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 26, .length = 30, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"WaehrungsKuerzel"}, .parent = "Twhfile", .parentKey = 1},
            },
    };
    return d;
}

Tsrvfile::Tsrvfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
