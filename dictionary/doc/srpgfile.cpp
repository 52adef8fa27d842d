// Tsrpgfile "Zuordung Saugru.Steuersatz-Planung": the record definition of "srpgfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tsrpgfile::Description()
{
    static const Definition d{
        .className = "Tsrpgfile",
        .caption = "Zuordung Saugru.Steuersatz-Planung",
        .fileName = "srpgfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "srpgfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 44,
        .keyBuffer = 21,
        .items =
            {
                Int("FILGRU", "Filialgruppe", at(0), len(2), store(7), digits(4), range("0", "32767"), key(1, 1)),
                Int("FILIALE", "Filiale", at(2), len(2), store(7), digits(4), range("0", "32767"), key(1, 2)),
                Str("ARTNR", "Artikelnummer", at(4), len(9), empty(" "), key(1, 3)),
                Int("LIEFNR", "Lieferantennummer", at(13), len(8), store(1), digits(8), range("0", "99999999"),
                    key(1, 4)),
                Int("PGIDRNR", "PG-Ident-RNr", at(21), len(4), store(9), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER")),
                Int("PGIDLNR", "PG-Ident-LNr", at(25), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9")),
                Int("SUMSPALTE", "Summenspalte", at(29), len(2), store(7), digits(4), range("0", "9999")),
                Int("SRFPVERWEIS1", "SRFP-Verweis1", at(31), len(9), store(1), digits(9), range("0", "999999999"),
                    fixed),
                Int("SRFPLFDNR", "SRFP laufende Nummer", at(40), len(4), store(9), digits(9), range("0", "999999999"),
                    fixed),
            },
        .spec = {.recordLength = 44,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 3, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 5, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 4, .position = 14, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsrpgfile::Tsrpgfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
