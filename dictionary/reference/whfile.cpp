// Twhfile "Währung": the record definition of "whfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/reference/reference.h"

using namespace dictionary;

const Definition &Twhfile::Description()
{
    static const Definition d{
        .className = "Twhfile",
        .caption = "Währung",
        .fileName = "whfile.bt",
        .dataGroup = "STADATA",
        .internalName = "whfile",
        .codes = "WAEH",
        .postingArea = "BU",
        .recordBuffer = 36,
        .keyBuffer = 3,
        .items =
            {
                Str("KUERZEL", "Kürzel", 0, 3, 1, 1, 3).dom("WHKUERZEL").fixed().req().key(1, 1),
                Str("BESCHREIBUNG", "Beschreibung", 3, 27, 1, 1, 27),
                Str("ZAHLUNG", "Zahlung", 30, 3, 1, 1, 3),
                Str("LAENDERKUERZEL", "Land", 33, 3, 1, 1, 3).dom("LAENDERKUERZEL").req(),
            },
        .spec = {36,
                 512,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 3, 0x0100, 0},
                 }},
        .links =
            {
                {{"LaenderKuerzel"}, "TLdfile", 1},
            },
    };
    return d;
}

Twhfile::Twhfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
