// Tbkvfile "Bankverbindungen": the record definition of "bkvfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tbkvfile::Description()
{
    static const Definition d{
        .className = "Tbkvfile",
        .caption = "Bankverbindungen",
        .fileName = "bkvfile.bt",
        .dataGroup = "STADATA",
        .internalName = "bkvfile",
        .codes = "BKVB",
        .postingArea = "BU",
        .recordBuffer = 34,
        .keyBuffer = 24,
        .items =
            {
                Pair("GEPNR", "Geschäftspartner", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(1, 1)),
                Int("BLZ", "Bankleitzahl", at(8), len(4), store(10), digits(8), range("1", "99999999"), fixed, req,
                    key(1, 2)),
                Str("KONTONR", "Kontonummer", at(12), len(12), fixed, req, key(1, 3)),
                Str("WAEHRUNG", "Währung", at(24), len(3), minLen(1), dom("WHKUERZEL"), req),
                Chr("LASTSCHRIFTEINZUG", "Lastschrifteinzug", at(27), values("J=Ja", "N=Nein"), dflt("J"), empty("J")),
                Int("FIBUKNAME", "Fibukontennummer", at(28), len(4), store(10), digits(5), range("0", "99999")),
                Str("FILLER", "FILLER", at(32), len(2), dom("FILLER")),
            },
        .spec = {.recordLength = 34,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 24, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"Waehrung"}, .parent = "Twhfile", .parentKey = 1},
            },
    };
    return d;
}

Tbkvfile::Tbkvfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
