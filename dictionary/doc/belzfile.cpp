// Tbelzfile "Druckdatei für Zahlungssätze in Belegen": the record definition of "belzfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tbelzfile::Description()
{
    static const Definition d{
        .className = "Tbelzfile",
        .caption = "Druckdatei für Zahlungssätze in Belegen",
        .fileName = "belzfile.bt",
        .dataGroup = "Statemp",
        .internalName = "belzfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 188,
        .keyBuffer = 19,
        .items =
            {
                Str("BELEGART", "Kurzbezeichnung der Belegart", at(0), len(2), minLen(2), dflt(" "), empty(" "), fixed,
                    req, key(1, 1)),
                Int("BELEGRNR", "Belegnummer RNr", at(2), len(4), store(1), digits(4), range("0", "9999"), fixed, req,
                    key(1, 2)),
                Int("BELEGLNR", "Belegnummer LNr", at(6), len(9), store(1), digits(9), range("0", "999999999"), fixed,
                    key(1, 3)),
                Int("ZAHLUNGNR", "Zahlungsnummer", at(15), len(4), store(1), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, key(1, 4)),
                Str("BELEGART1", "Kurzbezeichnung der Belegart1", at(19), len(2), minLen(2), dflt(" "), empty(" "),
                    fixed, key(2, 1)),
                Int("BELEGRNR1", "Belegnummer RNr1", at(21), len(4), store(1), digits(4), range("0", "9999"), fixed,
                    key(2, 2)),
                Int("BELEGLNR1", "Belegnummer LNr1", at(25), len(9), store(1), digits(9), range("0", "999999999"),
                    fixed, key(2, 3)),
                Str("BEZEICHNUNG1", "Bezeichnung1", at(34), len(40), minLen(1), dflt(" "), empty(" ")),
                Str("BEZEICHNUNG2", "Bezeichnung2", at(74), len(40), minLen(1), dflt(" "), empty(" ")),
                Int("BEZEICHNUNGLFD", "BezeichnungLfd", at(114), len(4), store(1), digits(4), range("0", "9999")),
                Flt("BETRAG", "Betrag", at(118), len(12), store(5), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Str("WAEHRUNG", "Waehrung", at(130), len(3), dflt(" "), empty(" ")),
                Flt("BETRAGEUR", "BetragEUR", at(133), len(12), store(5), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Str("WAEHRUNGEUR", "WaehrungEUR", at(145), len(3), dflt(" "), empty(" ")),
                Str("BEZEICHNUNG3", "Bezeichnung3", at(148), len(40), minLen(1), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 188,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 19, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 20, .length = 15, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
        .derived =
            {
                {.source = "BELEGART", .copy = "BELEGART1"},
                {.source = "BELEGRNR", .copy = "BELEGRNR1"},
                {.source = "BELEGLNR", .copy = "BELEGLNR1"},
            },
    };
    return d;
}

Tbelzfile::Tbelzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
