// Tifnfile "Fehlermeldungen": the record definition of "ifnfile.bt" (data group Stahilf).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tifnfile::Description()
{
    static const Definition d{
        .className = "Tifnfile",
        .caption = "Fehlermeldungen",
        .fileName = "ifnfile.bt",
        .dataGroup = "Stahilf",
        .internalName = "ifnfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 24,
        .keyBuffer = 15,
        .items =
            {
                Str("SPRACHE", "Sprache", at(0), len(3), minLen(1), dflt("DEU"), dom("SPRACHKUERZEL"), fixed, req,
                    key(1, 1)),
                Str("PROGNAME", "ProgrammName", at(3), len(8), minLen(2), fixed, req, key(1, 2)),
                Int("NR", "InfoNr", at(11), len(4), store(1), digits(4), range("1", "9999"), fixed, req, key(1, 3)),
                Chr("TYP", "Fehlerwichtigkeit", at(15), values("I=Hinweis", "F=Fehler", "!=Warnung", "?=Frage"),
                    dflt("F"), req),
                Dat("UPDATEJJJJMMTT", "Datum", at(16), len(8), store(1), days(-40000, 40000), req),
            },
        .spec = {.recordLength = 24,
                 .pageSize = 1024,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 15, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tifnfile::Tifnfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
