// TMAFIMsg "Filialsatz Mindest- und Auffuellbestaende": the message definition of "MAFI".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TMAFIMsg::Description()
{
    static const Definition d{
        .className = "TMAFIMsg",
        .caption = "Filialsatz Mindest- und Auffuellbestaende",
        .internalName = "MAFIMsg",
        .codes = "MAFI",
        .postingArea = "BU",
        .recordBuffer = 138,
        .items =
            {
                Int("FILIALE", "Filiale", at(0), len(2), store(7), digits(4), range("0", "9999"), empty("-1"), fixed,
                    req),
                Loop({.from = 1, .to = 34, .stride = 2}, Int("MIN_MEGR[{i}]", "Mindestmenge pro Größe (%d)", at(2),
                                                             len(2), store(7), digits(4), range("-9999", "9999"))),
                Loop({.from = 1, .to = 34, .stride = 2}, Int("AUF_MEGR[{i}]", "Auffuellmenge pro Größe (%d)", at(70),
                                                             len(2), store(7), digits(4), range("-9999", "9999"))),
            },
    };
    return d;
}

TMAFIMsg::TMAFIMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
