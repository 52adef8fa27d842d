// Tvolomsg "Struktur zum Löschen eines Vorgangs": the message definition of "VOLO".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tvolomsg::Description()
{
    static const Definition d{
        .className = "Tvolomsg",
        .caption = "Struktur zum Löschen eines Vorgangs",
        .internalName = "volomsg",
        .codes = "VOLO",
        .postingArea = "BU",
        .recordBuffer = 50,
        .items =
            {
                Str("VORGANG", "Vorgang", at(0), len(2), minLen(2), dflt("  "), empty("  "), fixed, req),
                Pair("PROTNR", "Protokollnr.", at(2), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(15), len(4), store(1), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, req),
                Str("ARTNR", "Artikelnummer", at(19), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req),
                Dat("DATUM", "Datum", at(28), len(8), store(1), days(-10000, 10000), fixed, req),
                Chr("BELIEFERUNGSCH", "Filialweise buchen?", at(36),
                    values(" =Leer", "U=UntBelieferung", "F=FilBelieferung"), fixed),
                Int("FILIALE", "Filiale", at(37), len(2), store(7), digits(4), range("1", "9999"), fixed),
                Pair("USERGEPNR", "Geschäftspartnernr.", at(39), len(11), store(1), exponent(7), dom("GEPNR"), fixed),
            },
    };
    return d;
}

Tvolomsg::Tvolomsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
