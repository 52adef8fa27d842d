// Tarttdefmsg "Zuordnung der Artikelselektion zu den Tabelleninstanzen": the message definition without a record code.
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tarttdefmsg::Description()
{
    static const Definition d{
        .className = "Tarttdefmsg",
        .caption = "Zuordnung der Artikelselektion zu den Tabelleninstanzen",
        .internalName = "arttdefmsg",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 8,
        .items =
            {
                Int("ZEITRAUMTAB", "Zeitraum-Tabelle", at(0), len(2), store(7), digits(4), range("0", "9999")),
                Int("VGLZEITRAUMTAB", "Vgl-Zeitraum-Tabelle", at(2), len(2), store(7), digits(4), range("0", "9999")),
                Loop({.from = 1, .to = 2, .stride = 2}, Int("TESTENSCHALTER[{i}]", "TestenSchalter %d", at(4), len(2),
                                                            store(7), digits(1), range("0", "1"))),
            },
    };
    return d;
}

Tarttdefmsg::Tarttdefmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
