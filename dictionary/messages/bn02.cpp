// Tbn02 "Binärdaten": the message definition of "BN02".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbn02::Description()
{
    static const Definition d{
        .className = "Tbn02",
        .caption = "Binärdaten",
        .internalName = "bn02",
        .codes = "BN02",
        .postingArea = "BU",
        .recordBuffer = 2038,
        .items =
            {
                Str("MASTERKENNUNG", "Masterkennung", at(0), len(4), req),
                Int("LAENGE", "Länge", at(4), len(2), store(7), digits(5), range("0", "32766"), req),
                Str("DATEN", "DATEN", at(6), len(2032), dom("FILLER")),
            },
    };
    return d;
}

Tbn02::Tbn02(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
