// Tcselfile "Crystal-Selektion-Datei": the record definition of "cselfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tcselfile::Description()
{
    static const Definition d{
        .className = "Tcselfile",
        .caption = "Crystal-Selektion-Datei",
        .fileName = "cselfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "cselfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 68,
        .keyBuffer = 38,
        .items =
            {
                Str("THEMA", "Thema", at(0), len(8), dflt(" "), empty(" "), key(1, 1)),
                Str("SELEKTIONNAME", "Name des Selektionskriteriums", at(8), len(30), dflt(" "), empty(" "), key(1, 2)),
                Str("SELEKTIONWERT", "Wert des Selektionskriteriums", at(38), len(30), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 68,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 38, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tcselfile::Tcselfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
