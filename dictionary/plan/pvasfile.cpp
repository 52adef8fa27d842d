// TPVASFile "PV-Artikelstammdaten": the record definition of "PVASFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &TPVASFile::Description()
{
    static const Definition d{
        .className = "TPVASFile",
        .caption = "PV-Artikelstammdaten",
        .fileName = "PVASFile.bt",
        .dataGroup = "STADATA",
        .internalName = "PVASFile",
        .codes = "PVAS",
        .postingArea = "BU",
        .recordBuffer = 28,
        .keyBuffer = 24,
        .items =
            {
                Int("ARTINDEX", "Artikel-Index", at(0), len(4), store(9), digits(4), range("0", "2147483647"), req,
                    key(1, 1)),
                Int("LIEFNR", "Lieferantennummer", at(4), len(4), store(9), digits(8), range("0", "99999999"), req,
                    key(2, 1)),
                Str("LIEFARTNR", "Lieferantenartikelnummer", at(8), len(20), minLen(1), dflt(" "), empty(" "), fixed,
                    req, key(2, 2)),
            },
        .spec = {.recordLength = 28,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 5, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 2, .position = 9, .length = 20, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TPVASFile::TPVASFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
