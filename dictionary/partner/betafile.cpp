// Tbetafile "Berechnungstabellen": the record definition of "betafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tbetafile::Description()
{
    static const Definition d{
        .className = "Tbetafile",
        .caption = "Berechnungstabellen",
        .fileName = "betafile.bt",
        .dataGroup = "STADATA",
        .internalName = "betafile",
        .codes = "BETA",
        .postingArea = "BU",
        .recordBuffer = 109,
        .keyBuffer = 32,
        .items =
            {
                Str("KENNUNG", "Kennung", at(0), len(10), minLen(1), fixed, req, key(1, 1)),
                Str("NAME", "Name", at(10), len(20), minLen(1), fixed, req, key(1, 2)),
                Int("LFDNR", "Laufende Nummer", at(30), len(2), store(7), digits(4), range("0", "9999"), empty("-1"),
                    fixed, req, key(1, 3)),
                Chr("KZAENDERBAR", "Änderbar", at(32), values("J", "N"), req),
                Dat("DATUMERSTELLUNG", "Erstellungsdatum", at(33), len(4), store(9), days(-40000, 40000)),
                Dat("DATUMAENDERUNG", "Änderungsdatum", at(37), len(4), store(9), days(-40000, 40000)),
                Int("LAENGE", "Länge", at(41), len(2), store(7), digits(4), range("-1", "9999"), empty("-1")),
                Chr("BERECHNUNGKZ", "Prozentual / Absolut", at(43), values("P", "A")),
                Chr("RUNDUNGKZ", "Rundungsvorschrift", at(44),
                    values("E=exakt", "R=runden", "U=aufrunden", "D=abrunden")),
                Flt("RUNDUNGINTERVALL", "RundungIntervall", at(45), len(4), store(9), digits(11), decimals(2),
                    range("-999999999.99", "999999999.99")),
                Str("INFO1", "Infofeld 1", at(49), len(10), minLen(1)),
                Str("INFO2", "Infofeld 2", at(59), len(10), minLen(1)),
                Str("FILLER", "Filler", at(69), len(40)),
            },
        .spec = {.recordLength = 109,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 30, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 31, .length = 2, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tbetafile::Tbetafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
