// Tgmerfile "Merkmal": the record definition of "gmerfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tgmerfile::Description()
{
    static const Definition d{
        .className = "Tgmerfile",
        .caption = "Merkmal",
        .fileName = "gmerfile.bt",
        .dataGroup = "STADATA",
        .internalName = "gmerfile",
        .codes = "GMER",
        .postingArea = "BU",
        .recordBuffer = 75,
        .keyBuffer = 5,
        .items =
            {
                Chr("TYP", "Typ", at(0), dom("MERKMALSTYP"), req, key(1, 1)),
                Int("RNR", "Nummer (Rechner)", at(1), len(2), store(8), digits(4), range("0", "9999"), dom("RNUMMER"),
                    req, key(1, 2)),
                Int("LNR", "Nummer (lfd.)", at(3), len(2), store(8), digits(5), range("0", "99999"), dom("LFDNUMMER5"),
                    req, key(1, 3)),
                Str("BEZEICHNUNG", "Bezeichnung", at(5), len(40), req),
                Str("FORMAT", "Format", at(45), len(30), req),
            },
        .spec = {.recordLength = 75,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 5, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tgmerfile::Tgmerfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
