// Tlfasfile "Formatbeschreibungen für die Lieferantenartikelnummer": the record definition of "lfasfile.bt" (data group
// STADATA). Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tlfasfile::Description()
{
    static const Definition d{
        .className = "Tlfasfile",
        .caption = "Formatbeschreibungen für die Lieferantenartikelnummer",
        .fileName = "lfasfile.bt",
        .dataGroup = "STADATA",
        .internalName = "lfasfile",
        .codes = "LFAS",
        .postingArea = "BU",
        .recordBuffer = 71,
        .keyBuffer = 14,
        .items =
            {
                Int("LFDNR", "LfdNr", at(0), len(4), store(10), digits(6), range("0", "999999"), dflt("-1"), fixed, req,
                    key(1, 1)),
                Str("USTID", "Umsatzsteuer ID", at(4), len(14), minLen(1), fixed, key(2, 1)),
                Str("ILN", "ILN", at(18), len(13), minLen(1), fixed, key(3, 1)),
                Str("LIEFNAME", "Lieferant", at(31), len(40), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 71,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 5, .length = 14, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 19, .length = 13, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tlfasfile::Tlfasfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
