// Tnkmsg "Struktur zum Recovern der Nummerkreise": the message definition of "NUKR".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tnkmsg::Description()
{
    static const Definition d{
        .className = "Tnkmsg",
        .caption = "Struktur zum Recovern der Nummerkreise",
        .internalName = "nkmsg",
        .codes = "NUKR",
        .postingArea = "BU",
        .recordBuffer = 18,
        .items =
            {
                Chr("VORGANG", "Vorgang", at(0), values("A=Alloc", "F=Free", "N=Free All")),
                Int("RECHNER", "Rechner", at(1), len(2), store(7), digits(4), range("0", "9999")),
                Int("NUMLEN", "Länge Nummer", at(3), len(2), store(7), digits(4), range("0", "9999")),
                Str("KENNUNG1", "Kennung1", at(5), len(3)),
                Str("KENNUNG2", "Kennung2", at(8), len(6)),
                Int("NKNUMMER", "NkNummer", at(14), len(4), store(9), digits(9), range("0", "999999999")),
            },
    };
    return d;
}

Tnkmsg::Tnkmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
