// Tbn08 "Binärdaten": the message definition of "BN08".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbn08::Description()
{
    static const Definition d{
        .className = "Tbn08",
        .caption = "Binärdaten",
        .internalName = "bn08",
        .codes = "BN08",
        .postingArea = "BU",
        .recordBuffer = 8182,
        .items =
            {
                Str("MASTERKENNUNG", "Masterkennung", at(0), len(4), req),
                Int("LAENGE", "Länge", at(4), len(2), store(7), digits(5), range("0", "32766"), req),
                Str("DATEN", "DATEN", at(6), len(8176), dom("FILLER")),
            },
    };
    return d;
}

Tbn08::Tbn08(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
