// TNull "Lehre Nachricht": the message definition of "NULL".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TNull::Description()
{
    static const Definition d{
        .className = "TNull",
        .caption = "Lehre Nachricht",
        .internalName = "Null",
        .codes = "NULL",
        .postingArea = "BU",
        .recordBuffer = 0,
        .items = {},
    };
    return d;
}

TNull::TNull(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
