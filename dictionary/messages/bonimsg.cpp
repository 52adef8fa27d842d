// TBONIMsg "Nachricht zur Bonifizierung von Daten": the message definition of "BONI".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TBONIMsg::Description()
{
    static const Definition d{
        .className = "TBONIMsg",
        .caption = "Nachricht zur Bonifizierung von Daten",
        .internalName = "BONIMsg",
        .codes = "BONI",
        .postingArea = "BU",
        .recordBuffer = 20,
        .items =
            {
                Str("DATENTYP", "Name der Datei", at(0), len(4), minLen(1), req),
                Int("PROTRNR", "Rechnernummer", at(4), len(2), store(7), digits(4), range("0", "9999"), fixed, req),
                Int("PROTLNR", "TransaktionsNr", at(6), len(4), store(9), digits(9), range("0", "999999999"), fixed),
                Int("PROTSNR", "Positionsnummer", at(10), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed),
                Int("BONURNR", "BONU-Rechnernummer", at(12), len(2), store(7), digits(4), range("0", "9999"), fixed,
                    req),
                Int("BONULNR", "BONU-TransaktionsNr", at(14), len(4), store(9), digits(9), range("0", "999999999"),
                    fixed),
                Int("BONUSNR", "BONU-Positionsnummer", at(18), len(2), store(7), digits(4), range("0", "9999"),
                    dflt("-1"), empty("-1"), fixed),
            },
    };
    return d;
}

TBONIMsg::TBONIMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
