// Ttnumfile "Listentext": the record definition of "tnumfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Ttnumfile::Description()
{
    static const Definition d{
        .className = "Ttnumfile",
        .caption = "Listentext",
        .fileName = "tnumfile.bt",
        .dataGroup = "STADATA",
        .internalName = "tnumfile",
        .codes = "TNUM",
        .postingArea = "BU",
        .recordBuffer = 23,
        .keyBuffer = 17,
        .items =
            {
                Str("LISTENKENNUNG", "ListenKennung", at(0), len(2), minLen(2), fixed, req, key(1, 1)),
                Int("LIEFERANT", "LiefNr", at(2), len(4), store(9), digits(8), range("0", "99999999"), empty("-1"),
                    fixed, req, key(1, 2)),
                Int("VONFILIALE", "VonFiliale", at(6), len(2), store(7), digits(4), range("0", "9999"), empty("-1"),
                    fixed, req, key(1, 3)),
                Int("ANFILIALE", "AnFiliale", at(8), len(2), store(7), digits(4), range("0", "9999"), empty("-1"),
                    fixed, req, key(1, 4)),
                Str("SPRACHE", "Sprache", at(10), len(3), dom("SPRACHKUERZEL"), fixed, req, key(1, 5)),
                Int("RECHNERNR", "RechnerNr", at(13), len(2), store(7), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), fixed, req, key(1, 6)),
                Int("LFDNR", "LfdNr", at(15), len(2), store(7), digits(4), range("0", "9999"), empty("-1"), fixed, req,
                    key(1, 7)),
                Int("OLERECHNERNR", "OLERechnerNr", at(17), len(2), store(7), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), req),
                Int("OLETEXTNR", "OLETextNr", at(19), len(4), store(9), digits(7), range("0", "9999999"), req),
            },
        .spec = {.recordLength = 23,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 3, .length = 8, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 11, .length = 3, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 4, .position = 14, .length = 4, .flags = 0x0100, .type = 14},
                     }},
        .links =
            {
                {.children = {"Sprache"}, .parent = "TLgfile", .parentKey = 1},
            },
    };
    return d;
}

Ttnumfile::Ttnumfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
