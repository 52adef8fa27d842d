// Tmitafile "Mitarbeiterdaten": the record definition of "mitafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tmitafile::Description()
{
    static const Definition d{
        .className = "Tmitafile",
        .caption = "Mitarbeiterdaten",
        .fileName = "mitafile.bt",
        .dataGroup = "STADATA",
        .internalName = "mitafile",
        .codes = "MITA",
        .postingArea = "BU",
        .recordBuffer = 168,
        .keyBuffer = 16,
        .items =
            {
                Pair("GEP", "GEPNr des Mitarbeiters", at(0), len(8), store(12), exponent(7), dom("GEPNR"), key(1, 1)),
                Pair("ARBEITGEBER", "GEPNr des Arbeitgebers", at(8), len(8), store(12), exponent(7), dom("GEPNR"),
                     key(1, 2), key(2, 1)),
                Int("KURZNR", "Kurznummer", at(16), len(4), store(10), digits(9), range("1", "999999999"),
                    dom("MITAKURZNR"), key(2, 2)),
                Str("FUNKTION", "Funktion", at(20), len(40), dflt(" "), empty(" ")),
                Pair("AGADRKOMMNR", "AGAdrKommNr", at(60), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("AGORGNR", "AGOrgNr", at(68), len(8), store(12), exponent(7), dom("GEPNR")),
                Dat("EINTRITTSDATUM", "Eintrittsdatum", at(76), len(4), store(10), days(-40000, 40000)),
                Dat("AUSTRITTSDATUM", "Austrittsdatum", at(80), len(4), store(10), days(-40000, 40000)),
                Str("VERSICHERUNGSNR", "VersicherungsNr", at(84), len(15), dflt(" "), empty(" ")),
                Int("NATION", "Nation", at(99), len(2), store(8), digits(3), range("1", "999")),
                Int("TAETIGKEIT", "Tätigkeit", at(101), len(4), store(10), digits(5), range("1", "99999")),
                Str("FILLER", "FILLER", at(105), len(45), dom("FILLER")),
                Chr("KENNZEICHEN", "Kennzeichen", at(150),
                    values(" =Mitarbeiter", "V=Vertreter", "R=Reklamationsabwickler")),
                Chr("KZSYSVERW", "KZSysVerw", at(151), values(" =Nein", "S=Ja")),
                Str("USERNAME", "Username", at(152), len(8), dflt(" "), empty(" ")),
                Str("PASSWORT", "Passwort", at(160), len(8), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 168,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 12, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmitafile::Tmitafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
