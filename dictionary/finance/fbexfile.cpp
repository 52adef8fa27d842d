// Tfbexfile "FiBu Exportverwaltung": the record definition of "fbexfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tfbexfile::Description()
{
    static const Definition d{
        .className = "Tfbexfile",
        .caption = "FiBu Exportverwaltung",
        .fileName = "fbexfile.bt",
        .dataGroup = "STADATA",
        .internalName = "fbexfile",
        .codes = "FBEX",
        .postingArea = "BU",
        .recordBuffer = 80,
        .keyBuffer = 16,
        .items =
            {
                Pair("FIRMA", "Firma", at(0), len(8), store(12), exponent(7), dom("GEPNR"), key(1, 1)),
                Int("ABRJAHR", "AbrJahr", at(8), len(2), store(8), digits(4), range("1000", "9999"), fixed, req,
                    key(1, 2)),
                Int("ABRNR", "AbrNr", at(10), len(2), store(8), digits(4), range("1", "9999"), fixed, req, key(1, 3)),
                Int("EXPORTRNR", "ExportRechnerNr", at(12), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 4)),
                Pair("FIRMA2", "Firma2", at(14), len(8), store(12), exponent(7), dom("GEPNR"), key(2, 1)),
                Int("EXPORTRNRVON", "ExportRechnerNrVon", at(22), len(2), store(8), digits(4), range("1", "9999"),
                    fixed, req, key(2, 2)),
                Int("EXPORTLNRVON", "Transaktionsnummer von", at(24), len(4), store(10), digits(9),
                    range("1", "999999999"), fixed, req, key(2, 3)),
                Int("EXPORTSNRVON", "Subnummer von", at(28), len(2), store(8), digits(4), range("0", "9999"), fixed,
                    key(2, 4)),
                Dat("ABRDATUMVON", "VonAbrechnungsDatum", at(30), len(4), store(10), days(-60000, 60000)),
                Dat("ABRDATUMBIS", "BisAbrechnungsDatum", at(34), len(4), store(10), days(-60000, 60000)),
                Int("EXPORTLNRBIS", "Transaktionsnummer bis", at(38), len(4), store(9), digits(9),
                    range("1", "999999999"), fixed, req),
                Int("EXPORTSNRBIS", "Subnummer bis", at(42), len(2), store(7), digits(4), range("0", "9999"), fixed),
                Str("FILLER", "FILLER", at(44), len(20), dom("FILLER")),
                Int("TEXTRNR", "Text RNr", at(64), len(2), store(7), digits(4), range("0", "9999")),
                Int("TEXTLNR", "Text LNr", at(66), len(4), store(9), digits(9), range("0", "999999999")),
                Int("TEXTSNR", "Text SNr", at(70), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1")),
                Int("BELEGRNR", "Beleg RNr", at(72), len(2), store(7), digits(4), range("0", "9999")),
                Int("BELEGLNR", "Beleg LNr", at(74), len(4), store(9), digits(9), range("0", "999999999")),
                Int("BELEGSNR", "Beleg SNr", at(78), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1")),
            },
        .spec = {.recordLength = 80,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 15, .length = 16, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tfbexfile::Tfbexfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
