// TMAANMsg "Startsatz Mindest- und Auffuellbestaende": the message definition of "MAAN".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TMAANMsg::Description()
{
    static const Definition d{
        .className = "TMAANMsg",
        .caption = "Startsatz Mindest- und Auffuellbestaende",
        .internalName = "MAANMsg",
        .codes = "MAAN",
        .postingArea = "BU",
        .recordBuffer = 13,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), req),
                Int("STARTIND", "Startindex", at(9), len(2), store(7), digits(4), range("0", "9999")),
                Int("ENDIND", "Endindex", at(11), len(2), store(7), digits(4), range("0", "9999")),
            },
    };
    return d;
}

TMAANMsg::TMAANMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
