// Trablfile "LieferantenRabatte": the record definition of "rablfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Trablfile::Description()
{
    static const Definition d{
        .className = "Trablfile",
        .caption = "LieferantenRabatte",
        .fileName = "rablfile.bt",
        .dataGroup = "STADATA",
        .internalName = "rablfile",
        .codes = "RABL",
        .postingArea = "BU",
        .recordBuffer = 92,
        .keyBuffer = 10,
        .items =
            {
                Str("LIEFNR", "LiefNr", at(0), len(8), minLen(8), fixed, req, key(1, 1)),
                Int("LAUFENDENR", "LaufendeNr", at(8), len(2), store(1), digits(2), range("1", "9"), fixed, req,
                    key(1, 2)),
                Str("KONDITION", "Kondition", at(10), len(10), minLen(3), req),
                Str("RABATTNAME", "RabattName", at(20), len(40), minLen(4), req),
                Flt("RABATTSATZ", "RabattSatz", at(60), len(4), store(1), digits(5), decimals(2),
                    range("0.01", "99.99"), req),
                Chr("KENNZSTAFFEL", "KennzStaffel", at(64), values("0", "1", "2", "3"), req),
                Chr("KENNZABBIS", "KennzAbBis", at(65), values(" ", "A", "B")),
                Dat("STAFFELDATUM", "StaffelDatum", at(66), len(8), store(1), days(-40000, 400000)),
                Int("STAFFELMENGE", "StaffelMenge", at(74), len(8), store(1), digits(8), range("0", "99999999")),
                Flt("STAFFELWERT", "StaffelWert", at(82), len(10), store(1), digits(11), decimals(2),
                    range("0", "99999999.99")),
            },
        .spec = {.recordLength = 92,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 10, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Trablfile::Trablfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
