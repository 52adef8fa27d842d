// Tkulifile "Kunden- und Lieferantendaten": the record definition of "kulifile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tkulifile::Description()
{
    static const Definition d{
        .className = "Tkulifile",
        .caption = "Kunden- und Lieferantendaten",
        .fileName = "kulifile.bt",
        .dataGroup = "STADATA",
        .internalName = "kulifile",
        .codes = "KULI",
        .postingArea = "BU",
        .recordBuffer = 65,
        .keyBuffer = 16,
        .items =
            {
                Pair("GEP", "GepNr", at(0), len(8), store(12), exponent(7), dom("GEPNR"), key(1, 1)),
                Pair("MAND", "Mandant", at(8), len(8), store(12), exponent(7), dom("GEPNR"), key(1, 2), key(2, 1)),
                Int("KULINR", "KuLiNr", at(16), len(4), store(10), digits(8), range("1", "99999999"), key(3, 1)),
                Chr("KZKUNDE", "KZKunde", at(20), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Chr("KZLIEFERANT", "KZLieferant", at(21), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Str("UNSERENR", "Unsere Nummer", at(22), len(15), dflt(" "), empty(" ")),
                Chr("LASTSCHRIFTEINZUG", "Lastschrifteinzug", at(37), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Flt("KREDITLIMIT", "Kreditlimit", at(38), len(12), store(1), digits(13), decimals(0),
                    range("0", "999999999999")),
                Dat("AUSKUNFTDATUM", "AuskunftDatum", at(50), len(8), store(1), days(-40000, 40000)),
                Int("SOLLKALK", "Soll-Kalkulation", at(58), len(3), store(1), digits(3), range("1", "999")),
                Int("VALUTA", "Valuta", at(61), len(2), store(7), digits(3), range("1", "999")),
                Chr("KUKAANFORDERN", "Kundenkarte anfordern", at(63), values("J=Ja", "N=Nein"), dflt("N"), empty("N")),
                Chr("KUKAVERSCHICKEN", "Kundenkarte an Endverbraucher senden", at(64), values("J=Ja", "N=Nein"),
                    dflt("N"), empty("N")),
            },
        .spec = {.recordLength = 65,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 17, .length = 4, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkulifile::Tkulifile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
