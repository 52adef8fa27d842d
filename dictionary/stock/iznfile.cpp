// Tiznfile "Inventurzähldaten": the record definition of "iznfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#include "dictionary/stock/stock.h"

using namespace dictionary;

const Definition &Tiznfile::Description()
{
    static const Definition d{
        .className = "Tiznfile",
        .caption = "Inventurzähldaten",
        .fileName = "iznfile.bt",
        .dataGroup = "STADATA",
        .internalName = "iznfile",
        .codes = "INVZ",
        .postingArea = "BU",
        .recordBuffer = 51,
        .keyBuffer = 23,
        .items =
            {
                Int("FILIALE", "Filiale", at(0), len(2), store(8), digits(4), range("1", "9999"), req, key(1, 1)),
                Int("REGAL", "Regalnummer", at(2), len(2), store(8), digits(4), range("1", "9999"), key(1, 2)),
                Dat("ZAEHLDAT", "Zähldatum", at(4), len(4), store(10), days(-100000, 100000), req, key(1, 3)),
                Pair("PROTNR", "Protokollnr.", at(8), len(13), store(1), exponent(9), dom("PROTNR"), fixed, req,
                     key(1, 4)),
                Int("SUBPROTNR", "Sub-Protokollnr.", at(21), len(2), store(8), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, req, key(1, 5)),
                Str("ARTNR", "Artikelnummer", at(23), len(9), minLen(9), dflt(" "), empty(" "), key(2, 1)),
                Int("GROESSE", "Kassengröße", at(32), len(2), store(7), digits(3), range("0", "999")),
                Flt("SOLLVK", "SollVk", at(34), len(4), store(9), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Int("MENGE", "Menge", at(38), len(2), store(7), digits(4), range("-9999", "9999")),
                Chr("IVKZ", "Inventurkennzeichen", at(40), values("0", "1"), dflt("0"), empty("0")),
                Str("FENR", "Fehlernummer", at(41), len(2), dflt("00"), empty("00")),
                Int("KORRRECHNERNR", "Korektur RechnerNr", at(43), len(2), store(7), digits(4), range("0", "9999")),
                Int("KORRTRANSAKTIONSNR", "Korrektur TransaktionsNr", at(45), len(4), store(9), digits(9),
                    range("0", "999999999")),
                Int("KORRPOSNR", "Korrektur PosNr", at(49), len(2), store(7), digits(4), range("0", "9999")),
            },
        .spec = {.recordLength = 51,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 23, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 24, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tiznfile::Tiznfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
