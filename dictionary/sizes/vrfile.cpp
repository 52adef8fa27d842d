// Tvrfile "Variante": the record definition of "vrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &Tvrfile::Description()
{
    static const Definition d{
        .className = "Tvrfile",
        .caption = "Variante",
        .fileName = "vrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "vrfile",
        .codes = "VARI",
        .postingArea = "BU",
        .recordBuffer = 35,
        .keyBuffer = 5,
        .items =
            {
                Str("VARIANTE", "Variante", 0, 5, 1, 1, 5).dom("VRVARIANTE").fixed().req().key(1, 1),
                Str("BESCHREIBUNG", "Beschreibung", 5, 30, 1, 3, 30).req(),
            },
        .spec = {35,
                 512,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 5, 0x0100, 0},
                 }},
        .links = {},
    };
    return d;
}

Tvrfile::Tvrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
