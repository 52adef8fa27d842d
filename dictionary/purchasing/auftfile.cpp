// TAuftfile "Auftrag": the record definition of "Auftfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &TAuftfile::Description()
{
    static const Definition d{
        .className = "TAuftfile",
        .caption = "Auftrag",
        .fileName = "Auftfile.bt",
        .dataGroup = "STADATA",
        .internalName = "Auftfile",
        .codes = "AUFT",
        .postingArea = "BU",
        .recordBuffer = 70,
        .keyBuffer = 20,
        .items =
            {
                Pair("PROTNR", "ProtNr", at(0), len(8), store(11), exponent(9), dom("PROTNR"), fixed, req, key(1, 1)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(8), len(2), store(7), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, req, key(1, 2)),
                Str("FREMDAUFTRAGNR", "FremdAuftragNr", at(10), len(20), key(2, 1)),
                Str("LIEFERSCHEINNR", "LieferscheinNr", at(30), len(20), key(3, 1)),
                Str("FILLER", "FILLER", at(50), len(20), dom("FILLER")),
            },
        .spec = {.recordLength = 70,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 10, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 11, .length = 20, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 31, .length = 20, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TAuftfile::TAuftfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
