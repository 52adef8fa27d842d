// Tbnefile "Bewegungsdatei": the record definition of "bnefile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &Tbnefile::Description()
{
    static const Definition d{
        .className = "Tbnefile",
        .caption = "Bewegungsdatei",
        .fileName = "bnefile.bt",
        .dataGroup = "STADATA",
        .internalName = "bnefile",
        .codes = "BNEF",
        .postingArea = "BU",
        .recordBuffer = 142,
        .keyBuffer = 23,
        .items =
            {
                Pair("PROTNR", "Protokollnr.", at(0), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 1)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(13), len(4), store(1), digits(4), range("0", "9999"),
                    empty("-1"), dom("SUBPROTNR"), fixed, req, key(1, 2)),
                Int("FILIALE", "Filiale", at(17), len(4), store(3), digits(4), range("0", "9999"), empty("-1"), fixed,
                    req, key(1, 3), key(5, 3)),
                Str("VORGANG", "Vorgang", at(21), len(2), display(Uppercase), minLen(2), dflt("  "), empty(" "), fixed,
                    req, key(1, 4), key(2, 1), key(5, 2)),
                Str("ARTNR", "Artikelnummer", at(23), len(9), minLen(9), dflt(" "), empty(" "), req, key(3, 1),
                    key(5, 1)),
                Int("LISTENRNR", "Listennummer (RNr)", at(32), len(2), store(8), digits(4), range("0", "9999"),
                    key(4, 1)),
                Int("LISTENLNR", "Listennummer (LNr)", at(34), len(4), store(10), digits(9), range("0", "999999999"),
                    key(4, 2)),
                Int("VON_FILIALE", "Von Filiale", at(38), len(2), store(7), digits(4), range("0", "9999")),
                Int("STARTIND", "Startindex", at(40), len(2), store(7), digits(4), range("0", "9999")),
                Int("ENDIND", "Endindex", at(42), len(2), store(7), digits(4), range("0", "9999")),
                Loop({.from = 1, .to = 34, .stride = 2}, Int("MENGE[{i}]", "Paarzahlen pro Größe (%d)", at(44), len(2),
                                                             store(7), digits(4), range("-9999", "9999"))),
                Pair("VERWEISPROTNR", "Verweis Protokollnummer", at(112), len(6), store(15), exponent(9),
                     dom("PROTNR")),
                Int("VERWEISSUBPROTNR", "Verweis Subprotokollnummer", at(118), len(2), store(7), digits(4),
                    range("0", "9999"), dom("SUBPROTNR")),
                Dat("DATUM", "Datum", at(120), len(4), store(9), days(-100000, 100000)),
                Pair("GPNR", "GepNr", at(124), len(11), store(1), exponent(7), dom("GEPNR")),
                Int("AUFTRAGSMITGLIEDSNR", "AuftragsMitgliedsNr", at(135), len(4), store(9), digits(6),
                    range("0", "999999")),
                Chr("AUFTRAGERTEILT", "Auftrag erteilt", at(139), values(" ", "J=Ja", "N=Nein")),
                Int("TEILBUCHUNGSKZ", "Teilbuchung?", at(140), len(2), store(7), digits(1), range("0", "1")),
            },
        .spec = {.recordLength = 142,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 23, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 22, .length = 2, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 24, .length = 9, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 33, .length = 6, .flags = 0x0103, .type = 0},
                         {.key = 5, .segment = 1, .position = 24, .length = 9, .flags = 0x0113, .type = 0},
                         {.key = 5, .segment = 2, .position = 22, .length = 2, .flags = 0x0113, .type = 0},
                         {.key = 5, .segment = 3, .position = 18, .length = 4, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tbnefile::Tbnefile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
