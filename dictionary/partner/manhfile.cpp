// Tmanhfile "Mails-Anhänge": the record definition of "manhfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tmanhfile::Description()
{
    static const Definition d{
        .className = "Tmanhfile",
        .caption = "Mails-Anhänge",
        .fileName = "manhfile.bt",
        .dataGroup = "STADATA",
        .internalName = "manhfile",
        .codes = "MANH",
        .postingArea = "BU",
        .recordBuffer = 542,
        .keyBuffer = 18,
        .items =
            {
                Pair("NUMMER", "Mail-Nummer", at(0), len(8), store(12), exponent(9), dom("MAILNUMMER"), req, key(1, 1)),
                Pair("PROTNR", "Protokollnummer", at(8), len(8), store(11), exponent(9), dom("PROTNR"), req, key(1, 2)),
                Int("SUBPROTNR", "Subprotokollnummer", at(16), len(2), store(7), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), req, key(1, 3)),
                Str("NAMEANDEXT", "Dateiname", at(18), len(256), minLen(1), req),
                Dat("DATUM", "Dateidatum", at(274), len(4), store(9), days(-400000, 400000), req),
                Zeit("ZEIT", "Dateizeit", at(278), len(4), store(9), timeForm(2), req),
                Str("KOMMENTAR", "Kommentar", at(282), len(256)),
                Int("FILESIZE", "Bildgröße", at(538), len(4), store(9), digits(10), range("0", "999999999"),
                    empty("-1"), req),
            },
        .spec = {.recordLength = 542,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 9, .length = 10, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tmanhfile::Tmanhfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
