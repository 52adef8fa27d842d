// Tbn01 "Binärdaten": the message definition of "BN01".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbn01::Description()
{
    static const Definition d{
        .className = "Tbn01",
        .caption = "Binärdaten",
        .internalName = "bn01",
        .codes = "BN01",
        .postingArea = "BU",
        .recordBuffer = 1014,
        .items =
            {
                Str("MASTERKENNUNG", "Masterkennung", at(0), len(4), req),
                Int("LAENGE", "Länge", at(4), len(2), store(7), digits(5), range("0", "32766"), req),
                Str("DATEN", "DATEN", at(6), len(1008), dom("FILLER")),
            },
    };
    return d;
}

Tbn01::Tbn01(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
