// Trobjfile "Rechnerobjekt": the record definition of "robjfile.bt" (data group STAHILF).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Trobjfile::Description()
{
    static const Definition d{
        .className = "Trobjfile",
        .caption = "Rechnerobjekt",
        .fileName = "robjfile.bt",
        .dataGroup = "STAHILF",
        .internalName = "robjfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 72,
        .keyBuffer = 16,
        .items =
            {
                Str("SATZART", "Satzart", at(0), len(8), display(Uppercase), minLen(1), fixed, req, key(1, 1)),
                Str("KENNUNG", "Kennung", at(8), len(8), display(Uppercase), minLen(1), fixed, req, key(1, 2)),
                Str("VATERKENNUNG", "Vater", at(16), len(8), display(Uppercase), minLen(1), key(2, 1)),
                Str("BEZEICHNUNG", "Bezeichnung", at(24), len(20), minLen(1)),
                Str("PARM", "Parameter", at(44), len(8), display(Uppercase), minLen(1)),
                Str("OBJEKT.PERSNAME", "Name auf Datenträger", at(52), len(12), minLen(1), unbound),
                Str("OBJEKT.TYP", "Objekttyp", at(64), len(8), display(Uppercase), minLen(1), unbound),
                Int("PROTOKOLL.PROTLAENGE", "Länge des Protokolls", at(52), len(4), store(9), digits(5),
                    range("1", "99999"), unbound),
                Chr("PROTOKOLL.PROTVARLAENGE", "Protokoll variabler Länge (J/N)", at(56),
                    values("V=Variabel", "F=Fest"), dflt("F"), unbound),
            },
        .spec = {.recordLength = 72,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 17, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
        .variant = {.selector = "SATZART",
                    .cases =
                        {
                            {.kinds = {"OBJEKT"}, .fields = {"OBJEKT.PERSNAME", "OBJEKT.TYP"}},
                            {.kinds = {"PROT"}, .fields = {"PROTOKOLL.PROTLAENGE", "PROTOKOLL.PROTVARLAENGE"}},
                        }},
    };
    return d;
}

Trobjfile::Trobjfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
