// TPkpfmsg "Protokollkopf": the message definition of "PKPF".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TPkpfmsg::Description()
{
    static const Definition d{
        .className = "TPkpfmsg",
        .caption = "Protokollkopf",
        .internalName = "Pkpfmsg",
        .codes = "PKPF",
        .postingArea = "BU",
        .recordBuffer = 33,
        .items =
            {
                Pair("PROTNUMMER", "Protokollnr.", at(0), len(13), store(1), exponent(9), dom("PROTNR"), req),
                Dat("DATUM", "Datum", at(13), len(8), store(1), days(-10000, 10000), req),
                Zeit("UHRZEIT", "Uhrzeit", at(21), len(6), store(1), timeForm(2), req),
                Str("PROGNAME", "Programm", at(27), len(4), minLen(1), req),
                Str("GV", "Geschäftsvorfall", at(31), len(2), minLen(1), req),
            },
    };
    return d;
}

TPkpfmsg::TPkpfmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
