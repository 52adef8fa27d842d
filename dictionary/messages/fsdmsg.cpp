// Tfsdmsg "Struktur zum Löschen eines Festsortimentes": the message definition of "FSDE".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tfsdmsg::Description()
{
    static const Definition d{
        .className = "Tfsdmsg",
        .caption = "Struktur zum Löschen eines Festsortimentes",
        .internalName = "fsdmsg",
        .codes = "FSDE",
        .postingArea = "BU",
        .recordBuffer = 8,
        .items =
            {
                Pair("NUMMER", "Festsortimentsnr.", at(0), len(8), store(11), exponent(9), dom("FSORTNUMMER"), fixed,
                     req),
            },
    };
    return d;
}

Tfsdmsg::Tfsdmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
