// Tzgfile "Zugehörigkeit von Gep": the record definition of "zgfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tzgfile::Description()
{
    static const Definition d{
        .className = "Tzgfile",
        .caption = "Zugehörigkeit von Gep",
        .fileName = "zgfile.bt",
        .dataGroup = "STADATA",
        .internalName = "zgfile",
        .codes = "ZUGE",
        .postingArea = "BU",
        .recordBuffer = 40,
        .keyBuffer = 25,
        .items =
            {
                Chr("KZRECHTSFAEHIGKEIT", "Kennzeichen für Rechtsfähigkeit", at(0), values("J=Ja", "N=Nein"), fixed,
                    key(1, 1)),
                Pair("BILDNER", "GEP Bildner", at(1), len(8), store(12), exponent(7), dom("GEPNR"), key(1, 2)),
                Pair("MITGLIED", "GEP Mitglied", at(9), len(8), store(12), exponent(7), dom("GEPNR"), key(1, 3),
                     key(2, 1)),
                Pair("ORGNR", "OrgNr", at(17), len(8), store(12), exponent(7), dom("GEPNR"), key(1, 4), key(2, 2)),
                Str("DATEN", "Daten", at(25), len(15), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 40,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 25, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 10, .length = 16, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tzgfile::Tzgfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
