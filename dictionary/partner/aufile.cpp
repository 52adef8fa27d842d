// Taufile "Artikelumsatzdatei": the record definition of "aufile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Taufile::Description()
{
    static const Definition d{
        .className = "Taufile",
        .caption = "Artikelumsatzdatei",
        .fileName = "aufile.bt",
        .dataGroup = "STADATA",
        .internalName = "aufile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 393,
        .keyBuffer = 13,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1)),
                Int("FILIALE", "Filiale", at(9), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 2)),
                Int("LFDNR", "Laufende Nummer", at(11), len(2), store(8), digits(5), range("0", "99999"), fixed,
                    key(1, 3)),
                Holder("TUmsatzRecord", {.from = 0, .to = 19, .stride = 19},
                       {
                           Dat("UMSATZRECORD[{i}].VKTAG", "Verkaufsdatum%d", at(13), len(4), store(9),
                               days(-100000, 100000)),
                           Zeit("UMSATZRECORD[{i}].VKZEIT", "Verkaufszeit%d", at(17), len(4), store(9), timeForm(2)),
                           Int("UMSATZRECORD[{i}].GROESSENIDX", "GroessenIndex%d", at(21), len(2), store(7), digits(2),
                               range("1", "99")),
                           Flt("UMSATZRECORD[{i}].ISTVK", "Ist-Vk ( mit Komma)%d", at(23), len(4), store(9), digits(10),
                               decimals(2), range("-9999999.99", "9999999.99")),
                           Int("UMSATZRECORD[{i}].MENGE", "Menge%d", at(27), len(2), store(7), digits(4),
                               range("-9999", "9999")),
                           Chr("UMSATZRECORD[{i}].VERK_KZ", "Verkaufs-Kennzeichen%d", at(29)),
                           Int("UMSATZRECORD[{i}].REDGRUND", "RedGrund%d", at(30), len(2), store(7), digits(4),
                               range("0", "9999")),
                       }),
            },
        .spec = {.recordLength = 393,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 13, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"ArtNr"}, .parent = "Taafile", .parentKey = 1},
            },
    };
    return d;
}

Taufile::Taufile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
