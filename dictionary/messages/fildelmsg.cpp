// Tfildelmsg "Filiale Löschen": the message definition of "FILD".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tfildelmsg::Description()
{
    static const Definition d{
        .className = "Tfildelmsg",
        .caption = "Filiale Löschen",
        .internalName = "fildelmsg",
        .codes = "FILD",
        .postingArea = "BU",
        .recordBuffer = 34,
        .items =
            {
                Int("FILIALE", "Filiale", at(0), len(4), store(3), digits(4), range("0", "9999"), empty("-1"), fixed,
                    req),
                Int("FILIALENEU", "Neue Filiale", at(4), len(4), store(3), digits(4), range("0", "9999"), empty("-1"),
                    fixed, req),
                Dat("DATUM", "Datum", at(8), len(4), store(9), days(-40000, 40000)),
                Zeit("ZEIT", nullptr, at(12), len(4), store(9), timeForm(2)),
                Chr("INFO", "Information", at(16), values("L=Löschen", "U=Umbenennen"), dflt("L")),
                Str("PROGNAME", "Programmname", at(17), len(8), minLen(1), dflt(" "), empty(" ")),
                Pair("USER", "Benutzer", at(25), len(8), store(11), exponent(7), dom("GEPNR")),
                Chr("WRITESTATISTIK", "Statistik schreiben", at(33), values("J=Ja", "N=Nein"), dflt("J")),
            },
    };
    return d;
}

Tfildelmsg::Tfildelmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
