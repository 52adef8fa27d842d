// TPVGPFile "PV-Gruppendaten": the record definition of "PVGPFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &TPVGPFile::Description()
{
    static const Definition d{
        .className = "TPVGPFile",
        .caption = "PV-Gruppendaten",
        .fileName = "PVGPFile.bt",
        .dataGroup = "STADATA",
        .internalName = "PVGPFile",
        .codes = "PVGP",
        .postingArea = "BU",
        .recordBuffer = 58,
        .keyBuffer = 14,
        .items =
            {
                Int("GRUPPENNR", "Gruppennummer", at(0), len(2), store(7), digits(2), range("0", "32767"), req,
                    key(1, 1)),
                Chr("QORIDKZ", "QOR-Id-Kennzeichen", at(2), values("S", "G"), req, key(2, 1)),
                Str("QORID", "QOR-Id", at(3), len(13), key(2, 2)),
                Int("MITGLIEDVONGRUPPE", "Mitglied von Gruppe", at(16), len(2), store(7), digits(2),
                    range("0", "32767")),
                Str("BEZEICHNUNG", "Gruppenbezeichnung", at(18), len(40), req),
            },
        .spec = {.recordLength = 58,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0100, .type = 14},
                         {.key = 2, .segment = 1, .position = 3, .length = 14, .flags = 0x0102, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TPVGPFile::TPVGPFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
