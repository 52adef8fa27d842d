// Tnsofile "Nachsortierung": the record definition of "nsofile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &Tnsofile::Description()
{
    static const Definition d{
        .className = "Tnsofile",
        .caption = "Nachsortierung",
        .fileName = "nsofile.bt",
        .dataGroup = "STADATA",
        .internalName = "nsofile",
        .codes = "NASO",
        .postingArea = "BU",
        .recordBuffer = 17,
        .keyBuffer = 15,
        .items =
            {
                Str("ARTNR", "Artikelnummer", 0, 9, 2, 9, 9)
                    .val("", "000000000")
                    .dom("ARTNU_STRING9")
                    .fixed()
                    .req()
                    .key(1, 1),
                Int("FILIALE", "Filiale", 9, 4, 1, 4)
                    .range("1", "9999")
                    .val("0", "0")
                    .dom("FILIALENDOMAIN")
                    .fixed()
                    .req()
                    .key(1, 2),
                Int("IND", "Index", 13, 2, 1, 2).range("1", "99").val("0", "0").dom("NSOINDEX").fixed().req().key(1, 3),
                Int("MENGE", "Menge", 15, 2, 7, 4).range("0", "9999").val("0", "-1").req(),
            },
        .spec = {17,
                 512,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 15, 0x0100, 0},
                 }},
        .links = {},
    };
    return d;
}

Tnsofile::Tnsofile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
