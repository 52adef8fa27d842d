// TSRepMsg "Struktur zum Ausführen eines Skripts": the message definition of "SREX".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TSRepMsg::Description()
{
    static const Definition d{
        .className = "TSRepMsg",
        .caption = "Struktur zum Ausführen eines Skripts",
        .internalName = "SRepMsg",
        .codes = "SREX",
        .postingArea = "BU",
        .recordBuffer = 16,
        .items =
            {
                Str("NAME", "Name", at(0), len(16), minLen(1), req),
            },
    };
    return d;
}

TSRepMsg::TSRepMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
