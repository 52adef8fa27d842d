// Tpgtifile "Spaltenbez.": the record definition of "pgtifile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Tpgtifile::Description()
{
    static const Definition d{
        .className = "Tpgtifile",
        .caption = "Spaltenbez.",
        .fileName = "pgtifile.bt",
        .dataGroup = "Statemp",
        .internalName = "pgtifile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 1068,
        .keyBuffer = 12,
        .items =
            {
                Int("PGSTIDRNR", "PGST-Ident-RNr", at(0), len(4), store(9), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), key(1, 1)),
                Int("PGSTIDLNR", "PGST-Ident-LNr", at(4), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9"), key(1, 2)),
                Int("PGSTLFDNR", "PGST-Ident-LNr", at(8), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9"), key(1, 3)),
                Loop({.from = 0, .to = 21, .stride = 8}, Str("INTVKURZ[{i}]", "Spaltenkurznez. (%d)", at(12), len(8))),
                Loop({.from = 0, .to = 21, .stride = 40},
                     Str("INTVLANG[{i}]", "Spaltenbezeichnung (%d)", at(188), len(40))),
            },
        .spec = {.recordLength = 1068,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0102, .type = 14},
                     }},
        .links =
            {
                {.children = {"PGSTIDRNr", "PGSTIDLNr", "PGSTLfdNr"}, .parent = "Tpgstfile", .parentKey = 4},
            },
    };
    return d;
}

Tpgtifile::Tpgtifile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
