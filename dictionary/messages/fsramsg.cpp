// Tfsramsg "Struktur zum Recovern der FS-Requests": the message definition of "FSRA".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tfsramsg::Description()
{
    static const Definition d{
        .className = "Tfsramsg",
        .caption = "Struktur zum Recovern der FS-Requests",
        .internalName = "fsramsg",
        .codes = "FSRA",
        .postingArea = "BU",
        .recordBuffer = 27,
        .items =
            {
                Chr("STARTKZ", "Start-Kennzeichen", at(0), values("J=Ja", "N=Nein"), dflt("J"), fixed, req),
                Chr("ENDKZ", "Ende-Kennzeichen", at(1), values("J=Ja", "N=Nein"), dflt("J"), fixed, req),
                Chr("LEERKZ", "Leer-Kennzeichen", at(2), values("J=Ja", "N=Nein"), dflt("N"), fixed, req),
                Pair("PROTNR", "Protokollnr.", at(3), len(6), store(16), exponent(9), dom("PROTNR"), fixed, req),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(9), len(2), store(7), digits(4), range("0", "9999"),
                    empty("-1"), dom("SUBPROTNR"), fixed, req),
                Str("VORGANG", "Vorgang", at(11), len(2), display(Uppercase), minLen(2), dflt("  "), empty(" "), fixed,
                    req),
                Pair("NUMMER", "Festsortimentsnr.", at(13), len(8), store(11), exponent(9), dom("FSORTNUMMER"), fixed,
                     req),
                Int("FILIALE", "Filiale", at(21), len(2), store(7), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), fixed, req),
                Int("MULTIPLIKATOR", "Multiplikator", at(23), len(4), store(9), digits(8), range("0", "99999999"),
                    fixed),
            },
    };
    return d;
}

Tfsramsg::Tfsramsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
