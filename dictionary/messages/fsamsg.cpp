// Tfsamsg "Struktur zum Recovern der Festsortimente": the message definition of "FSAN".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tfsamsg::Description()
{
    static const Definition d{
        .className = "Tfsamsg",
        .caption = "Struktur zum Recovern der Festsortimente",
        .internalName = "fsamsg",
        .codes = "FSAN",
        .postingArea = "BU",
        .recordBuffer = 189,
        .items =
            {
                Chr("STARTKZ", "Start-Kennzeichen", at(0), values("J=Ja", "N=Nein"), dflt("J"), fixed, req),
                Chr("ENDKZ", "Ende-Kennzeichen", at(1), values("J=Ja", "N=Nein"), dflt("J"), fixed, req),
                Pair("NUMMER", "Festsortimentsnr.", at(2), len(8), store(11), exponent(9), dom("FSORTNUMMER"), fixed,
                     req),
                Int("FILIALE", "Filiale", at(10), len(2), store(7), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), fixed),
                Chr("TYP", "Festsortimentstyp", at(12),
                    values("A=an Artikel gebunden", "L=von Lieferant definiert", "S=selbst definiert",
                           "F=Filialverteilung"),
                    fixed, req),
                Str("GG", "Größengang", at(13), len(3), fixed, req),
                Int("LIEFNR", "Lieferantennummer", at(16), len(4), store(9), digits(8), range("0", "99999999"), fixed),
                Str("LIEFART", "Liefartikelnummer", at(20), len(20)),
                Str("FSNAME", "Festsortimentsname", at(40), len(4), fixed),
                Int("STARTIND", "Startindex", at(44), len(2), store(7), digits(2), range("1", "99"), req),
                Int("ENDIND", "Endindex", at(46), len(2), store(7), digits(2), range("1", "99")),
                Loop({.from = 0, .to = 69, .stride = 2},
                     Int("MENGE[{i}]", "Menge %d", at(48), len(2), store(7), digits(4), range("0", "999"))),
                Chr("AENDERBAR", "Änderbar", at(188), values("J=Ja", "N=Nein"), dflt("J"), fixed, req),
            },
    };
    return d;
}

Tfsamsg::Tfsamsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
