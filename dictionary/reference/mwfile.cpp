// Tmwfile "Mehrwertsteuer": the record definition of "mwfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/reference.json; change the table, not this file.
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
                Str("LAND", "Land", at(0), len(3), minLen(1), dom("LAENDERKUERZEL"), fixed, req, key(1, 1)),
                Str("KURZBEZ", "Kurzbezeichnung", at(3), len(8), minLen(2), dom("MWSTDOMAIN"), fixed, req, key(1, 2)),
                Dat("ABDATUM", "Abdatum", at(11), len(8), store(1), days(-10000, 365), fixed, req, key(1, 3)),
                Str("NAME", "Name", at(19), len(30), minLen(2)),
                Flt("PROZENT", "Prozentsatz", at(49), len(4), store(1), digits(5), decimals(2), range("0", "99"),
                    empty("-1"), req),
            },
        .spec = {.recordLength = 53,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 19, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"Land"}, .parent = "TLdfile", .parentKey = 1},
            },
    };
    return d;
}

Tmwfile::Tmwfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
