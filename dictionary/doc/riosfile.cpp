// Triosfile "Drucksteuerung für Reklamationen": the record definition of "riosfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Triosfile::Description()
{
    static const Definition d{
        .className = "Triosfile",
        .caption = "Drucksteuerung für Reklamationen",
        .fileName = "riosfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "riosfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 126,
        .keyBuffer = 2,
        .items =
            {
                Int("LFDNR", "lfd Nr", at(0), len(2), store(7), digits(4), range("0", "9999"), fixed, req, key(1, 1)),
                Int("REKLNRRECHNER", "Reklamationsrechnernummer", at(2), len(4), store(1), digits(4),
                    range("1", "9999"), dom("REKLRECHNER"), fixed, req),
                Int("REKLNRLFD", "lfd. Reklamationsnummernummer", at(6), len(7), store(1), digits(7),
                    range("0", "9999999"), dom("REKLLFDNR"), fixed, req),
                Chr("AUSGABE", "Status", at(13), values("E=Empfänger", "K=Kunde"), dflt("E"), req),
                Chr("MAHNUNG", "Mahnung", at(14), values("N=normal", "M=Mahnung"), dflt("N"), req),
                Chr("VERSENDEN", "Versenden", at(15), values("D=Drucken", "V=Versenden"), dflt("D"), req),
                Str("EXTCOM_ART", "Art der erw. Komm.", at(16), len(20), dflt(" "), empty(" ")),
                Str("EXTCOM_BEZ", "Empfänger", at(36), len(20), dflt(" "), empty(" ")),
                Str("EXTCOM_FAX", "Fax-Nr", at(56), len(20), dflt(" "), empty(" ")),
                Str("EXTCOM_EMAIL", "EMail", at(76), len(50), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 126,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Triosfile::Triosfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
