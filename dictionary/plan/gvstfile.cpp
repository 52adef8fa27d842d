// Tgvstfile "Stammdaten Größenverteilung": the record definition of "gvstfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Tgvstfile::Description()
{
    static const Definition d{
        .className = "Tgvstfile",
        .caption = "Stammdaten Größenverteilung",
        .fileName = "gvstfile.bt",
        .dataGroup = "STADATA",
        .internalName = "gvstfile",
        .codes = "GVST",
        .postingArea = "BU",
        .recordBuffer = 59,
        .keyBuffer = 20,
        .items =
            {
                Str("NAME", "Name", at(0), len(8), req, key(1, 1)),
                Str("KENNUNG", "Beschreibung", at(8), len(20), key(2, 1)),
                Str("SAISONTYP", "Saisontyp", at(28), len(3), minLen(1), dom("SAISONKUERZEL"), req, key(3, 1)),
                Int("SAISONJAHR", "Saisonjahr", at(31), len(4), store(1), digits(4), range("1", "9999"), key(3, 2)),
                Str("WGSCHL", "Kennung", at(35), len(6), display(Uppercase), minLen(1), dom("WARENGRSCHL"), req),
                Int("WGSTELLEN", "Stelligkeit WG", at(41), len(2), store(7), digits(1), range("0", "6"), req),
                Dat("VONDATUMHISTVK", "Zeitraum (von)", at(43), len(4), store(9), days(-100000, 100000), req),
                Dat("BISDATUMHISTVK", "Zeitraum (bis)", at(47), len(4), store(9), days(-100000, 100000), req),
                Dat("VONDATUMAKTVK", "Zeitraum (von)", at(51), len(4), store(9), days(-100000, 100000), req),
                Dat("BISDATUMAKTVK", "Zeitraum (bis)", at(55), len(4), store(9), days(-100000, 100000), req),
            },
        .spec = {.recordLength = 59,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 20, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 29, .length = 7, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tgvstfile::Tgvstfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
