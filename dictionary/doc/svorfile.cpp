// Tsvorfile "SaigruVorgangssatz": the record definition of "svorfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tsvorfile::Description()
{
    static const Definition d{
        .className = "Tsvorfile",
        .caption = "SaigruVorgangssatz",
        .fileName = "svorfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "svorfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 1809,
        .keyBuffer = 4,
        .items =
            {
                Int("LFDNR", "lfd. Nr", at(0), len(4), store(9), digits(9), range("0", "999999999"), key(1, 1)),
                Str("KENNUNG", "Kennung", at(4), len(9)),
                Str("ARTNR", "Artikelnummer", at(13), len(9)),
                Int("LIEFNR", "Lieferantennummer", at(22), len(4), store(9), digits(8), range("0", "99999999")),
                Str("LIEFART", "Lieferantenartikel", at(26), len(20)),
                Int("GROSSHAENDLERNR", "Grosshändlernummer", at(46), len(8), store(1), digits(8),
                    range("10", "99999999")),
                Str("KATNUM", "Katalognummer", at(54), len(16), minLen(3)),
                Pair("PROTNR", "Protokollnummer", at(70), len(13), store(1), exponent(9), dom("PROTNR")),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(83), len(2), store(7), digits(4), range("0", "9999"),
                    dom("SUBPROTNR")),
                Str("VORGANG", "Vorgang", at(85), len(2)),
                Dat("DATUM", "Datum", at(87), len(8), store(1), days(-40000, 40000)),
                Dat("LIEFERTERMIN", "Datum", at(95), len(8), store(1), days(-40000, 40000)),
                Int("STARTIND", "Startindex", at(103), len(2), store(7), digits(4), range("0", "9999")),
                Int("ENDIND", "Endindex", at(105), len(2), store(7), digits(4), range("0", "9999")),
                Int("GES_ME", "Gesamtmenge", at(107), len(4), store(9), digits(9), range("-999999999", "999999999")),
                Flt("GES_EK", "GesamtEk", at(111), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("GES_SVK", "GesamtSVK", at(125), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("GES_VK2", "GesamtVk2", at(139), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Holder("TInt", {.from = 0, .to = 34, .stride = 46},
                       {
                           Int("INT[{i}].ME_INT", "Menge Intervall %d", at(153), len(4), store(9), digits(9),
                               range("-999999999", "999999999")),
                           Flt("INT[{i}].EK_INT", "Ek Intervall %d", at(157), len(14), store(5), digits(14),
                               decimals(2), range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                           Flt("INT[{i}].SVK_INT", "SVK Intervall %d", at(171), len(14), store(5), digits(14),
                               decimals(2), range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                           Flt("INT[{i}].VK2_INT", "Vk2 Intervall %d", at(185), len(14), store(5), digits(14),
                               decimals(2), range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                       }),
                Int("SONST_ME", "Menge sonst. Gr.", at(1763), len(4), store(9), digits(9),
                    range("-999999999", "999999999")),
                Flt("SONST_EK", "SonstEk", at(1767), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("SONST_SVK", "SonstSVK", at(1781), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
                Flt("SONST_VK2", "SonstVk2", at(1795), len(14), store(5), digits(14), decimals(2),
                    range("-99999999999.99", "99999999999.99"), dom("CRYSTALPREIS2")),
            },
        .spec = {.recordLength = 1809,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tsvorfile::Tsvorfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
