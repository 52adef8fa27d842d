// Tsrvtfile "Srv-Typ": the record definition of "srvtfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tsrvtfile::Description()
{
    static const Definition d{
        .className = "Tsrvtfile",
        .caption = "Srv-Typ",
        .fileName = "srvtfile.bt",
        .dataGroup = "STADATA",
        .internalName = "srvtfile",
        .codes = "SRVT",
        .postingArea = "BU",
        .recordBuffer = 255,
        .keyBuffer = 10,
        .items =
            {
                Str("SRVTYP", "SrvTyp", at(0), len(10), minLen(1), dom("SRVTTYP"), fixed, req, key(1, 1)),
                Str("KURZBEZEICHNUNG", "KurzBezeichnung", at(10), len(5), minLen(1), req),
                Str("BEZEICHNUNG", "Bezeichnung", at(15), len(40), minLen(1), req),
                Str("BEDEUTUNG", "Bedeutung", at(55), len(200), minLen(1), req),
            },
        .spec = {.recordLength = 255,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 10, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tsrvtfile::Tsrvtfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
