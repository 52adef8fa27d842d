// TUvspmsg "Übertragungsvorspann": the message definition of "UVSP".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TUvspmsg::Description()
{
    static const Definition d{
        .className = "TUvspmsg",
        .caption = "Übertragungsvorspann",
        .internalName = "Uvspmsg",
        .codes = "UVSP",
        .postingArea = "BU",
        .recordBuffer = 17,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(4), store(1), digits(4), range("0", "9999"), dom("RECHNERNUMMER"),
                    req),
                Int("VRECHNER", "Von-Rechner", at(4), len(4), store(1), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), req),
                Int("PROTNR", "Von-Protnr.", at(8), len(9), store(1), digits(9), range("1", "999999999")),
            },
    };
    return d;
}

TUvspmsg::TUvspmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
