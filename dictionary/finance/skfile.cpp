// Tskfile "Sachkonten": the record definition of "skfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tskfile::Description()
{
    static const Definition d{
        .className = "Tskfile",
        .caption = "Sachkonten",
        .fileName = "skfile.bt",
        .dataGroup = "STADATA",
        .internalName = "skfile",
        .codes = "SKTO",
        .postingArea = "BU",
        .recordBuffer = 54,
        .keyBuffer = 12,
        .items =
            {
                Int("MANDANT", "Mandant", at(0), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 1)),
                Str("KONTONAME", "KontoName", at(2), len(10), fixed, req, key(1, 2)),
                Str("BEZEICHNUNG", "Bezeichnung", at(12), len(40)),
                Chr("STATUS", "Status", at(52), values("A=Aktiv", "I=Inaktiv"), req),
                Chr("LOESCHEN", "Löschen", at(53), values("J=Erlaubt", "N=Verboten")),
            },
        .spec = {.recordLength = 54,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tskfile::Tskfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
