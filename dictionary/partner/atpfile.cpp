// Tatpfile "Auftragspositionen": the record definition of "atpfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tatpfile::Description()
{
    static const Definition d{
        .className = "Tatpfile",
        .caption = "Auftragspositionen",
        .fileName = "atpfile.bt",
        .dataGroup = "STADATA",
        .internalName = "atpfile",
        .codes = "ATPO",
        .postingArea = "BU",
        .recordBuffer = 104,
        .keyBuffer = 10,
        .items =
            {
                Int("RECHNER", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1)),
                Int("TRANSAKTIONSNR", "TransaktionsNr", at(2), len(4), store(10), digits(9), range("1", "999999999"),
                    fixed, req, key(1, 2)),
                Int("LFDNR", "Laufende Nummer", at(6), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 3)),
                Int("AENDERUNGSNR", "Änderungsnummer", at(8), len(2), store(8), digits(4), range("0", "9999"),
                    dflt("-1"), empty("-1"), req, key(1, 4)),
                Dat("DATUM", "Datum", at(10), len(4), store(9), days(-40000, 40000)),
                Int("FILIALE", "Filiale", at(14), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1")),
                Int("VKN", "Vkn", at(16), len(2), store(7), digits(3), range("0", "999"), dflt("-1"), empty("-1")),
                Str("ARTIKELNR", "Artikelnummer", at(18), len(9), dflt(" "), empty(" "), key(2, 1)),
                Int("GROESSE", "Größe", at(27), len(2), store(7), digits(3), range("0", "999"), dflt("-1"),
                    empty("-1")),
                Flt("ISTVK", "IstVk", at(29), len(8), store(11), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("SOLLVK", "SollVk", at(37), len(8), store(11), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Flt("MENGE", "Menge", at(45), len(8), store(11), digits(12), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Chr("ERLKZ", "Erledigungskennzeichen", at(53)),
                Int("FEHLERNR", "Fehlernummer", at(54), len(2), store(7), digits(4), range("0", "9999")),
                Int("TEXTRNR", "Text RNr", at(56), len(2), store(7), digits(4), range("0", "9999")),
                Int("TEXTLNR", "Text LNr", at(58), len(4), store(9), digits(9), range("0", "999999999")),
                Int("TEXTSNR", "Text SNr", at(62), len(2), store(7), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1")),
                Str("FILLER", "FILLER", at(64), len(40), dom("FILLER")),
            },
        .spec = {.recordLength = 104,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 10, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 19, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tatpfile::Tatpfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
