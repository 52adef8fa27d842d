// Tfsfile "Festsortiments-Stamm": the record definition of "fsfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tfsfile::Description()
{
    static const Definition d{
        .className = "Tfsfile",
        .caption = "Festsortiments-Stamm",
        .fileName = "fsfile.bt",
        .dataGroup = "STADATA",
        .internalName = "fsfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 187,
        .keyBuffer = 25,
        .items =
            {
                Pair("NUMMER", "Festsortimentsnr.", at(0), len(8), store(11), exponent(9), dom("FSORTNUMMER"), fixed,
                     req, key(1, 1)),
                Int("FILIALE", "Filiale", at(8), len(2), store(7), digits(4), range("0", "9999"), dom("FILIALENDOMAIN"),
                    fixed, key(1, 2)),
                Chr("TYP", "Festsortimentstyp", at(10),
                    values("A=an Artikel gebunden", "L=von Lieferant definiert", "S=selbst definiert",
                           "F=Filialverteilung"),
                    fixed, req, key(2, 1), key(3, 1), key(4, 1)),
                Str("GG", "Größengang", at(11), len(3), fixed, req, key(2, 3)),
                Int("LIEFNR", "Lieferantennummer", at(14), len(4), store(9), digits(8), range("0", "99999999"), fixed,
                    key(2, 2), key(3, 2), key(4, 3)),
                Str("LIEFART", "Liefartikelnummer", at(18), len(20), key(3, 3)),
                Str("FSNAME", "Festsortimentsname", at(38), len(4), fixed, key(4, 2)),
                Int("STARTIND", "Startindex", at(42), len(2), store(7), digits(2), range("1", "99"), req),
                Int("ENDIND", "Endindex", at(44), len(2), store(7), digits(2), range("1", "99")),
                Loop({.from = 0, .to = 69, .stride = 2},
                     Int("MENGE[{i}]", "Menge %d", at(46), len(2), store(7), digits(4), range("0", "999"))),
                Chr("AENDERBAR", "Änderbar", at(186), values("J=Ja", "N=Nein"), dflt("J"), fixed, req),
            },
        .spec = {.recordLength = 187,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 9, .length = 2, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 11, .length = 1, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 2, .position = 15, .length = 4, .flags = 0x0113, .type = 14},
                         {.key = 2, .segment = 3, .position = 12, .length = 3, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 11, .length = 1, .flags = 0x0113, .type = 0},
                         {.key = 3, .segment = 2, .position = 15, .length = 4, .flags = 0x0113, .type = 14},
                         {.key = 3, .segment = 3, .position = 19, .length = 20, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 11, .length = 1, .flags = 0x0113, .type = 0},
                         {.key = 4, .segment = 2, .position = 39, .length = 4, .flags = 0x0113, .type = 0},
                         {.key = 4, .segment = 3, .position = 15, .length = 4, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tfsfile::Tfsfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
