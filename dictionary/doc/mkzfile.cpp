// Tmkzfile "Temporäre Datei zur Verkaufsstatistik": the record definition of "mkzfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tmkzfile::Description()
{
    static const Definition d{
        .className = "Tmkzfile",
        .caption = "Temporäre Datei zur Verkaufsstatistik",
        .fileName = "mkzfile.bt",
        .dataGroup = "Statemp",
        .internalName = "mkzfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 63,
        .keyBuffer = 13,
        .items =
            {
                Int("FILIALE", "Filiale", at(0), len(4), store(1), digits(4), range("0", "9999"), key(1, 1)),
                Int("VKN", "Vkn", at(4), len(3), store(1), digits(3), range("0", "999"), key(1, 2), key(2, 1)),
                Int("MONAT", "Monat", at(7), len(2), store(1), digits(2), range("0", "99"), key(1, 3), key(2, 2)),
                Int("JAHR", "Jahr", at(9), len(4), store(1), digits(4), range("0", "9999"), key(1, 4), key(2, 3)),
                Flt("UMSATZGESAMT", "UmsatzGesamt", at(13), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSPEZWGN", "UmsatzSpezWGN", at(23), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSOLLVK", "UmsatzSollVk", at(33), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Int("ANZAHLBONS", "AnzahlBons", at(43), len(5), store(1), digits(5), range("0", "99999")),
                Int("ANZAHLBONPOS", "AnzahlBonPos", at(48), len(5), store(1), digits(5), range("0", "99999")),
                Int("ANZAHLBONSTORN", "AnzahlBonStorn", at(53), len(5), store(1), digits(5), range("0", "99999")),
                Flt("STUNDENGESAMT", "StundenGesamt", at(58), len(5), store(1), digits(6), decimals(2),
                    range("0.0", "999.99")),
            },
        .spec = {.recordLength = 63,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 13, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 5, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmkzfile::Tmkzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
