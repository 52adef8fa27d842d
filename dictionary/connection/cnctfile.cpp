// Tcnctfile "Verbindung": the record definition of "cnctfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/connection/connection.h"

using namespace dictionary;

const Definition &Tcnctfile::Description()
{
    static const Definition d{
        .className = "Tcnctfile",
        .caption = "Verbindung",
        .fileName = "cnctfile.bt",
        .dataGroup = "STADATA",
        .internalName = "cnctfile",
        .codes = "CNCT",
        .postingArea = "BU",
        .recordBuffer = 1026,
        .keyBuffer = 13,
        .items =
            {
                Int("RECHNER", "Rechner", 0, 4, 1, 4)
                    .range("0", "9999")
                    .val("0", "0")
                    .dom("RECHNERNUMMER")
                    .req()
                    .key(1, 1),
                Str("TYP", "Typ der Verbindung", 4, 8, 1, 1, 8).req().key(1, 2),
                Chr("FLAG", "Flag", 12, {"A=Adresse", "P=Parameter"}).val(" ", " ").req().key(1, 3),
                Chr("AKTIV", "Aktiv", 13, {"J=Ja", "N=Nein"}).val("J", " "),
                Str("PARAM", "Parameter", 14, 1012, 1, 0, 1012),
            },
        .spec = {120,
                 4096,
                 0x0007,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 13, 0x0100, 0},
                 }},
        .links = {},
    };
    return d;
}

Tcnctfile::Tcnctfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
