// Tsbfile "Saisonbezeichnung": the record definition of "sbfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sizes.json; change the table, not this file.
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
                Str("DATKZ", "Saisonabkürzung", at(0), len(3), minLen(1), dom("SAISONKUERZEL"), req, key(1, 1)),
                Chr("AKTIVKZ", "Aktiv/Passiv", at(3), values("a=aktiv", "p=passiv"), dflt("a"), req),
                Chr("AENKZ", "Änderungskennzeichen", at(4), values("1=Ja", "0=Nein"), dflt("1"), req),
                Str("BEZ", "Saisonbezeichnung", at(5), len(50), minLen(2), req),
            },
        .spec = {.recordLength = 55,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0502, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsbfile::Tsbfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
