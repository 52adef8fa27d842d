// Tastafile "Statistik Artikellöschen": the record definition of "astafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tastafile::Description()
{
    static const Definition d{
        .className = "Tastafile",
        .caption = "Statistik Artikellöschen",
        .fileName = "astafile.bt",
        .dataGroup = "STADATA",
        .internalName = "astafile",
        .codes = "ASTA",
        .postingArea = "BU",
        .recordBuffer = 56,
        .keyBuffer = 10,
        .items =
            {
                Pair("PROTNR", "Protokollnummer", at(0), len(8), store(12), exponent(9), dom("PROTNR"), req, key(1, 1)),
                Int("SUBPROTNR", "Sub-Protokollnummer", at(8), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), key(1, 2)),
                Str("ARTNR", "Artikelnummer", at(10), len(9), minLen(9), dflt(" "), empty(" "), fixed, req, key(2, 1)),
                Dat("DATUM", "Löschdatum", at(19), len(4), store(9), days(-40000, 40000)),
                Zeit("ZEIT", nullptr, at(23), len(4), store(9), timeForm(2)),
                Int("DELETEDSETS", "Zahl gelöschte Sätze", at(27), len(2), store(7), digits(4), range("0", "9999")),
                Chr("DELETEINFO", "Lösch-Information", at(29),
                    values("I=Löschen Einzelartikel (Artdel)", "G=Löschen Gruppe (Artdel)",
                           "S=Suche defekte Artikel (Artdel)", "W=Löschen WE/DI (Artv)",
                           "A=Umbenennen Artikel (Artumb)", "Z=Zusammenführen Artikel (Artumb)",
                           "L=Lieferanten ändern"),
                    dflt("I")),
                Str("NEUEARTNR", "umbenannte Artikelnummer", at(30), len(9), minLen(9), dflt(" "), empty(" "),
                    key(3, 1)),
                Str("PROGNAME", "Programmname", at(39), len(8), minLen(1), dflt(" "), empty(" ")),
                Pair("USER", "Benutzer", at(47), len(8), store(11), exponent(7), dom("GEPNR")),
                Str("DBCONVFILLER", "DBCONVFILLER", at(55), len(1), dom("FILLER")),
            },
        .spec = {.recordLength = 56,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 10, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 11, .length = 9, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 31, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tastafile::Tastafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
