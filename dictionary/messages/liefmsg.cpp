// Tliefmsg "Ändern Lieferant": the message definition of "LIEF".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tliefmsg::Description()
{
    static const Definition d{
        .className = "Tliefmsg",
        .caption = "Ändern Lieferant",
        .internalName = "liefmsg",
        .codes = "LIEF",
        .postingArea = "BU",
        .recordBuffer = 40,
        .items =
            {
                Int("LIEFNRALT", "Alte Lieferantennummer", at(0), len(7), store(1), digits(7), range("1", "9999999")),
                Int("LIEFNRNEU", "Neue Lieferantennummer", at(7), len(7), store(1), digits(7), range("1", "9999999")),
                Dat("DATUM", "Datum", at(14), len(4), store(9), days(-40000, 40000)),
                Zeit("ZEIT", nullptr, at(18), len(4), store(9), timeForm(2)),
                Int("CHANGEDSETS", "Zahl geänderte Sätze", at(22), len(2), store(7), digits(4), range("0", "9999")),
                Str("PROGNAME", "Programmname", at(24), len(8), minLen(1), dflt(" "), empty(" ")),
                Pair("USER", "Benutzer", at(32), len(8), store(11), exponent(7), dom("GEPNR")),
            },
    };
    return d;
}

Tliefmsg::Tliefmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
