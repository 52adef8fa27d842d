// Tnsofile "Nachsortierung": the record definition of "nsofile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sizes.json; change the table, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &Tnsofile::Description()
{
    static const Definition d{
        .className = "Tnsofile",
        .caption = "Nachsortierung",
        .fileName = "nsofile.bt",
        .dataGroup = "STADATA",
        .internalName = "nsofile",
        .codes = "NASO",
        .postingArea = "BU",
        .recordBuffer = 17,
        .keyBuffer = 15,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1)),
                Int("FILIALE", "Filiale", at(9), len(4), store(1), digits(4), range("1", "9999"), dom("FILIALENDOMAIN"),
                    fixed, req, key(1, 2)),
                Int("IND", "Index", at(13), len(2), store(1), digits(2), range("1", "99"), dom("NSOINDEX"), fixed, req,
                    key(1, 3)),
                Int("MENGE", "Menge", at(15), len(2), store(7), digits(4), range("0", "9999"), empty("-1"), req),
            },
        .spec = {.recordLength = 17,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 15, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tnsofile::Tnsofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
