// Tkaggfile "KataImpKAGG": the record definition of "kaggfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tkaggfile::Description()
{
    static const Definition d{
        .className = "Tkaggfile",
        .caption = "KataImpKAGG",
        .fileName = "kaggfile.bt",
        .dataGroup = "STADATA",
        .internalName = "kaggfile",
        .codes = "KAGG",
        .postingArea = "BU",
        .recordBuffer = 57,
        .keyBuffer = 38,
        .items =
            {
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "BestellNr", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AENDERUNGSNR", "AenderungsNr", at(20), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    fixed, req, key(1, 3)),
                Str("ILN", "Int. Lokationsnummer", at(22), len(13), display(Ziffern), dom("ILN"), req, key(2, 1)),
                Str("LIEFGG", "Lieferanten-Größengang", at(35), len(8), minLen(1), fixed, req, key(1, 4), key(2, 2)),
                Str("GROE", "Größenbezeichnung", at(43), len(8), key(1, 5), key(2, 3)),
                Str("QORGG", "QOR-Größengang", at(51), len(4), minLen(1), fixed, req),
                Int("QORIND", "Index im QORGG", at(55), len(2), store(1), digits(2), range("1", "70"), fixed, req),
            },
        .spec = {.recordLength = 57,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 22, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 36, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 23, .length = 29, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkaggfile::Tkaggfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
