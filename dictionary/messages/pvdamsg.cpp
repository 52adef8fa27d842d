// TPVDAMsg "Struktur zum Löschen von PV-Gruppen": the message definition of "PVDA".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TPVDAMsg::Description()
{
    static const Definition d{
        .className = "TPVDAMsg",
        .caption = "Struktur zum Löschen von PV-Gruppen",
        .internalName = "PVDAMsg",
        .codes = "PVDA",
        .postingArea = "BU",
        .recordBuffer = 6,
        .items =
            {
                Int("ARTINDEX", "Artikel-Index", at(0), len(4), store(9), digits(4), range("0", "2147483647"), req),
                Int("GRUPPENNR", "Gruppennummer", at(4), len(2), store(7), digits(2), range("0", "32767"), req),
            },
    };
    return d;
}

TPVDAMsg::TPVDAMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
