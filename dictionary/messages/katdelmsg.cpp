// Tkatdelmsg "Katalog Löschen": the message definition of "KATD".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tkatdelmsg::Description()
{
    static const Definition d{
        .className = "Tkatdelmsg",
        .caption = "Katalog Löschen",
        .internalName = "katdelmsg",
        .codes = "KATD",
        .postingArea = "DE",
        .recordBuffer = 7,
        .items =
            {
                Int("GROSSHAENDLER", "Großhändler", at(0), len(2), store(7), digits(4), range("0", "9999"), empty("-1"),
                    fixed, req),
                Int("KATALOGNUMMER", "Katalognummer", at(2), len(2), store(7), digits(4), range("0", "9999"),
                    empty("-1"), fixed, req),
                Chr("BILDERLOESCHEN", "Bilder löschen", at(4), values("J=Ja", "N=Nein"), dflt("N")),
                Chr("ZUBARTIKELLOESCHEN", "Katalogdaten zu ZUB-Artikeln löschen", at(5), values("J=Ja", "N=Nein"),
                    dflt("N")),
                Chr("NURLOKALLOESCHEN", "Löschen nur lokal?", at(6), values("J=Ja", "N=Nein"), dflt("N")),
            },
    };
    return d;
}

Tkatdelmsg::Tkatdelmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
