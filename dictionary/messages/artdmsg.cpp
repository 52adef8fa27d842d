// Tartdmsg "Artikellöschen": the message definition of "ARTD".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tartdmsg::Description()
{
    static const Definition d{
        .className = "Tartdmsg",
        .caption = "Artikellöschen",
        .internalName = "artdmsg",
        .codes = "ARTD",
        .postingArea = "BU",
        .recordBuffer = 46,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), minLen(9), dflt(" "), empty(" "), fixed, req),
                Dat("DATUM", "Löschdatum", at(9), len(4), store(9), days(-40000, 40000)),
                Zeit("ZEIT", nullptr, at(13), len(4), store(9), timeForm(2)),
                Int("DELETEDSETS", "Zahl gelöschte Sätze", at(17), len(2), store(7), digits(4), range("0", "9999")),
                Chr("DELETEINFO", "Lösch-Information", at(19),
                    values("I=Löschen Einzelartikel (Artdel)", "G=Löschen Gruppe (Artdel)",
                           "S=Suche defekte Artikel (Artdel)", "W=Löschen WE/DI (Artv)",
                           "A=Umbenennen Artikel (Artdel)", "Z=Zusammenführen Artikel (Artdel)"),
                    dflt("I")),
                Str("NEUEARTNR", "umbenannte Artikelnummer", at(20), len(9), minLen(9), dflt(" "), empty(" ")),
                Str("PROGNAME", "Programmname", at(29), len(8), minLen(1), dflt(" "), empty(" ")),
                Pair("USER", "Benutzer", at(37), len(8), store(11), exponent(7), dom("GEPNR")),
                Chr("WRITESTATISTIK", "Statistik schreiben", at(45), values("J=Ja", "N=Nein"), dflt("J")),
            },
    };
    return d;
}

Tartdmsg::Tartdmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
