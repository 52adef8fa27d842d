// Teinzfile "Einzeletiketten": the record definition of "einzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Teinzfile::Description()
{
    static const Definition d{
        .className = "Teinzfile",
        .caption = "Einzeletiketten",
        .fileName = "einzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "einzfile",
        .codes = "EINZ",
        .postingArea = "BU",
        .recordBuffer = 208,
        .keyBuffer = 16,
        .items =
            {
                Str("NAME", "Name", at(0), len(6), flags(0x20), minLen(6), dflt(" "), empty(" "), fixed, req,
                    key(1, 1)),
                Pair("PROTNR", "Protokollnr.", at(6), len(6), store(16), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 2)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(12), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, key(1, 3)),
                Int("FILIALE", "Filiale", at(14), len(2), store(7), digits(4), range("-1", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 4)),
                Str("ARTNU", "Artikelnummer", at(16), len(9), minLen(9), dflt(" "), empty(" "), req, key(2, 1)),
                Int("STARTIND", "Startindex", at(25), len(2), store(1), digits(2), range("0", "99")),
                Str("SAISONTYP", "Saisontyp", at(27), len(3), minLen(1), dom("SAISONKUERZEL")),
                Int("SAISONJAHR", "Saisonjahr", at(30), len(4), store(1), digits(4), range("1", "9999")),
                Loop({.from = 1, .to = 34, .stride = 2},
                     Int("PAARE[{i}]", "Paarzahl (%d)", at(34), len(2), store(7), digits(4), range("0", "9999"))),
                Holder("TIntervalle", {.from = 1, .to = 4, .stride = 14},
                       {
                           Int("INTERVALLE[{i}].BISIND", "Bis Index", at(102), len(2), store(1), digits(2),
                               range("0", "99"), captions(CaptionMode::Fixed)),
                           Flt("INTERVALLE[{i}].VKBARCODE", "VkBarcode (%d)", at(104), len(4), store(9), digits(10),
                               decimals(2), range("0", "9999999.99")),
                           Flt("INTERVALLE[{i}].UVP", "UVP (%d)", at(108), len(4), store(9), digits(10), decimals(2),
                               range("0", "9999999.99")),
                           Flt("INTERVALLE[{i}].EK", "EK (%d)", at(112), len(4), store(9), digits(10), decimals(2),
                               range("0", "9999999.99")),
                       }),
                Dat("DATUM", "Datum", at(158), len(4), store(9), days(-100000, 100000)),
                Dat("WEDIDATUM", "WE/DI-Datum", at(162), len(4), store(9), days(-100000, 100000)),
                Str("VORGANG", "Vorgang", at(166), len(2), display(Uppercase), minLen(2), dflt(" "), empty(" ")),
                Chr("ANZAHLETI", "Anzahl Etiketten", at(168)),
                Pair("USER", "User", at(169), len(11), store(1), exponent(7), dom("GEPNR")),
                Str("WAEHRUNGVK", "VK-Währung", at(180), len(3), dflt("   "), empty("   ")),
                Str("WAEHRUNGET", "UVP-Währung", at(183), len(3), dflt("   "), empty("   ")),
                Str("WAEHRUNGEK", "EK-Währung", at(186), len(3), dflt("   "), empty("   ")),
                Str("LAYOUTETI", "Etiketten-Layout", at(189), len(8), dflt(" "), empty(" ")),
                Str("FILLER", "FILLER", at(197), len(11), dom("FILLER")),
            },
        .spec = {.recordLength = 208,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 15, .length = 2, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 17, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Teinzfile::Teinzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
