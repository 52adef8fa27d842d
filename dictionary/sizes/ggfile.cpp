// Tggfile "Größengang": the record definition of "ggfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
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
                Str("GG", "Größengang", 0, 3, 1, 3, 3).dom("GGGROESSENGANG").fixed().req().key(1, 1),
                Loop(1, 20, 3, Str("UMR_GG[{i}]", "Umrechnungs-Größengang %d", 3, 3, 1, 3, 3)),
                Loop(1, 20, 2,
                     Int("UMR_TIND_VON[{i}]", "Umrechnungs-Tabellenindex von %d", 63, 2, 1, 2)
                         .range("0", "70")
                         .val("0", "0")),
                Loop(1, 20, 2,
                     Int("UMR_TIND_BIS[{i}]", "Umrechnungs-Tabellenindex bis %d", 103, 2, 1, 2)
                         .range("0", "70")
                         .val("0", "0")),
                Str("TEXT", "Text", 143, 20, 1, 3, 20),
                Holder("TData", 1, 70, 14,
                       {
                           Str("DATA[{i}].GROE_K", "Größen-Kurzbezeichnung %d", 163, 3, 1, 0, 3),
                           Str("DATA[{i}].GROE_L", "Größen-Langbezeichnung %d", 166, 7, 1, 0, 7),
                           Int("DATA[{i}].GROE_E", "Größenbezeichnung numerisch %d", 173, 2, 13, 3)
                               .range("0", "999")
                               .val("0", "0"),
                           Int("DATA[{i}].TIND", "Tabellenindex %d", 175, 2, 1, 2).range("0", "99").val("0", "0"),
                       }),
            },
        .spec = {1143,
                 2560,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 3, 0x0100, 0},
                 }},
        .links = {},
    };
    return d;
}

Tggfile::Tggfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
