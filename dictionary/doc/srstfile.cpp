// Tsrstfile "SaigruSteuersatz": the record definition of "srstfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tsrstfile::Description()
{
    static const Definition d{
        .className = "Tsrstfile",
        .caption = "SaigruSteuersatz",
        .fileName = "srstfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "srstfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 51,
        .keyBuffer = 21,
        .items =
            {
                Int("FILGRU", "Filialgruppe", at(0), len(2), store(7), digits(4), range("0", "32767"), key(1, 1),
                    key(2, 3), key(3, 2)),
                Int("FILIALE", "Filiale", at(2), len(2), store(7), digits(4), range("0", "32767"), key(1, 2), key(2, 4),
                    key(3, 3)),
                Str("ARTNR", "Artikelnummer", at(4), len(9), empty(" "), key(1, 3), key(2, 2), key(3, 4)),
                Int("LIEFNR", "Lieferantennummer", at(13), len(8), store(1), digits(8), range("0", "99999999"),
                    key(1, 4), key(2, 1), key(3, 1)),
                Str("GG", "Größengang", at(21), len(3), empty(" ")),
                Str("WGS", "Warengruppenschlüssel", at(24), len(6), empty(" ")),
                Str("WG", "Warengruppe", at(30), len(6), empty(" ")),
                Int("SAILFDNR", "Steuersatz-Nr", at(36), len(4), store(9), digits(9), range("0", "999999999"),
                    key(4, 1)),
                Int("SAILFDNR2", "Steuersatz-Nr2", at(40), len(9), store(1), digits(9), range("0", "999999999")),
                Int("SVOR_VORH", "SVOR vorhanden", at(49), len(2), store(7), digits(4), range("0", "32767")),
            },
        .spec = {.recordLength = 51,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 3, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 5, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 4, .position = 14, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 14, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 2, .position = 5, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 3, .position = 1, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 4, .position = 3, .length = 2, .flags = 0x0100, .type = 14},
                         {.key = 3, .segment = 1, .position = 14, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 3, .segment = 2, .position = 1, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 3, .segment = 3, .position = 3, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 3, .segment = 4, .position = 5, .length = 9, .flags = 0x0100, .type = 0},
                         {.key = 4, .segment = 1, .position = 37, .length = 4, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tsrstfile::Tsrstfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
