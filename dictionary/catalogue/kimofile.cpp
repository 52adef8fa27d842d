// Tkimofile "Katalogimport Modelle": the record definition of "kimofile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tkimofile::Description()
{
    static const Definition d{
        .className = "Tkimofile",
        .caption = "Katalogimport Modelle",
        .fileName = "kimofile.bt",
        .dataGroup = "STADATA",
        .internalName = "kimofile",
        .codes = "KIMO",
        .postingArea = "BU",
        .recordBuffer = 1409,
        .keyBuffer = 40,
        .items =
            {
                Str("MODELLNR", "Modellnummer", at(0), len(40), minLen(1), fixed, req, key(1, 1)),
                Str("EANCODE", "EAN-Code der Modellnummer", at(40), len(13), minLen(1), fixed, key(2, 1)),
                Str("FESTGROSSHAENDLERNR", "GrosshaendlerNr", at(53), len(8), minLen(4), key(3, 1)),
                Str("FESTBESTELLNR", "BestellNr", at(61), len(12), minLen(5), key(3, 2)),
                Int("FESTAUSARTNR", "Ausführungsart", at(73), len(2), store(7), digits(2), range("1", "99"), key(3, 3)),
                Int("FESTNWRFESTSORTNR", "Festsortimentsnummer der NWR", at(75), len(2), store(7), digits(2),
                    range("1", "99"), key(3, 4)),
                Int("FESTAENDERUNGSNR", "Änderungsnummer", at(77), len(2), store(7), digits(2), range("0", "99"),
                    dflt("-1"), empty("-1"), key(3, 5)),
                Holder("TItems", {.from = 0, .to = 69, .stride = 19},
                       {
                           Str("ITEMS[{i}].REFERENZEAN", "EAN-Code des Items", at(79), len(13), minLen(1), fixed,
                               captions(CaptionMode::Fixed)),
                           Int("ITEMS[{i}].MENGE", "Menge", at(92), len(2), store(7), digits(4), range("0", "9999"),
                               captions(CaptionMode::Fixed)),
                           Flt("ITEMS[{i}].EINZELEK", "Einzelpreis im Gebinde", at(94), len(4), store(9), digits(11),
                               decimals(2), range("-999999999.99", "999999999.99"), captions(CaptionMode::Fixed)),
                       }),
            },
        .spec = {.recordLength = 1409,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 40, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 41, .length = 13, .flags = 0x0100, .type = 0},
                         {.key = 3, .segment = 1, .position = 54, .length = 20, .flags = 0x0113, .type = 0},
                         {.key = 3, .segment = 2, .position = 74, .length = 6, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tkimofile::Tkimofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
