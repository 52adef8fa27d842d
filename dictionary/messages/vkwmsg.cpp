// Tvkwmsg "Struktur für Änderung VK-Währung": the message definition of "VKWN".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tvkwmsg::Description()
{
    static const Definition d{
        .className = "Tvkwmsg",
        .caption = "Struktur für Änderung VK-Währung",
        .internalName = "vkwmsg",
        .codes = "VKWN",
        .postingArea = "BU",
        .recordBuffer = 12,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req),
                Str("VKWAEHRUNG", "VK-Währung", at(9), len(3), minLen(1), dflt(" "), empty(" "), req),
            },
    };
    return d;
}

Tvkwmsg::Tvkwmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
