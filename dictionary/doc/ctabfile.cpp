// Tctabfile "Crystal-Grid-Datei": the record definition of "ctabfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tctabfile::Description()
{
    static const Definition d{
        .className = "Tctabfile",
        .caption = "Crystal-Grid-Datei",
        .fileName = "ctabfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "ctabfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 1204,
        .keyBuffer = 4,
        .items =
            {
                Int("LFDNR", "laufende Nummer", at(0), len(4), store(9), digits(9), range("0", "999999999"), fixed,
                    key(1, 1)),
                Loop({.from = 0, .to = 39, .stride = 30},
                     Str("SPALTE[{i}]", "Text in Spalte %s", at(4), len(30), dflt(" "), empty(" "))),
            },
        .spec = {.recordLength = 1204,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tctabfile::Tctabfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
