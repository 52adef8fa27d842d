// Twegzfile "Währungseinheit gezählt": the record definition of "wegzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Twegzfile::Description()
{
    static const Definition d{
        .className = "Twegzfile",
        .caption = "Währungseinheit gezählt",
        .fileName = "wegzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "wegzfile",
        .codes = "WEGZ",
        .postingArea = "BU",
        .recordBuffer = 17,
        .keyBuffer = 8,
        .items =
            {
                Int("RECHNER", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1)),
                Int("TRANSAKTIONSNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9),
                    range("1", "999999999"), req, key(1, 2)),
                Int("SUBPROTNR", "SubProtNr", at(6), len(2), store(8), digits(4), range("0", "9999"), fixed, req,
                    key(1, 3)),
                Str("WEWAEHRUNG", "Währung", at(8), len(3), minLen(1), dom("WHKUERZEL"), req),
                Int("WELFDNR", "laufende Nummer", at(11), len(2), store(7), digits(4), range("0", "9999"), req),
                Int("ANZAHL", "Anzahl", at(13), len(4), store(9), digits(8), range("0", "99999999"), req),
            },
        .spec = {.recordLength = 17,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"WEWaehrung"}, .parent = "Twhfile", .parentKey = 1},
                {.children = {"WEWaehrung", "WELfdNr"}, .parent = "Twefile", .parentKey = 1},
            },
    };
    return d;
}

Twegzfile::Twegzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
