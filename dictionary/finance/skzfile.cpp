// Tskzfile "Sachkontenzuordnung": the record definition of "skzfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tskzfile::Description()
{
    static const Definition d{
        .className = "Tskzfile",
        .caption = "Sachkontenzuordnung",
        .fileName = "skzfile.bt",
        .dataGroup = "STADATA",
        .internalName = "skzfile",
        .codes = "SKZO",
        .postingArea = "BU",
        .recordBuffer = 88,
        .keyBuffer = 16,
        .items =
            {
                Int("MANDANT", "Mandant", at(0), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 1), key(2, 1), key(3, 1)),
                Str("KONTONAME", "Kontoname", at(2), len(10), fixed, req, key(1, 2)),
                Dat("ABDATUM", "Gültigkeitsdatum", at(12), len(4), store(10), days(-40000, 40000), key(1, 3)),
                Int("BILIDENTNR", "laufende Nummer", at(16), len(4), store(10), digits(9), range("1", "999999999"),
                    key(2, 2)),
                Int("KONTONR", "Kontonummer", at(20), len(8), store(1), digits(8), range("1", "999999"), key(3, 2)),
                Chr("BEKENNUNG", "Bilanz oder GuV", at(28), values("B=Bestand", "G=Erfolg")),
                Chr("ZUORDNUNG", "Zuordnung der anderer Seite", at(29), values("S=Soll", "H=Haben")),
                Chr("KASSENKENNUNG", "Kassenbebuchbarkeit", at(30), values("J=Ja", "N=Nein")),
                Int("KLASSE", "Klasse", at(31), len(2), store(7), digits(4), range("1", "9999")),
                Chr("SEITE", "Seite", at(33), values("A=Aktiva", "P=Passiva", "S=Soll", "H=Haben")),
                Dat("ZUORDNUNGSDATUM", "Zuordnungsdatum", at(34), len(4), store(9), days(-40000, 40000)),
                Str("NAMESOLL", "SollName", at(38), len(25)),
                Str("NAMEHABEN", "HabenName", at(63), len(25)),
            },
        .spec = {.recordLength = 88,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 2, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 2, .position = 17, .length = 4, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 1, .length = 2, .flags = 0x0113, .type = 0},
                         {.key = 3, .segment = 2, .position = 21, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tskzfile::Tskzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
