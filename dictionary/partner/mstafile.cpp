// Tmstafile "Mails": the record definition of "mstafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tmstafile::Description()
{
    static const Definition d{
        .className = "Tmstafile",
        .caption = "Mails",
        .fileName = "mstafile.bt",
        .dataGroup = "STADATA",
        .internalName = "mstafile",
        .codes = "MSTA",
        .postingArea = "BU",
        .recordBuffer = 96,
        .keyBuffer = 9,
        .items =
            {
                Pair("NUMMER", "Mail-Nummer", at(0), len(8), store(12), exponent(9), dom("MAILNUMMER"), req, key(1, 1)),
                Str("BETREFF", "Betreff", at(8), len(40), minLen(1), req),
                Dat("DATUM", "Erfassungsdatum", at(48), len(4), store(9), days(-40000, 40000)),
                Zeit("ZEIT", "Erstellungszeit", at(52), len(4), store(9), timeForm(2)),
                Chr("ABSENDERKZ", "Absenderkennzeichen", at(56), values("B=Benutzer", "R=Rechner"), dflt("B"),
                    key(2, 1)),
                Pair("ABSENDER", "Absender", at(57), len(8), store(11), exponent(7), dom("GEPNR"), key(2, 2)),
                Pair("VERWEISMAIL", "Verweis-Mail", at(65), len(8), store(11), exponent(9), dom("PROTNR"), key(3, 1)),
                Chr("ANTWORTZWANG", "Antwort nötig", at(73), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("PRIORITAET", "Prioritaet", at(74), values("A=A", "B=B", "C=C", "D=D"), dflt("D"), req),
                Chr("ERLEDIGT", "Erledigt", at(75), values("J=Ja", "N=Nein"), dflt("N"), req),
                Str("PLATZHALTER", "PLATZHALTER", at(76), len(20), dom("FILLER")),
            },
        .spec = {.recordLength = 96,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 57, .length = 1, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 2, .position = 58, .length = 8, .flags = 0x0103, .type = 14},
                         {.key = 3, .segment = 1, .position = 66, .length = 8, .flags = 0x0103, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tmstafile::Tmstafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
