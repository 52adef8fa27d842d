// Tpersedfile "Edit-Information": the record definition of "persedn.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tpersedfile::Description()
{
    static const Definition d{
        .className = "Tpersedfile",
        .caption = "Edit-Information",
        .fileName = "persedn.bt",
        .dataGroup = "STADATA",
        .internalName = "persedfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 2020,
        .keyBuffer = 80,
        .items =
            {
                Str("KEYFELD", "Schlüssel", at(0), len(80), display(Uppercase), minLen(3), fixed, req, key(1, 1)),
                Dat("AENDDATUM", "Änderungsdatum", at(80), len(8), store(1), days(-1, 1), req),
                Chr("AUTOCOMPLETE", "AutoComplete", at(88), values("J=Ja", "N=Nein", " =unbestimmt")),
                Chr("EINGABEMODUS", "Eingabe-Modus", at(89),
                    values("D=Default", "u=zul. Überschr.", "e=zul. Einfg.", "O=immer overwrite", "I=immer insert",
                           "o=anfangs overwrite", "i=anfangs insert", " =unbestimmt")),
                Chr("HISTORYVERHALTEN", "History-Verhalten", at(90),
                    values("P=persistent", "T=temporär", "N=nein", " =unbestimmt")),
                Chr("KALENDERRECHNER", "Kalender/Rechner", at(91), values("J=Ja", "N=Nein", " =unbestimmt")),
                Chr("PFEILHOCHRUNTER", "Pfeil hoch/runter", at(92),
                    values("B=Blättern", "N=Nein", "Z=zählen", " =unbestimmt")),
                Chr("MAUSSONDERFKT", "Maus-Sonderfunktionen", at(93),
                    values("B=Blättern", "N=Nein", "Z=zählen", " =unbestimmt")),
                Chr("KOMMASONDERFKT", "Komma-Sonderfunktionen", at(94), values("J=Ja", "N=Nein", " =unbestimmt")),
                Chr("NUMPLUSSONDERFKT", "Num-Plus-Sonderfunktionen", at(95), values("J=Ja", "N=Nein", " =unbestimmt")),
                Chr("NUMMINUSSONDERFKT", "Num-Minus-Sonderfunktionen", at(96),
                    values("J=Ja", "N=Nein", " =unbestimmt")),
                Chr("FIRSTLETTERCAP", "AnfangGross", at(97), values("J=Ja", "N=Nein", " =unbestimmt")),
                Str("RESERVED", "RESERVED", at(98), len(22), dom("FILLER")),
                Str("INHALT", "Inhalt", at(120), len(1900)),
            },
        .spec = {.recordLength = 120,
                 .pageSize = 4096,
                 .fileFlags = 0x0007,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 80, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tpersedfile::Tpersedfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
