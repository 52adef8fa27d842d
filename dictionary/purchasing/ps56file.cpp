// Tps56file "Sammel/Postenartikel": the record definition of "ps56file.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tps56file::Description()
{
    static const Definition d{
        .className = "Tps56file",
        .caption = "Sammel/Postenartikel",
        .fileName = "ps56file.bt",
        .dataGroup = "STADATA",
        .internalName = "ps56file",
        .codes = "PS56",
        .postingArea = "BU",
        .recordBuffer = 33,
        .keyBuffer = 24,
        .items =
            {
                Str("WGN", "Warengruppe", at(0), len(6), display(Uppercase), minLen(1), dom("WARENGR"), fixed, req,
                    key(1, 1)),
                Flt("SVK", "Soll-VK", at(6), len(9), store(1), digits(10), decimals(2), range("0", "9999999"),
                    dom("PS56_SVK"), fixed, req, key(1, 2)),
                Str("WAEHRUNG", "Währung", at(15), len(3), minLen(1), dom("WHKUERZEL"), fixed, req, key(1, 3)),
                Str("WGS", "Warengruppenschluessel", at(18), len(6), display(Uppercase), minLen(1), dom("WARENGRSCHL"),
                    fixed, req, key(1, 4)),
                Str("ARTNU", "Artikelnummer", at(24), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(2, 1)),
            },
        .spec = {.recordLength = 33,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 24, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 25, .length = 9, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"WGS", "WGN"}, .parent = "Twgnfile", .parentKey = 1},
                {.children = {"ArtNu"}, .parent = "Taafile", .parentKey = 1},
            },
    };
    return d;
}

Tps56file::Tps56file(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
