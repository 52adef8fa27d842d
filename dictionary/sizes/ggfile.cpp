// Tggfile "Größengang": the record definition of "ggfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sizes.json; change the table, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &Tggfile::Description()
{
    static const Definition d{
        .className = "Tggfile",
        .caption = "Größengang",
        .fileName = "ggfile.bt",
        .dataGroup = "STADATA",
        .internalName = "ggfile",
        .codes = "GRGA",
        .postingArea = "BU",
        .recordBuffer = 1143,
        .keyBuffer = 3,
        .items =
            {
                Str("GG", "Größengang", at(0), len(3), minLen(3), dom("GGGROESSENGANG"), fixed, req, key(1, 1)),
                Loop({.from = 1, .to = 20, .stride = 3},
                     Str("UMR_GG[{i}]", "Umrechnungs-Größengang %d", at(3), len(3), minLen(3))),
                Loop({.from = 1, .to = 20, .stride = 2}, Int("UMR_TIND_VON[{i}]", "Umrechnungs-Tabellenindex von %d",
                                                             at(63), len(2), store(1), digits(2), range("0", "70"))),
                Loop({.from = 1, .to = 20, .stride = 2}, Int("UMR_TIND_BIS[{i}]", "Umrechnungs-Tabellenindex bis %d",
                                                             at(103), len(2), store(1), digits(2), range("0", "70"))),
                Str("TEXT", "Text", at(143), len(20), minLen(3)),
                Holder("TData", {.from = 1, .to = 70, .stride = 14},
                       {
                           Str("DATA[{i}].GROE_K", "Größen-Kurzbezeichnung %d", at(163), len(3)),
                           Str("DATA[{i}].GROE_L", "Größen-Langbezeichnung %d", at(166), len(7)),
                           Int("DATA[{i}].GROE_E", "Größenbezeichnung numerisch %d", at(173), len(2), store(13),
                               digits(3), range("0", "999")),
                           Int("DATA[{i}].TIND", "Tabellenindex %d", at(175), len(2), store(1), digits(2),
                               range("0", "99")),
                       }),
            },
        .spec = {.recordLength = 1143,
                 .pageSize = 2560,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tggfile::Tggfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
