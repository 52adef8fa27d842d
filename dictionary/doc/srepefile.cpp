// TSrepefile "RennerPenner": the record definition of "Srepefile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &TSrepefile::Description()
{
    static const Definition d{
        .className = "TSrepefile",
        .caption = "RennerPenner",
        .fileName = "Srepefile.bt",
        .dataGroup = "STATEMP",
        .internalName = "Srepefile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 188,
        .keyBuffer = 48,
        .items =
            {
                Int("LIEFNR", "Lieferantennummer", at(0), len(8), store(1), digits(8), range("0", "99999999"),
                    key(1, 1), key(2, 1)),
                Int("FILGRU", "Filialgruppe", at(8), len(2), store(7), digits(4), range("0", "9999"), key(1, 2),
                    key(2, 2)),
                Int("FILIALE", "Filiale", at(10), len(2), store(7), digits(4), range("0", "9999"), key(1, 3),
                    key(2, 3)),
                Str("WGS", "Warengruppenschlüssel", at(12), len(6), empty(" "), key(1, 4), key(2, 4)),
                Str("WG", "Warengruppe", at(18), len(6), empty(" "), key(1, 5), key(2, 5)),
                Str("SORTFELD", "Sortierfeld", at(24), len(15), empty(" "), key(1, 6)),
                Str("ARTNR", "Artikelnummer", at(39), len(9), empty(" "), key(1, 7), key(2, 6)),
                Int("PLACIERUNG", "Placierung", at(48), len(4), store(9), digits(9), range("0", "999999999")),
                Int("BEST_ME", "Best_Me", at(52), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("SREPEMENGE")),
                Flt("BEST_GLEK", "Best_GL_EK", at(56), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Flt("BEST_SVK", "Best_SVK", at(64), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Flt("BEST_RVK", "Best_RVK", at(72), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Int("ZUG_ME", "Zug_Me", at(80), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("SREPEMENGE")),
                Flt("ZUG_GLEK", "Zug_GL_EK", at(84), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Flt("ZUG_SVK", "Zug_SVK", at(92), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Int("DI_ME", "Di_Me", at(100), len(4), store(9), digits(9), range("0", "999999999"), dom("SREPEMENGE")),
                Flt("DI_GLEK", "Di_GL_EK", at(104), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Flt("DI_SVK", "Di_SVK", at(112), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Int("VERK_ME", "Verk_Me", at(120), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("SREPEMENGE")),
                Flt("VERK_GLEK", "Verk_GL_EK", at(124), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Flt("VERK_SVK", "Verk_SVK", at(132), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Flt("VERK_IVK", "Verk_IVK", at(140), len(8), store(11), digits(15), decimals(2),
                    range("0", "9999999999999.99"), dom("SREPEPREIS")),
                Flt("GLEK", "Gleitender EK", at(148), len(4), store(9), digits(10), decimals(2),
                    range("0", "9999999.99"), dom("SREPEPREIS2")),
                Flt("LEK", "List-EK", at(152), len(4), store(9), digits(10), decimals(2), range("0", "9999999.99"),
                    dom("SREPEPREIS2")),
                Flt("SVK", "SVK", at(156), len(4), store(9), digits(10), decimals(2), range("0", "9999999.99"),
                    dom("SREPEPREIS2")),
                Flt("RVK", "RVK", at(160), len(4), store(9), digits(10), decimals(2), range("0", "9999999.99"),
                    dom("SREPEPREIS2")),
                Int("VERKVJ_ME", "VerkVJ_Me", at(164), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("SREPEMENGE")),
                Str("WEDATUM", "WE-Datum", at(168), len(8), empty(" ")),
                Str("LIEFERTERMIN", "Liefertermin", at(176), len(8), empty(" ")),
                Flt("RABATT", "Rabatt", at(184), len(4), store(9), digits(10), decimals(2), range("0", "9999999.99"),
                    dom("SREPEPREIS2")),
            },
        .spec = {.recordLength = 188,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 9, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 11, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 4, .position = 13, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 5, .position = 19, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 6, .position = 25, .length = 15, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 7, .position = 40, .length = 9, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 2, .position = 9, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 3, .position = 11, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 4, .position = 13, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 5, .position = 19, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 6, .position = 40, .length = 9, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TSrepefile::TSrepefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
