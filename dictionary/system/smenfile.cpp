// Tsmenfile "QOR-Menü-Baum": the record definition of "smenfile.bt" (data group Stahilf).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tsmenfile::Description()
{
    static const Definition d{
        .className = "Tsmenfile",
        .caption = "QOR-Menü-Baum",
        .fileName = "smenfile.bt",
        .dataGroup = "Stahilf",
        .internalName = "smenfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 32,
        .keyBuffer = 24,
        .items =
            {
                Pair("BAUMNR", "Menübaumnummer", at(0), len(8), store(12), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 1)),
                Pair("VATERMENUPUNKTNR", "Vater-Menüpunktnummer", at(8), len(8), store(12), exponent(9), dom("PROTNR"),
                     fixed, key(2, 1)),
                Pair("VORGAENGER", "Vorgänger-Menüpunktnummer", at(16), len(8), store(12), exponent(9), dom("PROTNR"),
                     fixed, key(2, 2)),
                Pair("MENUPUNKTNR", "Menüpunktnummer", at(24), len(8), store(12), exponent(9), dom("PROTNR"), fixed,
                     req, key(2, 3), key(3, 1)),
            },
        .spec = {.recordLength = 32,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 24, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 25, .length = 8, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsmenfile::Tsmenfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
