// Tawgsfile "Zurordnung Artikel/Warengruppen": the record definition of "awgsfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tawgsfile::Description()
{
    static const Definition d{
        .className = "Tawgsfile",
        .caption = "Zurordnung Artikel/Warengruppen",
        .fileName = "awgsfile.bt",
        .dataGroup = "STADATA",
        .internalName = "awgsfile",
        .codes = "AWGS",
        .postingArea = "BU",
        .recordBuffer = 77,
        .keyBuffer = 21,
        .items =
            {
                Str("WGSBEINRVERGABE", "Warengruppenschlüssel bei Artikelnummernvergabe", at(0), len(6),
                    display(Uppercase), minLen(1), dom("WARENGRSCHL"), fixed, req, key(1, 1)),
                Str("ARTIKELNR", "Artikelnummer", at(6), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 2)),
                Str("WGSNEU", "Warengruppenschlüssel für Zuordnung", at(15), len(6), display(Uppercase), minLen(1),
                    dom("WARENGRSCHL"), fixed, req, key(1, 3)),
                Str("ALT1ARTIKELNR", "Alt1-Artikelnummer", at(21), len(9), display(Ziffern), minLen(9),
                    empty("000000000"), dom("ARTNU_STRING9"), fixed, key(2, 1)),
                Str("ALT1WGSBEINRVERGABE", "Alt1-Warengruppenschlüssel bei Artikelnummernvergabe", at(30), len(6),
                    display(Uppercase), minLen(1), dom("WARENGRSCHL"), fixed, key(2, 2)),
                Str("ALT2WGSNEU", "Alt2-Warengruppenschlüssel für Zuordnung", at(36), len(6), display(Uppercase),
                    minLen(1), dom("WARENGRSCHL"), fixed, key(3, 1)),
                Str("ALT2ARTIKELNR", "Alt2-Artikelnummer", at(42), len(9), display(Ziffern), minLen(9),
                    empty("000000000"), dom("ARTNU_STRING9"), fixed, key(3, 2)),
                Str("WARENGRUPPE", "Warengruppe", at(51), len(6), display(Ziffern), dom("WARENGR")),
                Str("FILLER", "FILLER", at(57), len(20), dom("FILLER")),
            },
        .spec = {.recordLength = 77,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 21, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 22, .length = 15, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 37, .length = 15, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
        .derived =
            {
                {.source = "ARTIKELNR", .copy = "ALT2ARTIKELNR"},
                {.source = "ARTIKELNR", .copy = "ALT1ARTIKELNR"},
                {.source = "WGSBEINRVERGABE", .copy = "ALT1WGSBEINRVERGABE"},
                {.source = "WGSNEU", .copy = "ALT2WGSNEU"},
            },
    };
    return d;
}

Tawgsfile::Tawgsfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
