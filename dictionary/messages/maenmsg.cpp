// TMAENMsg "Endesatz Mindest- und Auffuellbestaende": the message definition of "MAEN".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TMAENMsg::Description()
{
    static const Definition d{
        .className = "TMAENMsg",
        .caption = "Endesatz Mindest- und Auffuellbestaende",
        .internalName = "MAENMsg",
        .codes = "MAEN",
        .postingArea = "BU",
        .recordBuffer = 11,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), req),
                Int("SATZANZ", "SatzAnz", at(9), len(2), store(7), digits(4), range("0", "9999")),
            },
    };
    return d;
}

TMAENMsg::TMAENMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
