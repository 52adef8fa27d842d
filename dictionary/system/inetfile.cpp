// TINETfile "Internet-Adressen": the record definition of "INETfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &TINETfile::Description()
{
    static const Definition d{
        .className = "TINETfile",
        .caption = "Internet-Adressen",
        .fileName = "INETfile.bt",
        .dataGroup = "STADATA",
        .internalName = "INETfile",
        .codes = "INET",
        .postingArea = "BU",
        .recordBuffer = 385,
        .keyBuffer = 16,
        .items =
            {
                Str("NAME", "Name", at(0), len(16), display(Uppercase), minLen(1), dflt(" "), empty(" "), fixed, req,
                    key(1, 1)),
                Str("BESCHREIBUNG", "Beschreibung", at(16), len(80), dflt(" "), empty(" ")),
                Str("ADRESSE", "Adresse", at(96), len(80), minLen(1), dflt(" "), empty(" "), req),
                Str("BENUTZER", "Benutzer", at(176), len(20), dflt(" "), empty(" ")),
                Str("PASSWORT", "Passwort", at(196), len(20), dflt(" "), empty(" ")),
                Int("PORT", "Port", at(216), len(4), store(9), digits(10), range("-2147483648", "2147483647")),
                Str("PROXYADRESSE", "Proxy-Adresse", at(220), len(80), dflt(" "), empty(" ")),
                Int("PROXYPORT", "Proxy-Port", at(300), len(4), store(9), digits(10),
                    range("-2147483648", "2147483647")),
                Str("DIRECTORY", "Zielverzeichnis", at(304), len(80), dflt(" "), empty(" ")),
                Chr("PROXYTYPE", "Proxytyp", at(384),
                    values("0=kein Proxy", "H=FTP über HTTP-Proxy", "F=FTP über FTP-Proxy", "P=passives FTP"),
                    dflt("0"), empty("0")),
            },
        .spec = {.recordLength = 385,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TINETfile::TINETfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
