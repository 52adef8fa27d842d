// Tgvmsg "Message Größenverteilungsdaten": the message definition of "GVMG".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tgvmsg::Description()
{
    static const Definition d{
        .className = "Tgvmsg",
        .caption = "Message Größenverteilungsdaten",
        .internalName = "gvmsg",
        .codes = "GVMG",
        .postingArea = "BU",
        .recordBuffer = 9,
        .items =
            {
                Str("NAME", "Name", at(0), len(8), req),
                Chr("VORGANG", "Vorgang", at(8), values("E=Erzeugung", "L=Loeschen")),
            },
    };
    return d;
}

Tgvmsg::Tgvmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
