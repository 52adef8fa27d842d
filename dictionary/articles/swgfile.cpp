// TSWGFile "Artikel-SWG": the record definition of "SWGFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &TSWGFile::Description()
{
    static const Definition d{
        .className = "TSWGFile",
        .caption = "Artikel-SWG",
        .fileName = "SWGFile.bt",
        .dataGroup = "STADATA",
        .internalName = "SWGFile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 24,
        .keyBuffer = 9,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1)),
                Chr("SWG", "SWG-Kennzeichen", at(9), values("S=Sommer", "W=Winter", "G=Gesamt", " =leer")),
                Str("ALTERSSAISONTYP", "Alterssaisontyp", at(10), len(3), minLen(1), dom("SAISONKUERZEL")),
                Int("ALTERSSAISONJAHR", "Alterssaisonjahr", at(13), len(4), store(1), digits(4), range("1", "9999")),
                Str("ERSTSAISONTYP", "Erstsaisontyp", at(17), len(3), minLen(1), dom("SAISONKUERZEL")),
                Int("ERSTSAISONJAHR", "Erstsaisonjahr", at(20), len(4), store(1), digits(4), range("1", "9999")),
            },
        .spec = {.recordLength = 24,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TSWGFile::TSWGFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
