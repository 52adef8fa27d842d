// Tkontfile "Konditionstyp": the record definition of "kontfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tkontfile::Description()
{
    static const Definition d{
        .className = "Tkontfile",
        .caption = "Konditionstyp",
        .fileName = "kontfile.bt",
        .dataGroup = "STADATA",
        .internalName = "kontfile",
        .codes = "KONT",
        .postingArea = "BU",
        .recordBuffer = 95,
        .keyBuffer = 32,
        .items =
            {
                Str("VERTRAG", "Vertragstyp", at(0), len(20), minLen(1), req, key(1, 1), key(2, 1), key(3, 1)),
                Int("MANDANT", "Mandant", at(20), len(2), store(1), digits(2), range("1", "99"), req, key(1, 2),
                    key(2, 2), key(3, 2)),
                Str("TYP", "Konditionstyp", at(22), len(10), req, key(1, 3)),
                Int("TYPNR", "Typnummer", at(32), len(2), store(7), digits(4), range("1", "9999"), req, key(2, 3)),
                Int("VATERNR", "Vaternummer", at(34), len(2), store(7), digits(4), range("0", "9999"), empty("-1"), req,
                    key(3, 3)),
                Str("VATER", "Vater", at(36), len(10)),
                Chr("KZAENDERBAR", "Änderbarkeit", at(46), values("J=Ja", "N=Nein")),
                Str("BEZEICHNUNG", "Bezeichnung", at(47), len(40)),
                Int("TEXTRNR", "TextRNr", at(87), len(2), store(7), digits(4), range("0", "9999"), empty("-1")),
                Int("TEXTLNR", "TextLNr", at(89), len(4), store(9), digits(9), range("0", "999999999"), empty("-1")),
                Int("TEXTSNR", "TextSNr", at(93), len(2), store(7), digits(4), range("0", "9999"), empty("-1")),
            },
        .spec = {.recordLength = 95,
                 .pageSize = 2048,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 32, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 22, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 2, .position = 33, .length = 2, .flags = 0x0103, .type = 14},
                         {.key = 3, .segment = 1, .position = 1, .length = 22, .flags = 0x0113, .type = 0},
                         {.key = 3, .segment = 2, .position = 35, .length = 2, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tkontfile::Tkontfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
