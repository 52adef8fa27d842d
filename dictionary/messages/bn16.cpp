// Tbn16 "Binärdaten": the message definition of "BN16".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbn16::Description()
{
    static const Definition d{
        .className = "Tbn16",
        .caption = "Binärdaten",
        .internalName = "bn16",
        .codes = "BN16",
        .postingArea = "BU",
        .recordBuffer = 16374,
        .items =
            {
                Str("MASTERKENNUNG", "Masterkennung", at(0), len(4), req),
                Int("LAENGE", "Länge", at(4), len(2), store(7), digits(5), range("0", "32766"), req),
                Str("DATEN", "DATEN", at(6), len(16368), dom("FILLER")),
            },
    };
    return d;
}

Tbn16::Tbn16(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
