// Tagrsmsg "Struktur zum Recovern der Artikelgruppen-Stämme": the message definition of "AGRS".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tagrsmsg::Description()
{
    static const Definition d{
        .className = "Tagrsmsg",
        .caption = "Struktur zum Recovern der Artikelgruppen-Stämme",
        .internalName = "agrsmsg",
        .codes = "AGRS",
        .postingArea = "BU",
        .recordBuffer = 96,
        .items =
            {
                Str("NAME", "Name", at(0), len(16), display(Uppercase), minLen(1), dflt(" "), empty(" "), fixed, req),
                Str("BESCHREIBUNG", "Beschreibung", at(16), len(80), dflt(" "), empty(" ")),
            },
    };
    return d;
}

Tagrsmsg::Tagrsmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
