// TUkpfmsg "Übertragungsvorspannkopf": the message definition of "UKPF".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TUkpfmsg::Description()
{
    static const Definition d{
        .className = "TUkpfmsg",
        .caption = "Übertragungsvorspannkopf",
        .internalName = "Ukpfmsg",
        .codes = "UKPF",
        .postingArea = "BU",
        .recordBuffer = 47,
        .items =
            {
                Int("EMPFAENGER", "Empfänger", at(0), len(4), store(1), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), req),
                Int("SENDER", "Sender", at(4), len(4), store(1), digits(4), range("0", "9999"), dom("RECHNERNUMMER"),
                    req),
                Str("KUNDENNR", "Kundennummmer", at(8), len(7), display(Ziffern), minLen(7), req),
                Dat("DATUM", "Datum", at(15), len(8), store(1), days(-10000, 10000), req),
                Zeit("UHRZEIT", "Uhrzeit", at(23), len(6), store(1), timeForm(2), req),
                Str("PROGNAME", "Programm", at(29), len(4), minLen(1), req),
                Str("GV", "Geschäftsvorfall", at(33), len(2), minLen(1), req),
                Dat("VERSION.DATUM", "Datum", at(35), len(8), store(1), days(-10000, 10000), req),
                Int("VERSION.NR", "Hauptversion", at(43), len(2), store(1), digits(2), range("0", "99"), req),
                Int("VERSION.SUBNR", "Unterversion", at(45), len(2), store(1), digits(2), range("0", "99"), req),
            },
    };
    return d;
}

TUkpfmsg::TUkpfmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
