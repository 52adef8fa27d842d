// Tmmfile "Produktmerkmal": the record definition of "mmfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tmmfile::Description()
{
    static const Definition d{
        .className = "Tmmfile",
        .caption = "Produktmerkmal",
        .fileName = "mmfile.bt",
        .dataGroup = "STADATA",
        .internalName = "mmfile",
        .codes = "MERM",
        .postingArea = "BU",
        .recordBuffer = 64,
        .keyBuffer = 3,
        .items =
            {
                Chr("IDENTIFIKATOR", "Identifikator", at(0), values("M=Merkmale", "B=Branchen"), dom("MMIDENTIFIKATOR"),
                    req, key(1, 1)),
                Int("MERKMALSID", "MerkmalsID", at(1), len(2), store(8), digits(4), range("0", "9999"), empty("-1"),
                    dom("MMMERKMALSID"), req, key(1, 2)),
                Str("TEXT", "Text", at(3), len(40), minLen(1), req),
                Chr("KZAENDERBAR", "Änderbar", at(43), values("J=Ja", "N=Nein"), req),
                Str("FILLER", "FILLER", at(44), len(20), dom("FILLER")),
            },
        .spec = {.recordLength = 64,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 3, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tmmfile::Tmmfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
