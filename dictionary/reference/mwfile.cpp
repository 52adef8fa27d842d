// Tmwfile "Mehrwertsteuer": the record definition of "mwfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/reference/reference.h"

using namespace dictionary;

const Definition &Tmwfile::Description()
{
    static const Definition d{
        .className = "Tmwfile",
        .caption = "Mehrwertsteuer",
        .fileName = "mwfile.bt",
        .dataGroup = "STADATA",
        .internalName = "mwfile",
        .codes = "MEWE",
        .postingArea = "BU",
        .recordBuffer = 53,
        .keyBuffer = 19,
        .items =
            {
                Str("LAND", "Land", 0, 3, 1, 1, 3).dom("LAENDERKUERZEL").fixed().req().key(1, 1),
                Str("KURZBEZ", "Kurzbezeichnung", 3, 8, 1, 2, 8).dom("MWSTDOMAIN").fixed().req().key(1, 2),
                Dat("ABDATUM", "Abdatum", 11, 8, 1).days(-10000, 365).val("0", "0").fixed().req().key(1, 3),
                Str("NAME", "Name", 19, 30, 1, 2, 30),
                Flt("PROZENT", "Prozentsatz", 49, 4, 1, 5, 2).range("0", "99").val("0", "-1").req(),
            },
        .spec = {53,
                 512,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 19, 0x0100, 0},
                 }},
        .links =
            {
                {{"Land"}, "TLdfile", 1},
            },
    };
    return d;
}

Tmwfile::Tmwfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
