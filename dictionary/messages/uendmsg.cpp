// TUendmsg "Übertragungsvorspannende": the message definition of "UEND".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TUendmsg::Description()
{
    static const Definition d{
        .className = "TUendmsg",
        .caption = "Übertragungsvorspannende",
        .internalName = "Uendmsg",
        .codes = "UEND",
        .postingArea = "BU",
        .recordBuffer = 14,
        .items =
            {
                Int("ANZAHL", "Anzahl", at(0), len(5), store(1), digits(5), range("1", "99999"), req),
                Int("LAENGE", "Laenge", at(5), len(9), store(1), digits(9), range("1", "999999999"), req),
            },
    };
    return d;
}

TUendmsg::TUendmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
