// Tnabumsg "Struktur zum Recovern der Nummerkreise": the message definition of "NABU".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tnabumsg::Description()
{
    static const Definition d{
        .className = "Tnabumsg",
        .caption = "Struktur zum Recovern der Nummerkreise",
        .internalName = "nabumsg",
        .codes = "NABU",
        .postingArea = "BU",
        .recordBuffer = 6,
        .items =
            {
                Chr("KZ_LSTFILE", "LSTFile", at(0), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Chr("KZ_ABFILE", "ABFile", at(1), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Chr("KZ_VKPRFILE", "VKPRFile", at(2), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Chr("KZ_NSOFILE", "NSOFile", at(3), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Chr("KZ_KENFILE", "KENFile", at(4), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Chr("DELETELSN", "Delete LSN", at(5), values("1=Ja", "2=Nein")),
            },
    };
    return d;
}

Tnabumsg::Tnabumsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
