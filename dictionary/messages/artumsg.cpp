// Tartumsg "Artikel umbenennen": the message definition of "ARTU".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tartumsg::Description()
{
    static const Definition d{
        .className = "Tartumsg",
        .caption = "Artikel umbenennen",
        .internalName = "artumsg",
        .codes = "ARTU",
        .postingArea = "BU",
        .recordBuffer = 47,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), minLen(9), dflt(" "), empty(" "), fixed, req),
                Dat("DATUM", "Datum", at(9), len(4), store(9), days(-40000, 40000)),
                Zeit("ZEIT", nullptr, at(13), len(4), store(9), timeForm(2)),
                Int("DELETEDSETS", "Zahl gelöschte Sätze", at(17), len(2), store(7), digits(4), range("0", "9999")),
                Chr("DELETEINFO", "Information", at(19),
                    values("A=Umbenennen Artikel (Artdel)", "Z=Zusammenführen Artikel (Artdel)")),
                Str("NEUEARTNR", "umbenannte Artikelnummer", at(20), len(9), minLen(9), dflt(" "), empty(" ")),
                Chr("KZETI", "KZEti", at(29), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Str("PROGNAME", "Programmname", at(30), len(8), minLen(1), dflt(" "), empty(" ")),
                Pair("USER", "Benutzer", at(38), len(8), store(11), exponent(7), dom("GEPNR")),
                Chr("WRITESTATISTIK", "Statistik schreiben", at(46), values("J=Ja", "N=Nein"), dflt("J")),
            },
    };
    return d;
}

Tartumsg::Tartumsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
