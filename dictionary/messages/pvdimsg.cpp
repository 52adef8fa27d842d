// TPVDIMsg "Struktur zum Löschen alter PV-Daten": the message definition of "PVDI".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TPVDIMsg::Description()
{
    static const Definition d{
        .className = "TPVDIMsg",
        .caption = "Struktur zum Löschen alter PV-Daten",
        .internalName = "PVDIMsg",
        .codes = "PVDI",
        .postingArea = "BU",
        .recordBuffer = 12,
        .items =
            {
                Int("MONTHS", "Monate", at(0), len(4), store(9), digits(4), range("0", "255")),
                Int("DECADES", "Dekaden", at(4), len(4), store(9), digits(4), range("0", "255")),
                Dat("DATUM", "Bezugsdatum", at(8), len(4), store(9), days(-40000, 40000), req),
            },
    };
    return d;
}

TPVDIMsg::TPVDIMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
