// Tbn04 "Binärdaten": the message definition of "BN04".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbn04::Description()
{
    static const Definition d{
        .className = "Tbn04",
        .caption = "Binärdaten",
        .internalName = "bn04",
        .codes = "BN04",
        .postingArea = "BU",
        .recordBuffer = 4086,
        .items =
            {
                Str("MASTERKENNUNG", "Masterkennung", at(0), len(4), req),
                Int("LAENGE", "Länge", at(4), len(2), store(7), digits(5), range("0", "32766"), req),
                Str("DATEN", "DATEN", at(6), len(4080), dom("FILLER")),
            },
    };
    return d;
}

Tbn04::Tbn04(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
