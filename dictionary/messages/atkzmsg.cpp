// Tatkzmsg "Auftrag-Erteilt-Recovery": the message definition of "ATKZ".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tatkzmsg::Description()
{
    static const Definition d{
        .className = "Tatkzmsg",
        .caption = "Auftrag-Erteilt-Recovery",
        .internalName = "atkzmsg",
        .codes = "ATKZ",
        .postingArea = "BU",
        .recordBuffer = 24,
        .items =
            {
                Pair("PROTNR", "Protokollnr.", at(0), len(13), store(1), exponent(9), dom("PROTNR"), req),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(13), len(4), store(1), digits(4), range("0", "9999"),
                    empty("-1"), dom("SUBPROTNR"), req),
                Int("FILIALE", "Filiale", at(17), len(4), store(3), digits(4), range("0", "9999"), empty("-1"), req),
                Str("VORGANG", "Vorgang", at(21), len(2), display(Uppercase), minLen(2), dflt("  "), empty(" "), req),
                Chr("AUFTRAGERTEILT", "Auftrag erteilt", at(23), values(" ", "J=Ja", "N=Nein")),
            },
    };
    return d;
}

Tatkzmsg::Tatkzmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
