// Tbelpfile "Druckdatei für Belegköpfe": the record definition of "belpfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tbelpfile::Description()
{
    static const Definition d{
        .className = "Tbelpfile",
        .caption = "Druckdatei für Belegköpfe",
        .fileName = "belpfile.bt",
        .dataGroup = "Statemp",
        .internalName = "belpfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 151,
        .keyBuffer = 19,
        .items =
            {
                Str("BELEGART", "Kurzbezeichnung der Belegart", at(0), len(2), minLen(2), dflt(" "), empty(" "), fixed,
                    req, key(1, 1)),
                Int("BELEGRNR", "Belegnummer RNr", at(2), len(4), store(1), digits(4), range("0", "9999"), fixed, req,
                    key(1, 2)),
                Int("BELEGLNR", "Belegnummer LNr", at(6), len(9), store(1), digits(9), range("0", "999999999"), fixed,
                    req, key(1, 3)),
                Int("BELEGPNR", "Belegnummer PNr", at(15), len(4), store(1), digits(4), range("0", "9999"), fixed,
                    key(1, 4)),
                Str("BELEGART1", "Kurzbezeichnung der Belegart1", at(19), len(2), minLen(2), dflt(" "), empty(" "),
                    fixed, key(2, 1)),
                Int("BELEGRNR1", "Belegnummer RNr1", at(21), len(4), store(1), digits(4), range("0", "9999"), fixed,
                    key(2, 2)),
                Int("BELEGLNR1", "Belegnummer LNr1", at(25), len(9), store(1), digits(9), range("0", "999999999"),
                    fixed, key(2, 3)),
                Int("FILIALE", "Filiale", at(34), len(4), store(1), digits(4), range("0", "9999")),
                Int("VKNNR", "VknNr", at(38), len(3), store(1), digits(3), range("0", "999")),
                Str("ARTIKELNR", "Artikelnummer", at(41), len(9), minLen(1), dflt(" "), empty(" ")),
                Str("WGSCHLUESSEL", "Warengruppenschlüssel", at(50), len(6), minLen(1), dflt(" "), empty(" ")),
                Str("WARENGRUPPE", "Warengruppe", at(56), len(6), minLen(1), dflt(" "), empty(" ")),
                Str("GROESSE", "Größe", at(62), len(3), minLen(1), dflt(" "), empty(" ")),
                Chr("VKKZ", "VkKz", at(65)),
                Flt("ISTVK", "IstVk", at(66), len(12), store(5), digits(12), decimals(2),
                    range("-9999999999.99", "9999999999.99")),
                Flt("SOLLVK", "SollVk", at(78), len(12), store(5), digits(12), decimals(2),
                    range("-9999999999.99", "9999999999.99")),
                Int("MENGE", "Menge", at(90), len(8), store(5), digits(7), range("-9999999", "9999999")),
                Int("TEXTRNR", "Textnummer RNr", at(98), len(4), store(1), digits(4), range("0", "9999")),
                Int("TEXTLNR", "Textnummer LNr", at(102), len(9), store(1), digits(9), range("0", "999999999")),
                Str("FILLER", "Filler", at(111), len(40), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 151,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 19, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 20, .length = 15, .flags = 0x0101, .type = 0},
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

Tbelpfile::Tbelpfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
