// Tliggfile "KataImpLIGG": the record definition of "liggfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tliggfile::Description()
{
    static const Definition d{
        .className = "Tliggfile",
        .caption = "KataImpLIGG",
        .fileName = "liggfile.bt",
        .dataGroup = "STADATA",
        .internalName = "liggfile",
        .codes = "LIGG",
        .postingArea = "BU",
        .recordBuffer = 35,
        .keyBuffer = 29,
        .items =
            {
                Str("ILN", "Int. Lokationsnummer", at(0), len(13), display(Ziffern), dom("ILN"), req, key(1, 1)),
                Str("LIEFGG", "Lieferanten-Größengang", at(13), len(8), minLen(1), fixed, req, key(1, 2)),
                Str("GROE", "Größenbezeichnung", at(21), len(8), key(1, 3)),
                Str("QORGG", "QOR-Größengang", at(29), len(4), minLen(1), fixed, req),
                Int("QORIND", "Index im QORGG", at(33), len(2), store(1), digits(2), range("1", "70"), fixed, req),
            },
        .spec = {.recordLength = 35,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 29, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tliggfile::Tliggfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
