// Tdiimfile "Dispoimporte": the record definition of "diimfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tdiimfile::Description()
{
    static const Definition d{
        .className = "Tdiimfile",
        .caption = "Dispoimporte",
        .fileName = "diimfile.bt",
        .dataGroup = "STADATA",
        .internalName = "diimfile",
        .codes = "DIIM",
        .postingArea = "BU",
        .recordBuffer = 137,
        .keyBuffer = 36,
        .items =
            {
                Str("HERKUNFT", "Herkunft", at(0), len(4), minLen(1), fixed, req, key(1, 1), key(2, 1)),
                Str("SENDER", "Sender", at(4), len(20), minLen(1), fixed, req, key(1, 2)),
                Dat("DATUM", "Datum", at(24), len(4), store(10), days(-100000, 100000), fixed, req, key(1, 3),
                    key(2, 2)),
                Zeit("UHRZEIT", "Uhrzeit", at(28), len(4), store(10), timeForm(2), fixed, req, key(1, 4), key(2, 3)),
                Int("LFDNR", "LfdNr", at(32), len(4), store(1), digits(4), range("1", "9999"), fixed, req, key(1, 5),
                    key(2, 4)),
                Loop({.from = 1, .to = 5, .stride = 20},
                     Str("POSDETAIL[{i}]", "Detail %d zur Position", at(36), len(20))),
                Chr("AUFTRAGERTEILT", "Auftrag erteilt", at(136), values("J=Ja", "N=Nein"), dflt("J"), empty("J")),
            },
        .spec = {.recordLength = 137,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 36, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 4, .flags = 0x0111, .type = 0},
                         {.key = 2, .segment = 2, .position = 25, .length = 12, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tdiimfile::Tdiimfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
