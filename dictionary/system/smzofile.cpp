// Tsmzofile "QOR-Menü-Punkte-Zuordnung": the record definition of "smzofile.bt" (data group Stahilf).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tsmzofile::Description()
{
    static const Definition d{
        .className = "Tsmzofile",
        .caption = "QOR-Menü-Punkte-Zuordnung",
        .fileName = "smzofile.bt",
        .dataGroup = "Stahilf",
        .internalName = "smzofile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 20,
        .keyBuffer = 20,
        .items =
            {
                Str("KENNUNG", "Kennung", at(0), len(4), display(Uppercase), minLen(4), fixed, req, key(1, 1),
                    key(2, 1)),
                Pair("ZUORDNUNGSNR", "Zuordnungsnummer", at(4), len(8), store(12), exponent(9), dom("PROTNR"), fixed,
                     req, key(1, 2), key(2, 2)),
                Str("RECHNERTYP", "Rechnertyp", at(12), len(8), display(Uppercase), minLen(1), dflt("  "), empty(" "),
                    dom("RECHTYP"), fixed, req, key(1, 3)),
            },
        .spec = {.recordLength = 20,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 20, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 12, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsmzofile::Tsmzofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
