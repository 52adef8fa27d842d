// Tsbfile "Saisonbezeichnung": the record definition of "sbfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/sizes/sizes.h"

using namespace dictionary;

const Definition &Tsbfile::Description()
{
    static const Definition d{
        .className = "Tsbfile",
        .caption = "Saisonbezeichnung",
        .fileName = "sbfile.bt",
        .dataGroup = "STADATA",
        .internalName = "sbfile",
        .codes = "SBEZ",
        .postingArea = "BU",
        .recordBuffer = 55,
        .keyBuffer = 3,
        .items =
            {
                Str("DATKZ", "Saisonabkürzung", 0, 3, 1, 1, 3).dom("SAISONKUERZEL").req().key(1, 1),
                Chr("AKTIVKZ", "Aktiv/Passiv", 3, {"a=aktiv", "p=passiv"}).val("a", " ").req(),
                Chr("AENKZ", "Änderungskennzeichen", 4, {"1=Ja", "0=Nein"}).val("1", " ").req(),
                Str("BEZ", "Saisonbezeichnung", 5, 50, 1, 2, 50).req(),
            },
        .spec = {55,
                 1024,
                 0x0000,
                 1,
                 {
                     // key, segment, position, length, flags, type
                     {1, 1, 1, 3, 0x0502, 0},
                 }},
        .links = {},
    };
    return d;
}

Tsbfile::Tsbfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
