// Thgfile "Hauptgruppen": the record definition of "hgfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Thgfile::Description()
{
    static const Definition d{
        .className = "Thgfile",
        .caption = "Hauptgruppen",
        .fileName = "hgfile.bt",
        .dataGroup = "STADATA",
        .internalName = "hgfile",
        .codes = "HGRP",
        .postingArea = "BU",
        .recordBuffer = 103,
        .keyBuffer = 2,
        .items =
            {
                Str("KENNUNG", "Kurzbezeichnung", at(0), len(2), minLen(1), dom("HAUPTGRKENN"), fixed, req, key(1, 1)),
                Str("TEXT", "Name der Hauptgruppe", at(2), len(30)),
                Chr("INDEX", "Index", at(32)),
                Loop({.from = 1, .to = 5, .stride = 3}, Str("GGANG[{i}]", "Größengang %d", at(33), len(3))),
                Loop({.from = 1, .to = 6, .stride = 8}, Str("MERKMAL[{i}]", "Merkmal %d", at(48), len(8))),
                Str("ETIKETT", "Etikett", at(96), len(5)),
                Int("ANZAHL", "Etikettenanzahl", at(101), len(2), store(7), digits(4), range("1", "9999")),
            },
        .spec = {.recordLength = 103,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Thgfile::Thgfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
