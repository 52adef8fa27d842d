// Tfsorfile "Festsortimentsdaten": the record definition of "fsorfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tfsorfile::Description()
{
    static const Definition d{
        .className = "Tfsorfile",
        .caption = "Festsortimentsdaten",
        .fileName = "fsorfile.bt",
        .dataGroup = "STADATA",
        .internalName = "fsorfile",
        .codes = "FSOR",
        .postingArea = "BU",
        .recordBuffer = 298,
        .keyBuffer = 20,
        .items =
            {
                Chr("FESTSORTIMENTKZ", "Kennzeichen Festsortiment", at(0), values("F", "S", "E"), dflt("E"),
                    dom("FSORFESTSORTIMENTKZ"), fixed, req, key(1, 1)),
                Str("GROESSENGANG", "Größengang", at(1), len(3), minLen(3), fixed, req, key(1, 2)),
                Int("GESPAARANZAHL", "Gesamte Paarzahl", at(4), len(4), store(1), digits(4), range("1", "9999"), fixed,
                    req, key(1, 3)),
                Str("RECHNERNR", "Rechnernummer", at(8), len(4), minLen(4), fixed, req, key(1, 4)),
                Str("FESTSORTNR", "Nummer des Festsortimentes", at(12), len(8), minLen(8), fixed, req, key(1, 5)),
                Int("STARTINDEX", "Startindex", at(20), len(2), store(1), digits(2), range("1", "99"), req),
                Int("ENDINDEX", "Endindex", at(22), len(2), store(1), digits(2), range("1", "99"), req),
                Loop({.from = 1, .to = 68, .stride = 4},
                     Int("PAARZAHLEN[{i}]", "Paarzahlen (%d)", at(24), len(4), store(1), digits(4), range("1", "99"))),
                Int("NWRFESTSORTNR", "NWR Festsortimentsnummer", at(296), len(2), store(1), digits(2),
                    range("1", "99")),
            },
        .spec = {.recordLength = 298,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 20, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tfsorfile::Tfsorfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
