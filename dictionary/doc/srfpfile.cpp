// Tsrfpfile "Saigru-Report-Filialdaten mit Preisen": the record definition of "srfpfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tsrfpfile::Description()
{
    static const Definition d{
        .className = "Tsrfpfile",
        .caption = "Saigru-Report-Filialdaten mit Preisen",
        .fileName = "srfpfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "srfpfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 1694,
        .keyBuffer = 13,
        .items =
            {
                Int("VERWEIS1", "Verweis1", at(0), len(9), store(1), digits(9), range("0", "999999999"), fixed,
                    key(1, 1), key(2, 1)),
                Int("LFDNR", "laufende Nummer", at(9), len(4), store(9), digits(9), range("0", "999999999"), fixed,
                    key(1, 2)),
                Int("VERWEIS2", "Verweis2", at(13), len(9), store(1), digits(9), range("0", "999999999"), fixed),
                Str("FILGRU", "Filialgruppe", at(22), len(4)),
                Str("FIL", "Filiale", at(26), len(4)),
                Str("ZEILE", "Zeile", at(30), len(4)),
                Int("STARTIND", "Startindex", at(34), len(2), store(7), digits(4), range("0", "9999")),
                Int("ENDIND", "Endindex", at(36), len(2), store(7), digits(4), range("0", "9999")),
                Int("GES_ME", "Gesamtmenge", at(38), len(4), store(9), digits(9), range("-999999999", "999999999")),
                Flt("GES_EK", "GesamtEk", at(42), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("GES_SVK", "GesamtSVK", at(56), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("GES_VK2", "GesamtVk2", at(70), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Holder("TInt", {.from = 0, .to = 34, .stride = 46},
                       {
                           Int("INT[{i}].ME_INT", "Menge Intervall %d", at(84), len(4), store(9), digits(9),
                               range("-999999999", "999999999")),
                           Flt("INT[{i}].EK_INT", "Ek Intervall %d", at(88), len(14), store(5), digits(14), decimals(2),
                               range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                           Flt("INT[{i}].SVK_INT", "SVK Intervall %d", at(102), len(14), store(5), digits(14),
                               decimals(2), range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                           Flt("INT[{i}].VK2_INT", "Vk2 Intervall %d", at(116), len(14), store(5), digits(14),
                               decimals(2), range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                       }),
            },
        .spec = {.recordLength = 1694,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 10, .length = 4, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 1, .length = 9, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsrfpfile::Tsrfpfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
