// Tbneumsg "BNE-Aenderungen": the message definition of "BNEU".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbneumsg::Description()
{
    static const Definition d{
        .className = "Tbneumsg",
        .caption = "BNE-Aenderungen",
        .internalName = "bneumsg",
        .codes = "BNEU",
        .postingArea = "BU",
        .recordBuffer = 41,
        .items =
            {
                Pair("PROTNR", "Protokollnr.", at(0), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(13), len(4), store(1), digits(4), range("0", "9999"),
                    empty("-1"), dom("SUBPROTNR"), fixed, req),
                Int("FILIALE", "Filiale", at(17), len(4), store(3), digits(4), range("0", "9999"), empty("-1"), fixed,
                    req),
                Str("VORGANG", "Vorgang", at(21), len(2), display(Uppercase), minLen(2), dflt("  "), empty(" "), fixed,
                    req),
                Int("LISTENRNR", "Listennummer (RNr)", at(23), len(2), store(7), digits(4), range("0", "9999")),
                Int("LISTENLNR", "Listennummer (LNr)", at(25), len(4), store(9), digits(9), range("0", "999999999")),
                Int("LISTENNRSCHALTER", "Listennummernschalter", at(29), len(2), store(7), digits(1), range("0", "1")),
                Pair("GPNR", "GepNr", at(31), len(8), store(11), exponent(7), dom("GEPNR")),
                Int("GPNRSCHALTER", "Gepnummernschalter", at(39), len(2), store(7), digits(1), range("0", "1")),
            },
    };
    return d;
}

Tbneumsg::Tbneumsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
