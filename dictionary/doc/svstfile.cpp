// Tsvstfile "Saigru Vorgangszuordnung": the record definition of "svstfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tsvstfile::Description()
{
    static const Definition d{
        .className = "Tsvstfile",
        .caption = "Saigru Vorgangszuordnung",
        .fileName = "svstfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "svstfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 23,
        .keyBuffer = 8,
        .items =
            {
                Int("SAILFDNR", "Steuersatz-Nr", at(0), len(4), store(9), digits(9), range("0", "999999999"), key(1, 1),
                    key(2, 1)),
                Int("LFDNR", "Vorg. lfd. Nr", at(4), len(4), store(9), digits(9), range("0", "999999999"), key(2, 2)),
                Int("SUMSPALTE", "Summenspalte", at(8), len(2), store(7), digits(4), range("0", "9999")),
                Int("SRFPVERWEIS1", "SRFP-Verweis1", at(10), len(9), store(1), digits(9), range("0", "999999999"),
                    fixed),
                Int("SRFPLFDNR", "SRFP laufende Nummer", at(19), len(4), store(9), digits(9), range("0", "999999999"),
                    fixed),
            },
        .spec = {.recordLength = 23,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0101, .type = 14},
                         {.key = 2, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tsvstfile::Tsvstfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
