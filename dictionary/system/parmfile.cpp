// Tparmfile "Parameter": the record definition of "parmfile.bt" (data group STAHILF).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tparmfile::Description()
{
    static const Definition d{
        .className = "Tparmfile",
        .caption = "Parameter",
        .fileName = "parmfile.bt",
        .dataGroup = "STAHILF",
        .internalName = "parmfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 228,
        .keyBuffer = 23,
        .items =
            {
                Chr("SATZART", "Satzkennzeichen", at(0), values("1=Menüabhängig", "2=Programmabhängig"),
                    dom("PARMSATZART"), fixed, req, key(1, 1)),
                Int("MENUNUMMER", "Menünummer", at(1), len(3), store(1), digits(3), range("1", "999"),
                    dom("PARMMENUNUMMER"), key(1, 2)),
                Str("MENUNAME", "Menükurzname", at(4), len(8), minLen(1), dom("PARMMENUNAME"), key(1, 3)),
                Int("PARMNUMMER", "ParmNummer", at(12), len(3), store(1), digits(3), range("1", "999"),
                    dom("PARMPARMNUMMER"), fixed, key(1, 4)),
                Str("PARMNAME", "Parameterkurzname", at(15), len(8), minLen(1), dom("PARMPARMNAME"), key(1, 5),
                    key(2, 1)),
                Str("BEZEICHNUNG", "Parameter-/Menubezeichnung", at(23), len(30), minLen(1)),
                Chr("RCVKENNUNG", "Recovery-Kennung", at(53)),
                Str("AVAILONPC", "Verfügbarkeit (Rechner)", at(54), len(16), minLen(1)),
                Chr("AVAILONVERSION", "Verfügbarkeit(Version)", at(70)),
                Chr("AVAILONPROG", "Verfügbarkeit(Programm)", at(71)),
                Int("DATENLAENGE", "Datenlänge", at(72), len(2), store(1), digits(2), range("1", "99"), fixed),
                Str("TYPART", "Parameterart", at(74), len(3), minLen(1)),
                Int("VORRATLAENGE", "Wertevorratsanzahl", at(77), len(2), store(1), digits(2), range("1", "99")),
                Chr("VORRATVERWALTUNG", "Vorratsverwaltungsart", at(79)),
                Str("WERTEVORRAT", "Werte des Parameters", at(80), len(128), minLen(1)),
                Int("STATUSZEILENR", "Statuszeileinhalt", at(208), len(4), store(1), digits(4), range("1", "9999"),
                    dom("KOMMTEXTNRDOMAIN")),
                Str("PARMDEFAULT", "Defaultwert des Parameters", at(212), len(16), minLen(1), dom("PARMPARMWERT")),
            },
        .spec = {.recordLength = 228,
                 .pageSize = 512,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 23, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 16, .length = 8, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tparmfile::Tparmfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
