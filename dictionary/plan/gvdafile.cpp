// Tgvdafile "Daten Größenverteilung": the record definition of "gvdafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Tgvdafile::Description()
{
    static const Definition d{
        .className = "Tgvdafile",
        .caption = "Daten Größenverteilung",
        .fileName = "gvdafile.bt",
        .dataGroup = "STADATA",
        .internalName = "gvdafile",
        .codes = "GVDA",
        .postingArea = "BU",
        .recordBuffer = 329,
        .keyBuffer = 25,
        .items =
            {
                Str("NAME", "Name", at(0), len(8), req, key(1, 1), key(2, 1)),
                Int("FILIALE", "Filiale", at(8), len(2), store(7), digits(4), range("1", "9999"), req, key(1, 2),
                    key(2, 6)),
                Str("GG", "Größengang", at(10), len(3), minLen(3), dom("GGGROESSENGANG"), fixed, req, key(1, 3),
                    key(2, 5)),
                Str("WG", "Kurzbezeichnung", at(13), len(6), minLen(1), dom("WARENGR"), fixed, key(1, 4), key(2, 2)),
                Int("LIEFNR", "Lieferantennummer", at(19), len(4), store(10), digits(7), range("0", "9999999"),
                    empty("-1"), key(1, 5), key(2, 4)),
                Str("DATENTYP", "Daten-Typ", at(23), len(2), display(Uppercase), minLen(2), dflt("  "), empty(" "),
                    fixed, req, key(1, 6), key(2, 3)),
                Loop({.from = 1, .to = 70, .stride = 4},
                     Int("MENGE[{i}]", "Menge", at(25), len(4), store(9), digits(8), range("-99999999", "99999999"),
                         captions(CaptionMode::Append))),
                Flt("SVK", "SVK", at(305), len(8), store(11), digits(16), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("IVK", "IVK", at(313), len(8), store(11), digits(16), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("EK", "EK", at(321), len(8), store(11), digits(16), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
            },
        .spec = {.recordLength = 329,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 9, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 11, .length = 15, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 2, .position = 14, .length = 6, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 3, .position = 24, .length = 2, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 4, .position = 20, .length = 4, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 5, .position = 11, .length = 3, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 6, .position = 9, .length = 2, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tgvdafile::Tgvdafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
