// Tredrfile "Reklamationendruck": the record definition of "redrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tredrfile::Description()
{
    static const Definition d{
        .className = "Tredrfile",
        .caption = "Reklamationendruck",
        .fileName = "redrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "redrfile",
        .codes = "REDR",
        .postingArea = "BU",
        .recordBuffer = 17,
        .keyBuffer = 17,
        .items =
            {
                Str("NAME", "Name", at(0), len(6), minLen(6), dflt(" "), empty(" "), fixed, req, key(1, 1)),
                Int("REKLNRRECHNER", "Reklamationsrechnernummer", at(6), len(4), store(1), digits(4),
                    range("1", "9999"), dom("REKLRECHNER"), fixed, req, key(1, 2)),
                Int("REKLNRLFD", "lfd. Reklamationsnummernummer", at(10), len(7), store(1), digits(7),
                    range("0", "9999999"), dom("REKLLFDNR"), fixed, req, key(1, 3)),
            },
        .spec = {.recordLength = 17,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 17, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tredrfile::Tredrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
