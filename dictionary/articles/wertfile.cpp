// TWertFile "Merkmalswert": the record definition of "WertFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &TWertFile::Description()
{
    static const Definition d{
        .className = "TWertFile",
        .caption = "Merkmalswert",
        .fileName = "WertFile.bt",
        .dataGroup = "STADATA",
        .internalName = "WertFile",
        .codes = "WERT",
        .postingArea = "BU",
        .recordBuffer = 66,
        .keyBuffer = 5,
        .items =
            {
                Chr("MERKMALSIDENT", "Merkmalsidentifikator", at(0), values("M=Merkmale", "B=Branchen"),
                    dom("MMIDENTIFIKATOR"), req, key(1, 1)),
                Int("MERKMALSID", "MerkmalsID", at(1), len(2), store(8), digits(4), range("0", "9999"), empty("-1"),
                    dom("MMMERKMALSID"), req, key(1, 2)),
                Int("LFDNR", "Laufende Nr", at(3), len(2), store(8), digits(4), range("0", "9999"), empty("-1"), req,
                    key(1, 3)),
                Str("TEXT", "Text", at(5), len(40), minLen(1), req),
                Chr("KZAENDERBAR", "Änderbar", at(45), values("J=Ja", "N=Nein"), req),
                Str("FILLER", "FILLER", at(46), len(20), dom("FILLER")),
            },
        .spec = {.recordLength = 66,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 5, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"MerkmalsIdent", "MerkmalsID"}, .parent = "Tmmfile", .parentKey = 1},
            },
    };
    return d;
}

TWertFile::TWertFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
