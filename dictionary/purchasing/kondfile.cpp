// Tkondfile "Konditionsart": the record definition of "kondfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tkondfile::Description()
{
    static const Definition d{
        .className = "Tkondfile",
        .caption = "Konditionsart",
        .fileName = "kondfile.bt",
        .dataGroup = "STADATA",
        .internalName = "kondfile",
        .codes = "KOND",
        .postingArea = "BU",
        .recordBuffer = 259,
        .keyBuffer = 32,
        .items =
            {
                Int("RNR", "Rechner", at(0), len(2), store(8), digits(4), range("1", "9999"), req, key(1, 1)),
                Int("LNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9), range("1", "999999999"), req,
                    key(1, 2)),
                Int("SNR", "Zusatznummer", at(6), len(2), store(8), digits(4), range("0", "9999"), empty("-1"), req,
                    key(1, 3)),
                Int("STAFFELUNGSNR", "Staffelungsnummer", at(8), len(2), store(8), digits(4), range("0", "9999"),
                    empty("-1"), req, key(1, 4)),
                Int("AENDERUNGSNR", "Änderungsnummer", at(10), len(2), store(8), digits(4), range("0", "9999"),
                    empty("-1"), req, key(1, 5)),
                Pair("ANBIETERGEPNR", "Anbieternummer(Gep)", at(12), len(8), store(12), exponent(7), dom("GEPNR"),
                     fixed, key(2, 1)),
                Pair("ANBIETERORGNR", "Anbieternummer(Org)", at(20), len(8), store(12), exponent(7), dom("GEPNR"),
                     fixed, key(2, 2)),
                Pair("KAEUFERGEPNR", "Käufernummer(Gep)", at(28), len(8), store(12), exponent(7), dom("GEPNR"), fixed,
                     key(2, 3)),
                Pair("KAEUFERORGNR", "Käufernummer(Org)", at(36), len(8), store(12), exponent(7), dom("GEPNR"), fixed,
                     key(2, 4)),
                Str("KONTVERTRAG", "Vertragstyp", at(44), len(20), minLen(1), req, key(3, 1)),
                Int("KONTMANDANT", "Mandant", at(64), len(2), store(1), digits(2), range("1", "99"), req, key(3, 2)),
                Str("KONTTYP", "Konditionstyp", at(66), len(10), key(3, 3)),
                Str("TYPID", "VermG/WirtO", at(76), len(20), key(4, 1)),
                Chr("SUCHE", "in Suche verwenden", at(96), values("J=Ja", "N=Nein")),
                Dat("DATUM", "Datum", at(97), len(4), store(9), days(-40000, 40000)),
                Dat("VONDATUM", "Von-Datum", at(101), len(4), store(9), days(-40000, 40000)),
                Dat("BISDATUM", "Bis-Datum", at(105), len(4), store(9), days(-40000, 40000)),
                Str("FILLER", "FILLER", at(109), len(150), dom("FILLER")),
            },
        .spec = {.recordLength = 259,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 13, .length = 32, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 45, .length = 32, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 77, .length = 20, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkondfile::Tkondfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
