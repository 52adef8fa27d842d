// Tagfile "Abwertungskennzeichen": the record definition of "agfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Tagfile::Description()
{
    static const Definition d{
        .className = "Tagfile",
        .caption = "Abwertungskennzeichen",
        .fileName = "agfile.bt",
        .dataGroup = "STADATA",
        .internalName = "agfile",
        .codes = "ABWG",
        .postingArea = "BU",
        .recordBuffer = 171,
        .keyBuffer = 20,
        .items =
            {
                Dat("WIJAHR", "Wirtschaftsjahr", at(0), len(4), store(9), days(-30000, 30000), fixed, req, key(1, 1)),
                Str("WGSCHL", "Warengruppenschlüssel", at(4), len(6), display(Uppercase), minLen(1), dom("WARENGRSCHL"),
                    fixed, req, key(1, 2)),
                Str("WG", "Warengruppe", at(10), len(6), minLen(1), dom("WARENGR"), fixed, key(1, 3)),
                Int("FILIALGRUPPE", "Filialgruppe", at(16), len(2), store(7), digits(4), range("0", "9999"), fixed,
                    key(1, 4)),
                Int("FILIALE", "Filiale", at(18), len(2), store(7), digits(4), range("0", "9999"), fixed, key(1, 5)),
                Loop({.from = 1, .to = 9, .stride = 1},
                     Int("SAISONAK[{i}]", "Abwkz Saison %d", at(20), len(1), store(1), digits(1), range("0", "9"))),
                Holder("TPreislagen", {.from = 1, .to = 10, .stride = 5},
                       {
                           Int("PREISLAGEN[{i}].PREISLAGE", "Preislage%d", at(29), len(4), store(1), digits(4),
                               range("0", "9999")),
                           Int("PREISLAGEN[{i}].PLAK", "Abwertungskennzeichen für die Preislage", at(33), len(1),
                               store(1), digits(1), range("0", "9"), captions(CaptionMode::Fixed)),
                       }),
                Int("SREDAK", "Abwkz scharfe Red", at(79), len(1), store(1), digits(1), range("0", "9")),
                Int("VREDAK", "Abwkz veranl Red", at(80), len(1), store(1), digits(1), range("0", "9")),
                Holder("TRestMengen", {.from = 1, .to = 9, .stride = 5},
                       {
                           Int("RESTMENGEN[{i}].RESTMENGE", "Restmenge%d", at(81), len(4), store(1), digits(4),
                               range("0", "9999")),
                           Int("RESTMENGEN[{i}].RMAK", "Abwkz Restmenge%d", at(85), len(1), store(1), digits(1),
                               range("0", "9")),
                       }),
                Holder("TZeit", {.from = 1, .to = 9, .stride = 5},
                       {
                           Dat("ZEIT[{i}].ZEITRAUM", "Zeitraum%d", at(126), len(4), store(9), days(-40000, 40000)),
                           Int("ZEIT[{i}].ZRAK", "Abwertungskennzeichen für letzten WE%d", at(130), len(1), store(1),
                               digits(1), range("0", "9")),
                       }),
            },
        .spec = {.recordLength = 171,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 5, .length = 12, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 3, .position = 17, .length = 4, .flags = 0x0100, .type = 14},
                     }},
        .links =
            {
                {.children = {"WGSchl", "WG"}, .parent = "Twgnfile", .parentKey = 1},
            },
    };
    return d;
}

Tagfile::Tagfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
