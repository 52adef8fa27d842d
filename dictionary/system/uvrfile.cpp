// Tuvrfile "Update-Information": the record definition of "uvrfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tuvrfile::Description()
{
    static const Definition d{
        .className = "Tuvrfile",
        .caption = "Update-Information",
        .fileName = "uvrfile.bt",
        .dataGroup = "STADATA",
        .internalName = "uvrfile",
        .codes = "UVWR",
        .postingArea = "BU",
        .recordBuffer = 23,
        .keyBuffer = 12,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(4), store(1), digits(4), range("1", "9999"), dom("RECHNERNUMMER"),
                    fixed, req, key(1, 1), key(2, 1)),
                Int("HAUPTVERSION", "HauptVersion", at(4), len(2), store(1), digits(2), range("1", "99"),
                    dom("UVRHVERSION"), fixed, req, key(1, 2)),
                Int("UNTERVERSION", "UnterVersion", at(6), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    dom("UVRUVERSION"), fixed, req, key(1, 3)),
                Int("UPDATEVERSION", "UpdateVersion", at(8), len(2), store(1), digits(2), range("0", "99")),
                Int("RECHNER1", "RechnerNummer1", at(10), len(4), store(1), digits(4), range("1", "9999"),
                    dom("RECHNERNUMMER"), fixed, req),
                Dat("DATUM", "Datum", at(14), len(8), store(1), days(-10000, 10000), dom("UVRDATUM"), fixed, req,
                    key(2, 2)),
                Chr("STATUS", "Status", at(22), values("0=Vorhanden", "1=Installiert"), req),
            },
        .spec = {.recordLength = 23,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 4, .flags = 0x0111, .type = 0},
                         {.key = 2, .segment = 2, .position = 15, .length = 8, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tuvrfile::Tuvrfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
