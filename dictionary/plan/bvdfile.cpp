// Tbvdfile "Betriebsvergleiche": the record definition of "bvdfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &Tbvdfile::Description()
{
    static const Definition d{
        .className = "Tbvdfile",
        .caption = "Betriebsvergleiche",
        .fileName = "bvdfile.bt",
        .dataGroup = "STADATA",
        .internalName = "bvdfile",
        .codes = "BVDA",
        .postingArea = "BU",
        .recordBuffer = 83,
        .keyBuffer = 23,
        .items =
            {
                Int("GRUPPENNUMMER", "Gruppennummer", at(0), len(2), store(7), digits(3), range("0", "999"), fixed,
                    key(1, 1), key(3, 1)),
                Int("MITGLIEDSNUMMER", "Mitgliedsnummer", at(2), len(4), store(9), digits(8), range("0", "99999999"),
                    fixed, key(1, 2), key(3, 2)),
                Str("KENNUNG", "Kennung", at(6), len(3), req, key(1, 3), key(2, 1)),
                Str("BESTELLNR", "Bestellnummer", at(9), len(12), minLen(5), dflt(" "), empty(" "), fixed, key(1, 4),
                    key(2, 2)),
                Int("AUSARTNR", "Ausführungsart", at(21), len(2), store(1), digits(2), range("0", "99"), fixed,
                    key(1, 5), key(2, 3)),
                Int("ART.ANZVKSTELLEN", "Anzahl Verkaufsstellen", at(23), len(4), store(9), digits(8),
                    range("0", "99999999"), unbound),
                Int("ART.VKMENGESAISON", "Verkaufsmenge Saison", at(27), len(4), store(9), digits(8),
                    range("0", "99999999"), unbound),
                Int("ART.VKMENGEWOCHE", "Verkaufsmenge Woche", at(31), len(4), store(9), digits(8),
                    range("0", "99999999"), unbound),
                Int("ART.VKMENGEVIERWOCHEN", "Verkaufsmenge 4 Wochen", at(35), len(4), store(9), digits(8),
                    range("0", "99999999"), unbound),
                Int("ART.AQ", "Abverkaufsquote", at(39), len(2), store(7), digits(3), range("0", "100"), unbound),
                Int("ART.VKMENGERED", "Verkaufsmenge reduziert Saison", at(41), len(4), store(9), digits(8),
                    range("0", "99999999"), unbound),
                Int("ART.BAMENGE", "Bestandsmenge", at(45), len(4), store(9), digits(8), range("0", "99999999"),
                    unbound),
                Int("ART.DIMENGE", "Verkaufsmenge Saison", at(49), len(4), store(9), digits(8), range("0", "99999999"),
                    unbound),
                Int("ART.WOCHE", "Kalenderwoche Erzeugung", at(53), len(2), store(7), digits(2), range("0", "53"),
                    unbound),
                Dat("ART.DATUM", "Erzeugungsdatum", at(55), len(4), store(9), days(-40000, 40000), unbound),
                Int("ART.VKEK", "Ek Verkäufe", at(59), len(4), store(9), digits(9), range("0", "999999999"), unbound),
                Int("ART.VKIVK", "Ist-Vk Verkäufe", at(63), len(4), store(9), digits(9), range("0", "999999999"),
                    unbound),
                Int("ART.VKSVK", "Soll-Vk Verkäufe", at(67), len(4), store(9), digits(9), range("0", "999999999"),
                    unbound),
                Int("ART.VKIVKRED", "Ist-Vk reduzierte Verkäufe", at(71), len(4), store(9), digits(9),
                    range("0", "999999999"), unbound),
                Int("ART.BAEK", "Ek Bestände", at(75), len(4), store(9), digits(9), range("0", "999999999"), unbound),
                Int("ART.BASVK", "Soll-Vk Bestände", at(79), len(4), store(9), digits(9), range("0", "999999999"),
                    unbound),
                Str("INF.MGNAME", "Name", at(23), len(20), unbound),
                Dat("INF.DATUMLETZTEUEB", "Übertragungssdatum", at(43), len(4), store(9), days(-40000, 40000), unbound),
                Str("INF.FILLER", "INF.FILLER", at(47), len(36), dom("FILLER"), unbound),
            },
        .spec = {.recordLength = 83,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 6, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 2, .position = 7, .length = 17, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 7, .length = 17, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 1, .length = 6, .flags = 0x0101, .type = 14},
                     }},
        .links = {},
        .variant = {.selector = "KENNUNG",
                    .cases =
                        {
                            {.kinds = {"ART"},
                             .fields = {"ART.ANZVKSTELLEN", "ART.VKMENGESAISON", "ART.VKMENGEWOCHE",
                                        "ART.VKMENGEVIERWOCHEN", "ART.AQ", "ART.VKMENGERED", "ART.BAMENGE",
                                        "ART.DIMENGE", "ART.WOCHE", "ART.DATUM", "ART.VKEK", "ART.VKIVK", "ART.VKSVK",
                                        "ART.VKIVKRED", "ART.BAEK", "ART.BASVK"}},
                            {.kinds = {"INF"}, .fields = {"INF.MGNAME", "INF.DATUMLETZTEUEB", "INF.FILLER"}},
                        }},
    };
    return d;
}

Tbvdfile::Tbvdfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
