// Tkvfile "Kassenverantwortung": the record definition of "kvfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tkvfile::Description()
{
    static const Definition d{
        .className = "Tkvfile",
        .caption = "Kassenverantwortung",
        .fileName = "kvfile.bt",
        .dataGroup = "STADATA",
        .internalName = "kvfile",
        .codes = "KAVE",
        .postingArea = "BU",
        .recordBuffer = 34,
        .keyBuffer = 6,
        .items =
            {
                Int("RECHNER", "Rechnernummer", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1)),
                Int("VONTRANSAKTIONSNR", "Transaktionsnummer von", at(2), len(4), store(10), digits(9),
                    range("1", "999999999"), fixed, req, key(1, 2)),
                Int("ALTRECHNER", "Rechnernummer (1)", at(6), len(2), store(8), digits(4), range("1", "9999"), req,
                    key(2, 1)),
                Int("BISTRANSAKTIONSNR", "Transaktionsnummer bis", at(8), len(4), store(10), digits(9),
                    range("1", "999999999"), req, key(2, 2)),
                Dat("VONDATUM", "Datum von", at(12), len(4), store(10), days(-40000, 40000), key(3, 1)),
                Zeit("VONUHRZEIT", "Zeit von", at(16), len(4), store(9), timeForm(0)),
                Dat("BISDATUM", "Datum bis", at(20), len(4), store(9), days(-40000, 40000)),
                Zeit("BISUHRZEIT", "Zeit bis", at(24), len(4), store(9), timeForm(0)),
                Int("FILIALE", "Filiale", at(28), len(2), store(7), digits(4), range("1", "9999")),
                Int("KASSIERER", "Kassierer", at(30), len(2), store(7), digits(4), range("1", "9999"), req),
                Int("ABTEILUNG", "Abteilung", at(32), len(2), store(7), digits(4), range("1", "9999")),
            },
        .spec = {.recordLength = 34,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 6, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 7, .length = 6, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 13, .length = 4, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkvfile::Tkvfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
