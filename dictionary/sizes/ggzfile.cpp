// Tggzfile "Größengangzuordnung": the record definition of "ggzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &Tggzfile::Description()
{
    static const Definition d{
        .className = "Tggzfile",
        .caption = "Größengangzuordnung",
        .fileName = "ggzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "ggzfile",
        .codes = "GGZU",
        .postingArea = "BU",
        .recordBuffer = 74,
        .keyBuffer = 6,
        .items =
            {
                Str("HAUPTGG", "Haupt-Größengang", 0, 3, 1, 3, 3).dom("GGGROESSENGANG").fixed().req().key(1, 1),
                Str("ZUORDGG", "Zuordnungs-Größengang", 3, 3, 1, 3, 3).dom("GGGROESSENGANG").fixed().req().key(1, 2),
                Loop(1, 34, 2, Int("ZUORDINDEX[{i}]", "Zuordnung %d", 6, 2, 7, 3).range("0", "999").val("0", "0")),
            },
        .spec = {74,
                 2560,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 6, 0x0100, 0},
                 }},
        .links = {},
    };
    return d;
}

Tggzfile::Tggzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
