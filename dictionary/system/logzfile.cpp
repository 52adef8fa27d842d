// Tlogzfile "Firmenlogozuordnung": the record definition of "logzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tlogzfile::Description()
{
    static const Definition d{
        .className = "Tlogzfile",
        .caption = "Firmenlogozuordnung",
        .fileName = "logzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "logzfile",
        .codes = "LOGZ",
        .postingArea = "BU",
        .recordBuffer = 58,
        .keyBuffer = 50,
        .items =
            {
                Str("KENNUNG1", "Kennung 1", at(0), len(8), fixed, req, key(1, 1)),
                Str("KENNUNG2", "Kennung 2", at(8), len(8), fixed, req, key(1, 2)),
                Str("LOGONAME", "Logoname", at(16), len(32), fixed, req, key(1, 3)),
                Int("FILNRRNR", "FilialNr oder RechnerNr", at(48), len(2), store(7), digits(4), range("0", "9999"),
                    fixed, key(1, 4)),
                Int("VRNR", "Verweis-RechnerNr", at(50), len(2), store(7), digits(4), range("0", "9999"),
                    dom("LOGORECHNERNR"), fixed, req),
                Int("VLFDNR", "Verweis-LaufendeNr", at(52), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LOGOLFDNR"), fixed, req),
                Int("VPOSNR", "Verweis-PositionsNr", at(56), len(2), store(7), digits(4), range("0", "9999"),
                    dom("LOGOPOSNR"), fixed, req),
            },
        .spec = {.recordLength = 58,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0112, .type = 0},
                         {.key = 1, .segment = 2, .position = 9, .length = 8, .flags = 0x0112, .type = 0},
                         {.key = 1, .segment = 3, .position = 17, .length = 32, .flags = 0x0112, .type = 0},
                         {.key = 1, .segment = 4, .position = 49, .length = 2, .flags = 0x0102, .type = 14},
                     }},
        .links =
            {
                {.children = {"VRNr", "VLfdNr", "VPosNr"}, .parent = "Tlogofile", .parentKey = 1},
            },
    };
    return d;
}

Tlogzfile::Tlogzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
