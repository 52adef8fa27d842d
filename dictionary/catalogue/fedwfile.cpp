// Tfedwfile "Katalogdaten": the record definition of "fedwfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tfedwfile::Description()
{
    static const Definition d{
        .className = "Tfedwfile",
        .caption = "Katalogdaten",
        .fileName = "fedwfile.bt",
        .dataGroup = "STADATA",
        .internalName = "fedwfile",
        .codes = "FEDW",
        .postingArea = "BU",
        .recordBuffer = 44,
        .keyBuffer = 23,
        .items =
            {
                Pair("PROTNR", "Protokollnummer", at(0), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 1)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(13), len(4), store(1), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, req, key(1, 2)),
                Int("FILIALE", "Filiale", at(17), len(4), store(3), digits(4), range("0", "9999"), empty("-1"), fixed,
                    req, key(1, 3)),
                Int("LAUFENDENR", "LaufendeNr", at(21), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 4)),
                Chr("FESTSORTIMENTSKENNZ", "Kennzeichen Festsortiment", at(23), values("F", "S", "E"), req),
                Int("GESPAARANZAHL", "GesPaarAnzahl", at(24), len(4), store(1), digits(4), range("1", "9999"), req),
                Str("FESTSORTRECHNERNR", "FestSortRechnerNr", at(28), len(4), minLen(4), req),
                Str("FESTSORTNR", "FestSortNr", at(32), len(8), minLen(8), req),
                Int("FESTSORTANZAHL", "FestSortAnzahl", at(40), len(4), store(1), digits(4), range("1", "9999"), req),
            },
        .spec = {.recordLength = 44,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 23, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tfedwfile::Tfedwfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
