// TStfile "Saison": the record definition of "Stfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &TStfile::Description()
{
    static const Definition d{
        .className = "TStfile",
        .caption = "Saison",
        .fileName = "Stfile.bt",
        .dataGroup = "STADATA",
        .internalName = "Stfile",
        .codes = "STAB",
        .postingArea = "BU",
        .recordBuffer = 41,
        .keyBuffer = 7,
        .items =
            {
                Str("SAISONABK", "Saisonabkürzung", 0, 3, 1, 1, 3).dom("SAISONKUERZEL").req().key(1, 1),
                Int("JAHR", "Saisonjahr", 3, 4, 1, 4).range("0", "9999").val("0", "0").key(1, 2),
                Dat("SAISONSTART", "Saisonstart", 7, 8, 1).days(-9999, 9999).val("0", "0"),
                Dat("SAISONENDE", "Saisonende", 15, 8, 1).days(-9999, 9999).val("0", "0"),
                Dat("VORORDERSTART", "Vororderstart", 23, 8, 1).days(-9999, 9999).val("0", "0"),
                Dat("VORORDERENDE", "Vororderende", 31, 8, 1).days(-9999, 9999).val("0", "0"),
                Str("NWRKZ", "Kurznummer", 39, 2, 2, 0, 2).key(2, 1),
            },
        .spec = {41,
                 1024,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 7, 0x0502, 0},
                     {2, 1, 40, 2, 0x0103, 0},
                 }},
        .links =
            {
                {{"SaisonAbk"}, "Tsbfile", 1},
            },
    };
    return d;
}

TStfile::TStfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
