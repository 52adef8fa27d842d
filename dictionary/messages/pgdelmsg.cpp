// Tpgdelmsg "Plangruppe löschen": the message definition of "PGDE".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tpgdelmsg::Description()
{
    static const Definition d{
        .className = "Tpgdelmsg",
        .caption = "Plangruppe löschen",
        .internalName = "pgdelmsg",
        .codes = "PGDE",
        .postingArea = "BU",
        .recordBuffer = 8,
        .items =
            {
                Int("PGIDRNR", "PG-Ident-RNr", at(0), len(4), store(9), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER")),
                Int("PGIDLNR", "PG-Ident-LNr", at(4), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9")),
            },
    };
    return d;
}

Tpgdelmsg::Tpgdelmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
