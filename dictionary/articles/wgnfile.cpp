// Twgnfile "Warengruppen": the record definition of "wgnfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/articles.json; change the table, not this file.
#include "dictionary/articles/articles.h"

using namespace dictionary;

const Definition &Twgnfile::Description()
{
    static const Definition d{
        .className = "Twgnfile",
        .caption = "Warengruppen",
        .fileName = "wgnfile.bt",
        .dataGroup = "STADATA",
        .internalName = "wgnfile",
        .codes = "WAGR",
        .postingArea = "BU",
        .recordBuffer = 241,
        .keyBuffer = 14,
        .items =
            {
                Str("WGSCHLUESSEL", "Warengruppenschlüssel", at(0), len(6), minLen(1), dom("WARENGRSCHL"), fixed, req,
                    key(1, 1)),
                Str("KENNUNG", "Kurzbezeichnung", at(6), len(6), minLen(1), dom("WARENGR"), fixed, key(1, 2)),
                Str("WGSCHLUESSEL1", "Warengruppenschlüssel1", at(12), len(6), minLen(1), dom("WARENGRSCHL"), fixed,
                    key(2, 1)),
                Str("HG", "Hauptgruppe", at(18), len(2), minLen(1), dom("HAUPTGRKENN"), req, key(2, 2)),
                Str("KENNUNG1", "Kennung1", at(20), len(6), minLen(1), dom("WARENGR"), fixed, key(2, 3)),
                Str("WGSCHLUESSEL2", "Warengruppenschlüssel2", at(26), len(6), minLen(1), dom("WARENGRSCHL"), fixed,
                    key(3, 1)),
                Int("LENKENNUNG", "Länge Kennung", at(32), len(1), store(1), digits(1), range("0", "6"), key(3, 2)),
                Str("KENNUNG2", "Kennung2", at(33), len(6), minLen(1), dom("WARENGR"), fixed, key(3, 3)),
                Str("TEXT", "Name der Warengruppe, Gesamt", at(39), len(60)),
                Str("HIERARCHIETEXT", "Name der Warengruppe, Hierarchie", at(99), len(60)),
                Chr("STATUS", "STATUS", at(159), values("A=Aktiv", "P=Passiv"), dflt("A")),
                Dat("ABDATUM", "Passiv ab", at(160), len(4), store(9), days(-40000, 40000)),
                Str("ETIKETT", "Etikett", at(164), len(8)),
                Int("ANZAHL", "Etikettenanzahl", at(172), len(2), store(7), digits(2), range("0", "10")),
                Int("PTYPID", "ProdukttypID", at(174), len(2), store(7), digits(4), range("0", "9999"),
                    dom("PRODUKTTYPID")),
                Str("FILLER", "FILLER", at(176), len(33), dom("FILLER")),
                Loop({.from = 1, .to = 9, .stride = 2},
                     Int("PREISLAGEN[{i}]", "PREISLAGE %d", at(209), len(2), store(7), digits(4), range("0", "9999"))),
                Chr("SWG", "SWG", at(227), values("S=Sommer", "W=Winter", "G=Ganzjährig"), dflt("G")),
                Str("MEHRWERTSTEUER", "Mehrwertsteuer", at(228), len(8), dom("MWSTDOMAIN"), req),
                Str("MENGENEINHEIT", "Mengeneinheiten", at(236), len(5), dom("MENGENEINHEITEN")),
            },
        .spec = {.recordLength = 241,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 12, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 13, .length = 14, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 27, .length = 13, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"HG"}, .parent = "Thgfile", .parentKey = 1},
            },
        .derived =
            {
                {.source = "WGSCHLUESSEL", .copy = "WGSCHLUESSEL1"},
                {.source = "KENNUNG", .copy = "KENNUNG1"},
                {.source = "WGSCHLUESSEL", .copy = "WGSCHLUESSEL2"},
                {.source = "KENNUNG", .copy = "KENNUNG2"},
            },
    };
    return d;
}

Twgnfile::Twgnfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
