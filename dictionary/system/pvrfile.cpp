// Tpvrfile "Prozessdaten": the record definition of "pvrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tpvrfile::Description()
{
    static const Definition d{
        .className = "Tpvrfile",
        .caption = "Prozessdaten",
        .fileName = "pvrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "pvrfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 36,
        .keyBuffer = 3,
        .items =
            {
                Str("NUMMER", "Prozessnummer", at(0), len(3), minLen(3), req, key(1, 1)),
                Chr("VERFUEGBARKEIT", "Prozess-Verfuegbarkeit", at(3),
                    values("J=ProzessBelegt", "N=ProzessNichtBelegt"), dflt("N"), req),
                Chr("STATUS", "Prozess-Status", at(4), values("0=NichtInBuchung", "1=InBuchung", "2=InTest"), dflt("0"),
                    req),
                Pair("PROTOKOLLNUMMER", "Protokollnr.", at(5), len(13), store(1), exponent(9), dom("PROTNR")),
                Zeit("UHRZEIT", "UhrZeit", at(18), len(8), store(1), timeForm(0), req),
                Str("PROGNAME", "Programmname", at(26), len(8), empty(" ")),
                Str("VORFALL", "Geschaeftsvorfall", at(34), len(2), empty("  ")),
            },
        .spec = {.recordLength = 36,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tpvrfile::Tpvrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
