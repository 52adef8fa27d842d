// Tksfile "Kurse": the record definition of "ksfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table, not this file.
#include "dictionary/finance/finance.h"

using namespace dictionary;

const Definition &Tksfile::Description()
{
    static const Definition d{
        .className = "Tksfile",
        .caption = "Kurse",
        .fileName = "ksfile.bt",
        .dataGroup = "STADATA",
        .internalName = "ksfile",
        .codes = "KURS",
        .postingArea = "BU",
        .recordBuffer = 36,
        .keyBuffer = 14,
        .items =
            {
                Str("VKWAEH", "VKWährung", at(0), len(3), minLen(1), dom("WHKUERZEL"), fixed, req, key(1, 1),
                    key(2, 1)),
                Chr("KURSART", "Kursart", at(3),
                    values("A=Aktueller Kurs", "D=Dispokurs", "V=Verrechnungskurs", "E=Euro Umrechnungskurs",
                           "H=Historie"),
                    fixed, req, key(1, 2), key(2, 3)),
                Str("SAISONTYP", "Saisontyp", at(4), len(3), minLen(1), dom("SAISONKUERZEL"), fixed, key(1, 3)),
                Int("ZEITRAUM", "Zeitraum", at(7), len(4), store(1), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 4)),
                Str("FREMDWAEH", "Fremdwährung", at(11), len(3), minLen(1), dom("WHKUERZEL"), fixed, req, key(1, 5),
                    key(2, 2)),
                Int("EINHEIT", "Einheit", at(14), len(3), store(13), digits(5), range("1", "10000"), req),
                Flt("KURS", "Kurs", at(17), len(11), store(1), digits(12), decimals(6), range("0", "99999.999999"),
                    req),
                Dat("ABDATUM", "Abdatum", at(28), len(8), store(1), days(-8000, 8000)),
            },
        .spec = {.recordLength = 36,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 3, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 2, .position = 12, .length = 3, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 3, .position = 4, .length = 1, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"VKWaeh"}, .parent = "Twhfile", .parentKey = 1},
                {.children = {"FremdWaeh"}, .parent = "Twhfile", .parentKey = 1},
            },
    };
    return d;
}

Tksfile::Tksfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
