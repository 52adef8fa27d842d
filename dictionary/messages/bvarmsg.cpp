// Tbvarmsg "Betriebsvergleichsartikel": the message definition without a record code.
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tbvarmsg::Description()
{
    static const Definition d{
        .className = "Tbvarmsg",
        .caption = "Betriebsvergleichsartikel",
        .internalName = "bvarmsg",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 2,
        .items =
            {
                Chr("ARTNRREGULAER", "regulärer Artikel", at(0), values("J=Ja", "N=Nein", "U=Unbestimmt"), dflt("J")),
                Chr("BVDARTIKEL", "Betriebsvergleichsartikel", at(1), values("J=Ja", "N=Nein", "U=Unbestimmt"),
                    dflt("J")),
            },
    };
    return d;
}

Tbvarmsg::Tbvarmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
