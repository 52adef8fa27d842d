// Tfkzfile "Temporäre Datei zur Verkaufsstatistik": the record definition of "fkzfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tfkzfile::Description()
{
    static const Definition d{
        .className = "Tfkzfile",
        .caption = "Temporäre Datei zur Verkaufsstatistik",
        .fileName = "fkzfile.bt",
        .dataGroup = "Statemp",
        .internalName = "fkzfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 94,
        .keyBuffer = 4,
        .items =
            {
                Int("FILIALE", "Filiale", at(0), len(4), store(1), digits(4), range("0", "9999"), key(1, 1)),
                Flt("UMSATZGESAMT", "UmsatzGesamt", at(4), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("STUNDENGESAMT", "StundenGesamt", at(14), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSPEZ1", "UmsatzSpez1", at(24), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSPEZ2", "UmsatzSpez2", at(34), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZSPEZ3", "UmsatzSpez3", at(44), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Flt("UMSATZGESVORJAHR", "UmsatzGesVorjahr", at(54), len(10), store(5), digits(10), decimals(2),
                    range("-9999999.99", "9999999.99")),
                Str("FILLER", "FILLER", at(64), len(30), dom("FILLER")),
            },
        .spec = {.recordLength = 94,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tfkzfile::Tfkzfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
