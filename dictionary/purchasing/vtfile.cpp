// Tvtfile "Vertragstypen": the record definition of "vtfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tvtfile::Description()
{
    static const Definition d{
        .className = "Tvtfile",
        .caption = "Vertragstypen",
        .fileName = "vtfile.bt",
        .dataGroup = "STADATA",
        .internalName = "vtfile",
        .codes = "VERT",
        .postingArea = "BU",
        .recordBuffer = 64,
        .keyBuffer = 20,
        .items =
            {
                Int("NUMMER", "Nummer", at(0), len(4), store(1), digits(4), range("1", "9999"), fixed, req, key(1, 1)),
                Str("VERTRAG", "Vertrag", at(4), len(20), minLen(1), dflt(" "), empty(" "), fixed, req, key(2, 1)),
                Str("BESCHREIBUNG", nullptr, at(24), len(40), minLen(1), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 64,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 5, .length = 20, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tvtfile::Tvtfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
