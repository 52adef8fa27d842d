// Tsrasfile "Artikel- und Gruppenstamm": the record definition of "srasfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tsrasfile::Description()
{
    static const Definition d{
        .className = "Tsrasfile",
        .caption = "Artikel- und Gruppenstamm",
        .fileName = "srasfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "srasfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 73,
        .keyBuffer = 9,
        .items =
            {
                Int("LFDNR", "LfdNr", at(0), len(9), store(1), digits(9), range("0", "999999999"), key(1, 1)),
                Str("WARENGRUPPEODERARTIKELNR", "Warengruppe oder Artikelnummer", at(9), len(9)),
                Int("LIEFNR", "Lieferantennummer", at(18), len(8), store(1), digits(8), range("0", "99999999"), req),
                Str("LIEFNAME", "Lieferantenname", at(26), len(30)),
                Str("WGNWGS", "Warengruppenschluessel", at(56), len(6)),
                Str("WGNWGNR", "Warengruppe", at(62), len(6)),
                Str("GG", "Größengang", at(68), len(3)),
                Str("HG", "Hauptgruppe", at(71), len(2)),
            },
        .spec = {.recordLength = 73,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsrasfile::Tsrasfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
