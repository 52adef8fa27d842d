// Trabafile "ArtikelRabatte": the record definition of "rabafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Trabafile::Description()
{
    static const Definition d{
        .className = "Trabafile",
        .caption = "ArtikelRabatte",
        .fileName = "rabafile.bt",
        .dataGroup = "STADATA",
        .internalName = "rabafile",
        .codes = "RABB",
        .postingArea = "BU",
        .recordBuffer = 98,
        .keyBuffer = 15,
        .items =
            {
                Str("PROTNR", "Protokoll-Nr.", at(0), len(13), minLen(13), fixed, req, key(1, 1)),
                Int("LAUFENDENR", "LaufendeNr", at(13), len(2), store(1), digits(2), range("1", "9"), fixed, req,
                    key(1, 2)),
                Str("KONDITION", "Kondition", at(15), len(10), minLen(3), req),
                Str("RABATTNAME", "RabattName", at(25), len(40), minLen(4), req),
                Flt("RABATTSATZ", "RabattSatz", at(65), len(4), store(1), digits(5), decimals(2),
                    range("0.01", "99.99"), req),
                Chr("KENNZSTAFFEL", "KennzStaffel", at(69), values("0", "1", "2", "3"), req),
                Chr("KENNZABBIS", "KennzAbBis", at(70), values(" ", "A", "B")),
                Dat("STAFFELDATUM", "StaffelDatum", at(71), len(8), store(1), days(-40000, 400000)),
                Int("STAFFELMENGE", "StaffelMenge", at(79), len(8), store(1), digits(8), range("0", "99999999")),
                Flt("STAFFELWERT", "StaffelWert", at(87), len(10), store(1), digits(11), decimals(2),
                    range("0", "99999999.99")),
                Chr("KENNZRABATTBERECHNUNG", "KennzRabattBerechnung", at(97), values("1", "R"), req),
            },
        .spec = {.recordLength = 98,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 15, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Trabafile::Trabafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
