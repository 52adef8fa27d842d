// Tbankfile "Bankbewegungen": the record definition of "bankfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tbankfile::Description()
{
    static const Definition d{
        .className = "Tbankfile",
        .caption = "Bankbewegungen",
        .fileName = "bankfile.bt",
        .dataGroup = "STADATA",
        .internalName = "bankfile",
        .codes = "BANK",
        .postingArea = "BU",
        .recordBuffer = 69,
        .keyBuffer = 30,
        .items =
            {
                Pair("PROTNR", "Protokollnr.", at(0), len(8), store(12), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 1)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(8), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), req, key(1, 2)),
                Pair("FIRMA", "Firma", at(10), len(8), store(12), exponent(7), dom("GEPNR"), req, key(2, 1)),
                Int("BLZ", "Bankleitzahl", at(18), len(4), store(10), digits(8), range("1", "99999999"), req,
                    key(2, 2)),
                Str("KONTONR", "Kontonummer", at(22), len(12), dflt(" "), empty(" "), req, key(2, 3)),
                Int("AUSZUGSJAHR", "Auszugsjahr", at(34), len(2), store(8), digits(4), range("1", "9999"), req,
                    key(2, 4)),
                Int("AUSZUGNUMMER", "Auszugnummer", at(36), len(2), store(8), digits(3), range("1", "999"), req,
                    key(2, 5)),
                Int("AUSZUGPOS", "Auszugsposition", at(38), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(2, 6)),
                Pair("FIRMA1", "Firma (1)", at(40), len(8), store(12), exponent(7), dom("GEPNR"), req, key(3, 1)),
                Pair("GEPNR", nullptr, at(48), len(8), store(12), exponent(7), dom("GEPNR"), req, key(3, 2)),
                Flt("BETRAG", "Betrag", at(56), len(8), store(11), digits(14), decimals(2),
                    range("0", "99999999999.99")),
                Chr("SOLLHABEN", "Soll/Haben Kennzeichen", at(64), values("S=Soll", "H=Haben")),
                Dat("WERTSTELLUNG", "Wertstellungsdatum", at(65), len(4), store(10), days(-40000, 40000)),
            },
        .spec = {.recordLength = 69,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 10, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 11, .length = 30, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 41, .length = 16, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"Firma", "Blz", "KontoNr"}, .parent = "Tbkvfile", .parentKey = 1},
            },
    };
    return d;
}

Tbankfile::Tbankfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
