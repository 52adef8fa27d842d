// Tlfacfile "Konfiguration der Formatprüfung der Lieferantenartikelnummer": the record definition of "lfacfile.bt"
// (data group STADATA). Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not
// this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tlfacfile::Description()
{
    static const Definition d{
        .className = "Tlfacfile",
        .caption = "Konfiguration der Formatprüfung der Lieferantenartikelnummer",
        .fileName = "lfacfile.bt",
        .dataGroup = "STADATA",
        .internalName = "lfacfile",
        .codes = "LFAC",
        .postingArea = "BU",
        .recordBuffer = 4,
        .keyBuffer = 4,
        .items =
            {
                Int("LIEFNR", "Lieferantennummer", at(0), len(4), store(10), digits(8), range("0", "99999999"),
                    dflt("-1"), fixed, req, key(1, 1)),
            },
        .spec = {.recordLength = 4,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tlfacfile::Tlfacfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
