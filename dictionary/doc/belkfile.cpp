// Tbelkfile "Druckdatei für Belegköpfe": the record definition of "belkfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tbelkfile::Description()
{
    static const Definition d{
        .className = "Tbelkfile",
        .caption = "Druckdatei für Belegköpfe",
        .fileName = "belkfile.bt",
        .dataGroup = "Statemp",
        .internalName = "belkfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 127,
        .keyBuffer = 19,
        .items =
            {
                Str("BELEGART", "Kurzbezeichnung der Belegart", at(0), len(2), minLen(2), dflt(" "), empty(" "), fixed,
                    req, key(1, 1)),
                Int("BELEGRNR", "Belegnummer RNr", at(2), len(4), store(1), digits(4), range("0", "9999"), fixed, req,
                    key(1, 2)),
                Int("BELEGLNR", "Belegnummer LNr", at(6), len(9), store(1), digits(9), range("0", "999999999"), fixed,
                    req, key(1, 3)),
                Int("BELEGKNR", "Belegnummer KNr", at(15), len(4), store(1), digits(4), range("0", "9999"), fixed,
                    key(1, 4)),
                Str("BELEGART1", "Kurzbezeichnung der Belegart1", at(19), len(2), minLen(2), dflt(" "), empty(" "),
                    fixed, key(2, 1)),
                Int("BELEGRNR1", "Belegnummer RNr1", at(21), len(4), store(1), digits(4), range("0", "9999"), fixed,
                    key(2, 2)),
                Int("BELEGLNR1", "Belegnummer LNr1", at(25), len(9), store(1), digits(9), range("0", "999999999"),
                    fixed, key(2, 3)),
                Int("GEPFIRMARNR", "GepNr der Firma RNr", at(34), len(4), store(1), digits(4), range("0", "9999")),
                Int("GEPFIRMALNR", "GepNr der Firma LNr", at(38), len(9), store(1), digits(9), range("0", "999999999")),
                Int("GEPKUNDERNR", "GepNr des Kunden RNr", at(47), len(4), store(1), digits(4), range("0", "9999")),
                Int("GEPKUNDELNR", "GepNr des Kunden LNr", at(51), len(9), store(1), digits(9),
                    range("0", "999999999")),
                Dat("DATUM", "Datum", at(60), len(8), store(1), days(-40000, 40000)),
                Zeit("UHRZEIT", "Uhrzeit", at(68), len(6), store(1), timeForm(2)),
                Int("TEXTRNR", "Textnummer RNr", at(74), len(4), store(1), digits(4), range("0", "9999")),
                Int("TEXTLNR", "Textnummer LNr", at(78), len(9), store(1), digits(9), range("0", "999999999")),
                Str("FILLER", "FILLER", at(87), len(40), dom("FILLER")),
            },
        .spec = {.recordLength = 127,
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

Tbelkfile::Tbelkfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
