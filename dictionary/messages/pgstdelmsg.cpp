// Tpgstdelmsg "Plangruppensteuersatz löschen": the message definition of "PGSD".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tpgstdelmsg::Description()
{
    static const Definition d{
        .className = "Tpgstdelmsg",
        .caption = "Plangruppensteuersatz löschen",
        .internalName = "pgstdelmsg",
        .codes = "PGSD",
        .postingArea = "BU",
        .recordBuffer = 12,
        .items =
            {
                Int("PGSTIDRNR", "PGST-Ident-RNr", at(0), len(4), store(9), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER")),
                Int("PGSTIDLNR", "PGST-Ident-LNr", at(4), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9")),
                Int("PGSTLFDNR", "PGST-Ident-LNr", at(8), len(4), store(9), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9")),
            },
    };
    return d;
}

Tpgstdelmsg::Tpgstdelmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
