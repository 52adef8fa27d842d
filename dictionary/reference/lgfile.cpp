// TLgfile "Sprache": the record definition of "Lgfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/reference/reference.h"

using namespace dictionary;

const Definition &TLgfile::Description()
{
    static const Definition d{
        .className = "TLgfile",
        .caption = "Sprache",
        .fileName = "Lgfile.bt",
        .dataGroup = "STADATA",
        .internalName = "Lgfile",
        .codes = "LANG",
        .postingArea = "BU",
        .recordBuffer = 26,
        .keyBuffer = 3,
        .items =
            {
                Str("KUERZEL", "Kürzel", 0, 3, 1, 1, 3).dom("SPRACHKUERZEL").req().key(1, 1),
                Str("BESCHREIBUNG", "Beschreibung", 3, 20, 1, 1, 20),
                Str("LAND", "Länderkürzel", 23, 3, 1, 1, 3).dom("LAENDERKUERZEL").req(),
            },
        .spec = {26,
                 512,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 3, 0x0100, 0},
                 }},
        .links =
            {
                {{"Land"}, "TLdfile", 1},
            },
    };
    return d;
}

TLgfile::TLgfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
