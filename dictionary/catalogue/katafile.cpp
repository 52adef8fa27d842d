// Tkatafile "Kataloge": the record definition of "katafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tkatafile::Description()
{
    static const Definition d{
        .className = "Tkatafile",
        .caption = "Kataloge",
        .fileName = "katafile.bt",
        .dataGroup = "STADATA",
        .internalName = "katafile",
        .codes = "KATA",
        .postingArea = "BU",
        .recordBuffer = 244,
        .keyBuffer = 14,
        .items =
            {
                Str("GROSSHAENDLERNR", "Grosshändlernummer", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("KATALOGNR", "Katalognummer", at(8), len(4), minLen(1), fixed, req, key(1, 2)),
                Int("VERSION", "Version", at(12), len(2), store(1), digits(2), range("0", "99"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 3)),
                Str("KATALOGNAME", "Katalogname", at(14), len(40), minLen(4), req),
                Dat("EINTEILUNGSTERMIN", "Einteilungstermin", at(54), len(8), store(1), days(-40000, 40000)),
                Chr("KATALOGSAISON", "KatalogSaison", at(62), values("1", "2", "3", "4", "5", "6", "7", "8")),
                Dat("AENDERUNGSDATUM", "Änderungsdatum", at(63), len(8), store(1), days(-40000, 40000)),
                Dat("BUCHUNGSDATUM", "Buchungsdatum", at(71), len(8), store(1), days(-40000, 40000)),
                Str("FIRMA", "Firma", at(79), len(40)),
                Str("PARTNER", "Partner", at(119), len(40)),
                Str("KOLLEKTIONLANG", "KollektionLang", at(159), len(40)),
                Str("KOLLEKTIONKURZ", "KollektionKurz", at(199), len(5)),
                Str("ZEITRAUM", "Zeitraum", at(204), len(40)),
            },
        .spec = {.recordLength = 244,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkatafile::Tkatafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
