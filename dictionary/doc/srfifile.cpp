// Tsrfifile "Einfache Mengen": the record definition of "srfifile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tsrfifile::Description()
{
    static const Definition d{
        .className = "Tsrfifile",
        .caption = "Einfache Mengen",
        .fileName = "srfifile.bt",
        .dataGroup = "STATEMP",
        .internalName = "srfifile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 252,
        .keyBuffer = 13,
        .items =
            {
                Int("SRVO_LFDNR", "LfdNr", at(0), len(9), store(1), digits(9), range("0", "999999999"), key(1, 1)),
                Int("LFDNR", "LfdNr", at(9), len(4), store(9), digits(9), range("0", "999999999"), key(1, 2)),
                Str("FILIALGRUPPE", "Filialgruppe", at(13), len(4)),
                Str("FILIALE", "Filiale", at(17), len(4)),
                Str("ZEILE", "Zeile", at(21), len(4)),
                Int("STARTINDEX", "Startindex", at(25), len(2), store(7), digits(2), range("-70", "70")),
                Int("ENDINDEX", "Endindex", at(27), len(2), store(7), digits(2), range("-70", "70")),
                Int("GESME", "Gesamtmenge", at(29), len(4), store(9), digits(9), range("-999999999", "999999999")),
                Flt("GESEK", "EK", at(33), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("GESSVK", "SVK", at(47), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("GESIVK", "IVK", at(61), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("GESRVK", "RVK", at(75), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Loop({.from = 0, .to = 34, .stride = 4},
                     Int("MEGR[{i}]", "Einzelmenge", at(89), len(4), store(9), digits(9),
                         range("-999999999", "999999999"), captions(CaptionMode::Append))),
                Int64("LZME", "Lagerzahl Menge", at(229), len(8), store(11), digits(2),
                      range("-999999999999999", "999999999999999")),
                Flt("LZWE", "Lagerzahl Wert", at(237), len(15), store(5), digits(15), decimals(2),
                    range("-100000000000000", "100000000000000")),
            },
        .spec = {.recordLength = 252,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 10, .length = 4, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tsrfifile::Tsrfifile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
