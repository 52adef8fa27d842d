// Tlogofile "Firmenlogo": the record definition of "logofile.bt" (data group Bilder).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tlogofile::Description()
{
    static const Definition d{
        .className = "Tlogofile",
        .caption = "Firmenlogo",
        .fileName = "logofile.bt",
        .dataGroup = "Bilder",
        .internalName = "logofile",
        .codes = "LOGO",
        .postingArea = "BU",
        .recordBuffer = 58,
        .keyBuffer = 8,
        .items =
            {
                Int("RNR", "RechnerNr", at(0), len(2), store(7), digits(4), range("0", "9999"), dom("LOGORECHNERNR"),
                    fixed, req, key(1, 1)),
                Int("LFDNR", "LaufendeNr", at(2), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LOGOLFDNR"), fixed, req, key(1, 2)),
                Int("POSNR", "PositionsNr", at(6), len(2), store(7), digits(4), range("0", "9999"), dom("LOGOPOSNR"),
                    fixed, req, key(1, 3)),
                Str("BESCHREIBUNG", "Beschreibung des Logos", at(8), len(50)),
            },
        .spec = {.recordLength = 58,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0112, .type = 14},
                         {.key = 1, .segment = 2, .position = 3, .length = 4, .flags = 0x0112, .type = 14},
                         {.key = 1, .segment = 3, .position = 7, .length = 2, .flags = 0x0102, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tlogofile::Tlogofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
