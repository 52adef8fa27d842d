// TLdfile "Land": the record definition of "Ldfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/reference/reference.h"

using namespace dictionary;

const Definition &TLdfile::Description()
{
    static const Definition d{
        .className = "TLdfile",
        .caption = "Land",
        .fileName = "Ldfile.bt",
        .dataGroup = "STADATA",
        .internalName = "Ldfile",
        .codes = "LAND",
        .postingArea = "BU",
        .recordBuffer = 35,
        .keyBuffer = 3,
        .items =
            {
                Str("KUERZEL", "Kürzel", 0, 3, 1, 1, 3).dom("LAENDERKUERZEL").req().key(1, 1),
                Str("NAME", "Name", 3, 19, 1, 1, 19),
                Int("NR", "Nummer", 22, 3, 1, 3).range("1", "999").val("0", "0"),
                Str("ABK", "Abkürzung", 25, 7, 1, 0, 7),
                Chr("EG", "EU-Mitglied", 32, {"J=Ja", "N=Nein"}).val("N", " ").req(),
                Chr("EWU", "Euro-Mitglied", 33, {"J=Ja", "N=Nein"}).val("N", " ").req(),
                Int("PLZLEN", "Stelligkeit der Postleitzahl", 34, 1, 1, 1).range("1", "6").val("6", "0").req(),
            },
        .spec = {35,
                 512,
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

TLdfile::TLdfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
