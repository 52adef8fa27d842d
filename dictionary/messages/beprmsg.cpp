// Tbeprmsg "BELI: Scharfmachen Reduzierung": the message definition of "BEPR".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbeprmsg::Description()
{
    static const Definition d{
        .className = "Tbeprmsg",
        .caption = "BELI: Scharfmachen Reduzierung",
        .internalName = "beprmsg",
        .codes = "BEPR",
        .postingArea = "",
        .recordBuffer = 36,
        .items =
            {
                Str("VORGANG", "Vorgang", at(0), len(2), display(Uppercase), minLen(2), req),
                Dat("DATUM", "Datum", at(2), len(8), store(1), days(-40000, 400000), req),
                Str("ARTNR", "Artikelnummer", at(10), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req),
                Pair("PROTNR", "Protokollnr.", at(19), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(32), len(4), store(1), digits(4), range("0", "9999"),
                    empty("-1"), dom("SUBPROTNR"), fixed, req),
            },
    };
    return d;
}

Tbeprmsg::Tbeprmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
