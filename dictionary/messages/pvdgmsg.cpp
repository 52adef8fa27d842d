// TPVDGMsg "Struktur zum Löschen von PV-Gruppen": the message definition of "PVDG".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TPVDGMsg::Description()
{
    static const Definition d{
        .className = "TPVDGMsg",
        .caption = "Struktur zum Löschen von PV-Gruppen",
        .internalName = "PVDGMsg",
        .codes = "PVDG",
        .postingArea = "BU",
        .recordBuffer = 2,
        .items =
            {
                Int("GRUPPENNR", "Gruppennummer", at(0), len(2), store(7), digits(2), range("0", "32767"), req),
            },
    };
    return d;
}

TPVDGMsg::TPVDGMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
