// Tbazfile "Bankauszugsdaten": the record definition of "bazfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tbazfile::Description()
{
    static const Definition d{
        .className = "Tbazfile",
        .caption = "Bankauszugsdaten",
        .fileName = "bazfile.bt",
        .dataGroup = "STADATA",
        .internalName = "bazfile",
        .codes = "BAZU",
        .postingArea = "BU",
        .recordBuffer = 44,
        .keyBuffer = 28,
        .items =
            {
                Pair("FIRMA", "Firma", at(0), len(8), store(12), exponent(7), dom("GEPNR"), fixed, req, key(1, 1)),
                Int("BLZ", "Bankleitzahl", at(8), len(4), store(10), digits(8), range("1", "99999999"), req, key(1, 2)),
                Str("KONTONR", "Kontonummer", at(12), len(12), dflt(" "), empty(" "), req, key(1, 3)),
                Int("AUSZUGSJAHR", "Auszugsjahr", at(24), len(2), store(8), digits(4), range("1", "9999"), req,
                    key(1, 4)),
                Int("AUSZUGNUMMER", "Auszugnummer", at(26), len(2), store(8), digits(3), range("1", "999"), req,
                    key(1, 5)),
                Dat("AUSZUGDATUM", "Auszugdatum", at(28), len(4), store(9), days(-40000, 40000)),
                Flt("SALDO", "Saldo", at(32), len(8), store(11), digits(14), decimals(2), range("0", "99999999999.99")),
                Str("WAEHRUNG", "Währung", at(40), len(3), dflt(" "), empty(" "), req),
                Chr("SOLLHABEN", "Soll/Haben Kennzeichen", at(43), values("S=Soll", "H=Haben")),
            },
        .spec = {.recordLength = 44,
                 .pageSize = 512,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 28, .flags = 0x0100, .type = 0},
                     }},
        .links =
            {
                {.children = {"Firma", "Blz", "KontoNr"}, .parent = "Tbkvfile", .parentKey = 1},
            },
    };
    return d;
}

Tbazfile::Tbazfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
