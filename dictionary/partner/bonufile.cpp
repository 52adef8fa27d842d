// Tbonufile "Bonustabellen": the record definition of "bonufile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tbonufile::Description()
{
    static const Definition d{
        .className = "Tbonufile",
        .caption = "Bonustabellen",
        .fileName = "bonufile.bt",
        .dataGroup = "STADATA",
        .internalName = "bonufile",
        .codes = "BONU",
        .postingArea = "BU",
        .recordBuffer = 67,
        .keyBuffer = 38,
        .items =
            {
                Int("PROTRNR", "Rechnernummer", at(0), len(2), store(8), digits(4), range("0", "9999"), fixed,
                    key(1, 1)),
                Int("PROTLNR", "TransaktionsNr", at(2), len(4), store(10), digits(9), range("0", "999999999"), fixed,
                    key(1, 2)),
                Int("PROTSNR", "Positionsnummer", at(6), len(2), store(8), digits(4), range("0", "9999"), fixed,
                    key(1, 3)),
                Pair("KUNDEGEPNR", "Kunde", at(8), len(8), store(12), exponent(7), dom("GEPNR"), key(2, 1)),
                Str("BETAKENNUNG", "Kennung", at(16), len(10), minLen(1), fixed, req, key(2, 2)),
                Str("BETANAME", "Name", at(26), len(20), minLen(1), fixed, req, key(2, 3)),
                Flt("GESWERT", "Gesamt Wert", at(46), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("BONUSWERT", "Bonus Wert", at(50), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Int("ANZITEMS", "Anzahl Einträge", at(54), len(2), store(7), digits(6), range("0", "999999")),
                Chr("ABGESCHLOSSENKZ", "Kennzeichen Abgeschlossen", at(56), values("A=abgeschlossen", "O=Offen")),
                Str("VERWART", "Verweis - Art", at(57), len(2)),
                Int("VERWRNR", "Verweis - RNr", at(59), len(2), store(7), digits(4), range("0", "9999")),
                Int("VERWLNR", "Verweis - LNr", at(61), len(4), store(9), digits(9), range("0", "999999999")),
                Int("VERWSNR", "Verweis - SNr", at(65), len(2), store(7), digits(4), range("0", "9999")),
            },
        .spec = {.recordLength = 67,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 38, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tbonufile::Tbonufile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
