// Tbvrnfile "Temporäre Datei zur Verkaufsstatistik": the record definition of "bvrnfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Tbvrnfile::Description()
{
    static const Definition d{
        .className = "Tbvrnfile",
        .caption = "Temporäre Datei zur Verkaufsstatistik",
        .fileName = "bvrnfile.bt",
        .dataGroup = "Statemp",
        .internalName = "bvrnfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 139,
        .keyBuffer = 12,
        .items =
            {
                Str("ARTNU", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), key(1, 1)),
                Int("UMSATZMENGE", "UmsatzMenge", at(9), len(6), store(5), digits(5), range("-99999", "99999"),
                    key(2, 1)),
                Flt("UMSATZ", "Umsatz", at(15), len(12), store(5), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99"), key(3, 1)),
                Flt("SOLLVK", "SollVK", at(27), len(12), store(5), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Str("BESTANDAVISKZ", "BestandAvisKz", at(39), len(1)),
                Int("BESTANDMENGE", "BestandMenge", at(40), len(4), store(1), digits(4), range("0", "9999")),
                Int("LIEFERANTENNR", "LieferantenNr", at(44), len(4), store(1), digits(4), range("0", "9999")),
                Str("LIEFERANTENNAME", "LieferantenName", at(48), len(40)),
                Int("LIEFNR", "LiefNr", at(88), len(4), store(9), digits(9), range("0", "999999999")),
                Str("LIEFART", "LiefArt", at(92), len(20)),
                Int("GROSSHNR", "GrossHNr", at(112), len(4), store(9), digits(9), range("0", "999999999")),
                Str("GROSSHART", "GrossHArt", at(116), len(20)),
                Int("GROESSE", "Größe", at(136), len(3), store(1), digits(3), range("0", "999")),
            },
        .spec = {.recordLength = 139,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0103, .type = 0},
                         {.key = 2, .segment = 1, .position = 10, .length = 6, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 16, .length = 12, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tbvrnfile::Tbvrnfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
