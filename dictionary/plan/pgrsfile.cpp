// Tpgrsfile "Plangrößensortierung": the record definition of "pgrsfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Tpgrsfile::Description()
{
    static const Definition d{
        .className = "Tpgrsfile",
        .caption = "Plangrößensortierung",
        .fileName = "pgrsfile.bt",
        .dataGroup = "Statemp",
        .internalName = "pgrsfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 96,
        .keyBuffer = 8,
        .items =
            {
                Str("KENNUNG", "Kennung", at(0), len(8), minLen(1), key(1, 1)),
                Int("SORTINDEX", "Sortierungsindex", at(8), len(2), store(7), digits(4), range("0", "9999"), key(2, 1)),
                Int("GROUPINDEX", "Gruppierungsindex", at(10), len(2), store(7), digits(4), range("0", "9999")),
                Str("SPALTE0TEXT", "Text 0", at(12), len(40), minLen(1)),
                Str("SPALTE1TEXT", "Text 1", at(52), len(40), minLen(1)),
                Int("FARBE", "Hintergrund-Farbe", at(92), len(4), store(9), digits(10),
                    range("-2147483647", "2147483647")),
            },
        .spec = {.recordLength = 96,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0102, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 2, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tpgrsfile::Tpgrsfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
