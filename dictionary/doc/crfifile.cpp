// Tcrfifile "CRFi": the record definition of "crfifile.bt" (data group Stahilf).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tcrfifile::Description()
{
    static const Definition d{
        .className = "Tcrfifile",
        .caption = "CRFi",
        .fileName = "crfifile.bt",
        .dataGroup = "Stahilf",
        .internalName = "crfifile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 334,
        .keyBuffer = 30,
        .items =
            {
                Str("PROGNAME", "Programmname", at(0), len(8), minLen(1), key(1, 1)),
                Str("FUNKTION", "Programmfunktion", at(8), len(8), minLen(1), key(1, 2)),
                Int("SECTION", "Reportsection", at(16), len(2), store(7), digits(2), range("0", "32767"), empty("-1"),
                    req, key(1, 3)),
                Str("SECTIONNAME", "Sectionname", at(18), len(8), minLen(1)),
                Str("FELDNAME", "Feldname", at(26), len(12), minLen(1), key(1, 4)),
                Str("BEZEICHNUNG", "Feldbezeichnung", at(38), len(20), minLen(1)),
                Str("BSPTEXT", "Beispieltext", at(58), len(20), minLen(1)),
                Str("HINT", "Hint", at(78), len(255), minLen(1)),
                Chr("FELDTYP", "Feldtyp", at(333),
                    values("D=Datenbankfeld", "F=Formelfeld", "M=Memofeld", "P=Parameterfeld", "A=Artikelbild",
                           "L=Logo", "J=Bild aus Datei", "U=Unterbericht", "B=Barcode", "T=Textfeld",
                           "V=Textfeld (bedingt)"),
                    empty("#"), req),
            },
        .spec = {.recordLength = 334,
                 .pageSize = 1024,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 17, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 27, .length = 12, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tcrfifile::Tcrfifile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
