// Tbelifile "Verweis auf zu druckende Bewegungen": the record definition of "belifile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tbelifile::Description()
{
    static const Definition d{
        .className = "Tbelifile",
        .caption = "Verweis auf zu druckende Bewegungen",
        .fileName = "belifile.bt",
        .dataGroup = "STADATA",
        .internalName = "belifile",
        .codes = "BELI",
        .postingArea = "BU",
        .recordBuffer = 51,
        .keyBuffer = 16,
        .items =
            {
                Str("NAME", "Name", at(0), len(6), flags(0x20), minLen(6), dflt(" "), empty(" "), fixed, req,
                    key(1, 1)),
                Pair("PROTNR", "Protokollnr.", at(6), len(6), store(16), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 2)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(12), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, key(1, 3)),
                Int("FILIALE", "Filiale", at(14), len(2), store(8), digits(4), range("0", "9999"), fixed, req,
                    key(1, 4)),
                Str("ARTNU", "Artikelnummer", at(16), len(9), minLen(9), fixed, req, key(2, 1)),
                Int("VONFILIALE", "Von-Filiale", at(25), len(2), store(8), digits(4), range("0", "9999"), fixed),
                Str("REFERENZ", "Referenz", at(27), len(2), minLen(2), dflt(" "), empty(" ")),
                Str("VORGANG", "Vorgang", at(29), len(2), display(Uppercase), minLen(2), dflt(" "), empty(" ")),
                Chr("ANZAHLETI", "Anzahl Etiketten", at(31), values("0", "1", "2", "3", "4", "5", "6", "7", "8", "9"),
                    dflt("0"), empty("0")),
                Str("LAYOUTETI", "Etiketten-Layout", at(32), len(8), dflt(" "), empty(" ")),
                Pair("USER", "angemeldeter Benutzer", at(40), len(11), store(1), exponent(7), dom("GEPNR")),
            },
        .spec = {.recordLength = 51,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 9, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tbelifile::Tbelifile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
