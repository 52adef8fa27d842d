// TDeleteFileMsg "Löschen einer Datei": the message definition of "DELF".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TDeleteFileMsg::Description()
{
    static const Definition d{
        .className = "TDeleteFileMsg",
        .caption = "Löschen einer Datei",
        .internalName = "DeleteFileMsg",
        .codes = "DELF",
        .postingArea = "BU",
        .recordBuffer = 20,
        .items =
            {
                Str("KENNUNG", "Classname", at(0), len(5), minLen(1), req),
                Str("BTRCLASSNAME", "Classname", at(5), len(15), minLen(1), req, unbound),
            },
        .variant = {.selector = "KENNUNG",
                    .cases =
                        {
                            {.kinds = {"CLASS"}, .fields = {"BTRCLASSNAME"}},
                        }},
    };
    return d;
}

TDeleteFileMsg::TDeleteFileMsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
