// Tbn32 "Binärdaten": the message definition of "BN32".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbn32::Description()
{
    static const Definition d{
        .className = "Tbn32",
        .caption = "Binärdaten",
        .internalName = "bn32",
        .codes = "BN32",
        .postingArea = "BU",
        .recordBuffer = 32758,
        .items =
            {
                Str("MASTERKENNUNG", "Masterkennung", at(0), len(4), req),
                Int("LAENGE", "Länge", at(4), len(2), store(7), digits(5), range("0", "32766"), req),
                Str("DATEN", "DATEN", at(6), len(32752), dom("FILLER")),
            },
    };
    return d;
}

Tbn32::Tbn32(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
