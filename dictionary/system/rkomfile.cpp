// Trkomfile "Kommunikationsrelation": the record definition of "rkomfile.bt" (data group STAHILF).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Trkomfile::Description()
{
    static const Definition d{
        .className = "Trkomfile",
        .caption = "Kommunikationsrelation",
        .fileName = "rkomfile.bt",
        .dataGroup = "STAHILF",
        .internalName = "rkomfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 25,
        .keyBuffer = 17,
        .items =
            {
                Str("SATZART", "Satzart", at(0), len(8), display(Uppercase), minLen(1), dom("RKOMSATZART"), fixed, req,
                    key(1, 1)),
                Chr("RECHNERTYP", "Rechnertyp", at(8),
                    values("H=Haupt PC", "E=Externer PC", "D=Dispo PC", "S=QOR PC", "I=Inventur PC", "G=Kasse extern",
                           "K=Standardkasse", "P=PLU Kasse", "X=Ersatz PLU", "Y=Ersatz Standardkasse"),
                    dom("RECHNERTYP"), fixed, req, key(1, 2)),
                Str("KENNUNG", "Kennung", at(9), len(8), display(Uppercase), minLen(1), dom("RKOMKENNUNG"), fixed, req,
                    key(1, 3)),
                Str("AUSPROTPARM", "Protokoll-Parameter", at(17), len(8), display(Uppercase), minLen(1), unbound),
                Str("AUSOBJPARM", "Objekt-Parameter", at(17), len(8), display(Uppercase), minLen(1), unbound),
                Chr("EXIST.DAUERKZ", "Existenz", at(17), values("1=begrenzt", "0=unbegrenzt"), unbound),
                Int("EXIST.DAUER", "Dauer", at(18), len(4), store(1), digits(4), range("1", "9999"), unbound),
            },
        .spec = {.recordLength = 25,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 17, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
        .variant = {.selector = "SATZART",
                    .cases =
                        {
                            {.kinds = {"AUSPROT"}, .fields = {"AUSPROTPARM"}},
                            {.kinds = {"AUSOBJ"}, .fields = {"AUSOBJPARM"}},
                            {.kinds = {"EXIST"}, .fields = {"EXIST.DAUERKZ", "EXIST.DAUER"}},
                        }},
    };
    return d;
}

Trkomfile::Trkomfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
