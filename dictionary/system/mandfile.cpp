// Tmandfile "Mandant": the record definition of "mandfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tmandfile::Description()
{
    static const Definition d{
        .className = "Tmandfile",
        .caption = "Mandant",
        .fileName = "mandfile.bt",
        .dataGroup = "STADATA",
        .internalName = "mandfile",
        .codes = "MAND",
        .postingArea = "BU",
        .recordBuffer = 45,
        .keyBuffer = 8,
        .items =
            {
                Pair("GEP", "Geschäftspartner", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req,
                     key(1, 1)),
                Int("RECHTSFORM", "Rechtsform", at(8), len(2), store(8), digits(4), range("1", "9999"), req),
                Chr("KZRECHTSFORM", "Rechtsform-Kennzeichen", at(10),
                    values("N=Kein Bestandteil des Unternehmensnames", "J=Bestandteil des Unternehmensnamens"),
                    empty("N"), fixed),
                Pair("FINANZAMT", "Finanzamt", at(11), len(8), store(12), exponent(7), dom("GEPNR"), req),
                Int("KURZNR", "Kurznummer", at(19), len(2), store(1), digits(2), range("1", "99"), req),
                Str("BETRIEBSNR", "Betriebsnummer", at(21), len(8)),
                Str("FILLER", "FILLER", at(29), len(16), dom("FILLER")),
            },
        .spec = {.recordLength = 45,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmandfile::Tmandfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
