// TBildFile "Bild": the record definition of "BildFile.bt" (data group Bilder).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &TBildFile::Description()
{
    static const Definition d{
        .className = "TBildFile",
        .caption = "Bild",
        .fileName = "BildFile.bt",
        .dataGroup = "Bilder",
        .internalName = "BildFile",
        .codes = "BILD",
        .postingArea = "BU",
        .recordBuffer = 56,
        .keyBuffer = 56,
        .items =
            {
                Str("LIEFNR", "Lieferantennummer", at(0), len(8), display(Ziffern), flags(0x1F), dom("BILDLIEFNR"),
                    fixed, key(1, 1), key(2, 1)),
                Str("LIEFART", "Lieferantenartikelnr.", at(8), len(20), dom("BILDLIEFART"), fixed, key(1, 2),
                    key(2, 2)),
                Str("GROSSHAENDLERNR", "Großhändlernummer", at(28), len(8), display(Ziffern), flags(0x1F),
                    dom("BILDGROSSHAENDLERNR"), fixed, key(1, 3), key(3, 1)),
                Str("BESTNR", "Bestellnr.", at(36), len(20), dom("BILDBESTNR"), fixed, key(1, 4), key(3, 2)),
            },
        .spec = {.recordLength = 56,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 56, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 28, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 29, .length = 28, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TBildFile::TBildFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
