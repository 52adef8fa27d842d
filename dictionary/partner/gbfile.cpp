// Tgbfile "Gruppenbildner": the record definition of "gbfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tgbfile::Description()
{
    static const Definition d{
        .className = "Tgbfile",
        .caption = "Gruppenbildner",
        .fileName = "gbfile.bt",
        .dataGroup = "STADATA",
        .internalName = "gbfile",
        .codes = "GRPB",
        .postingArea = "BU",
        .recordBuffer = 90,
        .keyBuffer = 14,
        .items =
            {
                Chr("KENNUNG", "Kennung", at(0),
                    values("G=Gruppenbildner", "K=Konfession", "O=Organisationseinheit", "R=Rechtsformen", "#=Merkmal"),
                    dom("GBKENNUNG"), req, key(1, 1)),
                Chr("RECHTSFAEHIGKEIT", "Rechtsfähigkeit", at(1), values("J=Ja", "N=Nein"), dom("GBRECHTSFAEHIGKEIT"),
                    key(1, 2)),
                Int("GRUPPENBILDNERTYP", "Gruppenbildnertyp", at(2), len(4), store(1), digits(4), range("0", "9999"),
                    empty("-1"), dom("GBGRUPPENBILDNERTYP"), req, key(1, 3)),
                Pair("NR", "Nummer", at(6), len(8), store(12), exponent(7), dom("GEPNR"), fixed, key(1, 4), key(2, 1)),
                Str("KEYNAME", "KeyName", at(14), len(10), minLen(1), key(3, 1)),
                Str("NAME", "Name", at(24), len(40), minLen(1), dom("GBNAME"), req, keyField),
                Chr("AENDERBAR", "Änderbar", at(64), values("J=Ja", "N=Nein"), req),
                Str("GBSTATUS", "Status", at(65), len(10), minLen(1)),
                Str("FILLER", "FILLER", at(75), len(15), dom("FILLER")),
            },
        .spec = {.recordLength = 90,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 7, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 15, .length = 10, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
        .derived =
            {
                {.source = "NAME", .copy = "KEYNAME", .upperPrefix = 10},
            },
    };
    return d;
}

Tgbfile::Tgbfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
