// Tpgstfile "Plangruppensteuersatz": the record definition of "pgstfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Tpgstfile::Description()
{
    static const Definition d{
        .className = "Tpgstfile",
        .caption = "Plangruppensteuersatz",
        .fileName = "pgstfile.bt",
        .dataGroup = "STADATA",
        .internalName = "pgstfile",
        .codes = "PGST",
        .postingArea = "BU",
        .recordBuffer = 44,
        .keyBuffer = 32,
        .items =
            {
                Int("PGIDRNR", "PG-Ident-RNr", at(0), len(4), store(9), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), key(1, 1), key(2, 1), key(3, 1)),
                Int("PGIDLNR", "PG-Ident-LNr", at(4), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9"), key(1, 2), key(2, 2), key(3, 2)),
                Int("FILGRU", "Filialgruppe", at(8), len(2), store(7), digits(5), range("0", "32767"), key(1, 3),
                    key(2, 6), key(3, 4)),
                Int("FILIALE", "Filiale", at(10), len(2), store(7), digits(5), range("0", "32767"), key(1, 4),
                    key(2, 7), key(3, 5)),
                Str("WGS", "Warengruppenschlüssel", at(12), len(6), empty(" "), key(1, 5), key(2, 3), key(3, 6)),
                Str("WG", "Warengruppe", at(18), len(6), empty(" "), key(1, 6), key(2, 4), key(3, 7)),
                Int("LIEFNR", "Lieferantennummer", at(24), len(8), store(1), digits(8), range("0", "99999999"),
                    key(1, 7), key(2, 5), key(3, 3)),
                Int("PGSTIDRNR", "PGST-Ident-RNr", at(32), len(4), store(9), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), key(4, 1)),
                Int("PGSTIDLNR", "PGST-Ident-LNr", at(36), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9"), key(4, 2)),
                Int("PGSTLFDNR", "PGST-Ident-LNr", at(40), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9"), key(4, 3)),
            },
        .spec = {.recordLength = 44,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 5, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 9, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 4, .position = 11, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 5, .position = 13, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 6, .position = 19, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 7, .position = 25, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 2, .position = 5, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 3, .position = 13, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 4, .position = 19, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 5, .position = 25, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 6, .position = 9, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 7, .position = 11, .length = 2, .flags = 0x0100, .type = 14},
                         {.key = 3, .segment = 1, .position = 1, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 3, .segment = 2, .position = 5, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 3, .segment = 3, .position = 25, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 3, .segment = 4, .position = 9, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 3, .segment = 5, .position = 11, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 3, .segment = 6, .position = 13, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 3, .segment = 7, .position = 19, .length = 6, .flags = 0x0100, .type = 0},
                         {.key = 4, .segment = 1, .position = 33, .length = 4, .flags = 0x0112, .type = 14},
                         {.key = 4, .segment = 2, .position = 37, .length = 4, .flags = 0x0112, .type = 14},
                         {.key = 4, .segment = 3, .position = 41, .length = 4, .flags = 0x0102, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tpgstfile::Tpgstfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
