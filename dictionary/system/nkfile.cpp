// Tnkfile "Nummernkreis": the record definition of "nkfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tnkfile::Description()
{
    static const Definition d{
        .className = "Tnkfile",
        .caption = "Nummernkreis",
        .fileName = "nkfile.bt",
        .dataGroup = "STADATA",
        .internalName = "nkfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 20,
        .keyBuffer = 20,
        .items =
            {
                Int("RECHNERNR", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1)),
                Str("AKENNUNG", "Allgemeine Kennung des Nummernkreises", at(2), len(3), dflt(" "), empty(" "),
                    key(1, 2)),
                Str("BKENNUNG", "Besondere Kennung des Nummernkreises", at(5), len(6), dflt(" "), empty(" "),
                    key(1, 3)),
                Int("VONNR", "Nummernsektor belegt von Nummer", at(11), len(4), store(10), digits(9),
                    range("1", "999999999"), key(1, 4)),
                Int("BISNR", "Nummernsektor belegt bis Nummer", at(15), len(4), store(10), digits(9),
                    range("1", "999999999"), key(1, 5)),
                Chr("SKZ", "Satzstatus", at(19), values("N=Normal", "G=Satz gesperrt"), key(1, 6)),
            },
        .spec = {.recordLength = 20,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 20, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tnkfile::Tnkfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
