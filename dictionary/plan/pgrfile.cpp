// Tpgrfile "Plangrößen": the record definition of "pgrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Tpgrfile::Description()
{
    static const Definition d{
        .className = "Tpgrfile",
        .caption = "Plangrößen",
        .fileName = "pgrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "pgrfile",
        .codes = "PGRO",
        .postingArea = "BU",
        .recordBuffer = 221,
        .keyBuffer = 32,
        .items =
            {
                Int("PGSTIDRNR", "PGST-Ident-RNr", at(0), len(4), store(9), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), key(1, 1), key(2, 1)),
                Int("PGSTIDLNR", "PGST-Ident-LNr", at(4), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9"), key(1, 2), key(2, 2)),
                Int("PGSTLFDNR", "PGST-Ident-LNr", at(8), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9"), key(1, 3), key(2, 3)),
                Str("KENNUNG", "Kennung", at(12), len(8), minLen(1), key(1, 4), key(2, 4)),
                Dat("PLANDATUM", "Planungsdatum", at(20), len(4), store(9), days(-100000, 100000), req, key(1, 5)),
                Zeit("PLANUHRZEIT", "UhrZeit", at(24), len(8), store(1), timeForm(0), key(1, 6)),
                Loop({.from = 0, .to = 21, .stride = 8},
                     Flt("PGWERT[{i}]", "PG-Wert", at(32), len(8), store(11), digits(15), decimals(2),
                         range("-9999999999999.99", "9999999999999.99"), captions(CaptionMode::Append))),
                Str("EINHEIT", "Einheit", at(208), len(3), minLen(1)),
                Int("AKTUELLIDX", "Aktuell-index", at(211), len(2), store(7), digits(1), range("0", "9999")),
                Int("EDITED", "Editiert", at(213), len(2), store(7), digits(1), range("0", "9")),
                Int("DRUCKEN", "Drucken", at(215), len(2), store(7), digits(1), range("0", "9")),
                Int("FARBE", "Hervorhebung-Farbe", at(217), len(4), store(9), digits(10), range("0", "2000000000")),
            },
        .spec = {.recordLength = 221,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0112, .type = 14},
                         {.key = 1, .segment = 2, .position = 13, .length = 8, .flags = 0x0112, .type = 0},
                         {.key = 1, .segment = 3, .position = 21, .length = 4, .flags = 0x0112, .type = 14},
                         {.key = 1, .segment = 4, .position = 25, .length = 8, .flags = 0x0102, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 12, .flags = 0x0111, .type = 14},
                         {.key = 2, .segment = 2, .position = 13, .length = 8, .flags = 0x0101, .type = 0},
                     }},
        .links =
            {
                {.children = {"PGSTIDRNr", "PGSTIDLNr", "PGSTLfdNr"}, .parent = "Tpgstfile", .parentKey = 4},
            },
    };
    return d;
}

Tpgrfile::Tpgrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
