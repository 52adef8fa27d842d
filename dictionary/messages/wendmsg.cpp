// Twendmsg "Struktur für WE/DI/AE-Ende": the message definition of "WEND".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Twendmsg::Description()
{
    static const Definition d{
        .className = "Twendmsg",
        .caption = "Struktur für WE/DI/AE-Ende",
        .internalName = "wendmsg",
        .codes = "WEND",
        .postingArea = "BU",
        .recordBuffer = 11,
        .items =
            {
                Int("SATZANZ", "Satz-Anzahl", at(0), len(2), store(8), digits(4), range("0", "9999")),
                Int("ARTNU", "Artikelnummer", at(2), len(9), store(1), digits(9), range("0", "999999999"),
                    dom("ARTIKELNUMMER9"), req),
            },
    };
    return d;
}

Twendmsg::Twendmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
