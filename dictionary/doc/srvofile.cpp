// Tsrvofile "Vorgangssatz": the record definition of "srvofile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tsrvofile::Description()
{
    static const Definition d{
        .className = "Tsrvofile",
        .caption = "Vorgangssatz",
        .fileName = "srvofile.bt",
        .dataGroup = "STATEMP",
        .internalName = "srvofile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 364,
        .keyBuffer = 9,
        .items =
            {
                Int("LFDNR", "LfdNr", at(0), len(9), store(1), digits(9), range("0", "999999999"), key(1, 1)),
                Int("SRAS_LFDNR", "SRAS-LfdNr", at(9), len(9), store(1), digits(9), range("0", "999999999"), key(2, 1)),
                Pair("PROTNR", "Protokollnummer", at(18), len(13), store(1), exponent(9), dom("PROTNR")),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(31), len(2), store(7), digits(4), range("0", "9999"),
                    dom("SUBPROTNR")),
                Str("VORGANG", "Vorgang", at(33), len(2)),
                Dat("DATUM", "Datum", at(35), len(8), store(1), days(-4000, 4000)),
                Dat("LIEFERTERMIN", "Datum", at(43), len(8), store(1), days(-4000, 4000)),
                Flt("RABATT", "Rabatt", at(51), len(5), store(5), digits(5), decimals(2), range("-99", "99")),
                Str("LIMITSAISONTYP", "Limitsaisontyp", at(56), len(3)),
                Int("LIMITSAISONJAHR", "Limitsaisonjahr", at(59), len(4), store(1), digits(4), range("1", "9999")),
                Str("WAEHRUNG", "Waehrung", at(63), len(3)),
                Int("VALUTA", "Valuta", at(66), len(3), store(1), digits(3), range("0", "999")),
                Flt("PRAEMIE", "Prämie", at(69), len(10), store(5), digits(10), decimals(2), range("0", "99.9")),
                Int("LIEFNR", "Lieferantennummer", at(79), len(8), store(1), digits(8), range("0", "9999999")),
                Str("LIEFART", "Lieferantenartikel", at(87), len(20)),
                Int("GROSSHAENDLERNR", "Grosshändlernummer", at(107), len(8), store(1), digits(8),
                    range("10", "99999999")),
                Str("BESTELLNR", "Bestellnummer", at(115), len(12), minLen(5)),
                Int("AUSARTNR", "Ausführungsart", at(127), len(2), store(1), digits(2), range("0", "99")),
                Str("QUELLENNR", "Quellennummer", at(129), len(9), minLen(9), dflt(" "), empty(" "), fixed, req),
                Int("STARTINDEX", "Startindex", at(138), len(2), store(7), digits(2), range("0", "70")),
                Holder("TPreise", {.from = 0, .to = 3, .stride = 56},
                       {
                           Int("PREISE[{i}].BISINDEX", "Startindex", at(140), len(2), store(7), digits(2),
                               range("0", "70"), captions(CaptionMode::Fixed)),
                           Flt("PREISE[{i}].LIST_EK", "List-EK", at(142), len(10), store(5), digits(10), decimals(2),
                               range("-9999999.99", "9999999.99"), dom("CRYSTALPREIS"), captions(CaptionMode::Fixed)),
                           Flt("PREISE[{i}].LIST_EK_FREMD", "List-EK-Fremd", at(152), len(10), store(5), digits(10),
                               decimals(2), range("-9999999.99", "9999999.99"), dom("CRYSTALPREIS"),
                               captions(CaptionMode::Fixed)),
                           Flt("PREISE[{i}].GLEK", "List-EK", at(162), len(10), store(5), digits(10), decimals(2),
                               range("-9999999.99", "9999999.99"), dom("CRYSTALPREIS"), captions(CaptionMode::Fixed)),
                           Flt("PREISE[{i}].SVK", "SVK", at(172), len(10), store(5), digits(10), decimals(2),
                               range("-9999999.99", "9999999.99"), dom("CRYSTALPREIS"), captions(CaptionMode::Fixed)),
                           Flt("PREISE[{i}].RVK", "RVK", at(182), len(10), store(5), digits(10), decimals(2),
                               range("-9999999.99", "9999999.99"), dom("CRYSTALPREIS"), captions(CaptionMode::Fixed)),
                           Int("PREISE[{i}].MENGE", "Menge", at(192), len(4), store(9), digits(9),
                               range("-999999999", "999999999"), captions(CaptionMode::Fixed)),
                       }),
            },
        .spec = {.recordLength = 364,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 10, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsrvofile::Tsrvofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
