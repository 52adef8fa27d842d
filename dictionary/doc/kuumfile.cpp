// Tkuumfile "Druckdatei für Kundenumsatzauswertung": the record definition of "kuumfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tkuumfile::Description()
{
    static const Definition d{
        .className = "Tkuumfile",
        .caption = "Druckdatei für Kundenumsatzauswertung",
        .fileName = "kuumfile.bt",
        .dataGroup = "Statemp",
        .internalName = "kuumfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 227,
        .keyBuffer = 80,
        .items =
            {
                Pair("KUNDE", "Kunde", at(0), len(11), store(1), exponent(7), dom("GEPNR"), fixed, req, key(1, 1)),
                Flt("UMSATZ", "Umsatz", at(11), len(12), store(5), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99"), key(2, 1)),
                Str("NAME", "Kundenname", at(23), len(40), dflt(" "), empty(" "), key(3, 1)),
                Str("VORNAME", "Kundenvorname", at(63), len(40), dflt(" "), empty(" "), key(3, 2)),
                Str("PLZ", "PLZ", at(103), len(6), dflt(" "), empty(" "), key(4, 1)),
                Str("LAND", "Land", at(109), len(3), dflt(" "), empty(" ")),
                Str("ORT", "Ort", at(112), len(40), dflt(" "), empty(" ")),
                Str("STRASSE", "Strasse", at(152), len(40), dflt(" "), empty(" ")),
                Str("HAUSNR", "HausNr", at(192), len(4), dflt(" "), empty(" ")),
                Int("MENGE", "Menge", at(196), len(8), store(5), digits(7), range("-9999999", "9999999")),
                Pair("KUNDEORG", "Kunde OrgNr", at(204), len(11), store(1), exponent(7), dom("GEPNR"), fixed, req),
                Flt("GEWINN", "Gewinn", at(215), len(12), store(5), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
            },
        .spec = {.recordLength = 227,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 11, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 12, .length = 12, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 24, .length = 80, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 104, .length = 6, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkuumfile::Tkuumfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
