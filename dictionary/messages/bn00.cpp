// Tbn00 "Binärdaten": the message definition of "BN00".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbn00::Description()
{
    static const Definition d{
        .className = "Tbn00",
        .caption = "Binärdaten",
        .internalName = "bn00",
        .codes = "BN00",
        .postingArea = "BU",
        .recordBuffer = 4,
        .items =
            {
                Str("MASTERKENNUNG", "Masterkennung", at(0), len(4), req),
            },
    };
    return d;
}

Tbn00::Tbn00(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
