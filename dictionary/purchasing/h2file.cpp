// Th2file "LieferantenAuftrag": the record definition of "h2file.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Th2file::Description()
{
    static const Definition d{
        .className = "Th2file",
        .caption = "LieferantenAuftrag",
        .fileName = "h2file.bt",
        .dataGroup = "STADATA",
        .internalName = "h2file",
        .codes = "H2AN",
        .postingArea = "DE",
        .recordBuffer = 343,
        .keyBuffer = 36,
        .items =
            {
                Str("LIEFERANTENNUMMER", "LieferantenNummer", at(0), len(8), minLen(8), fixed, req, key(1, 1),
                    key(2, 1)),
                Dat("AUFTRAGSDATUM", "AuftragsDatum", at(8), len(8), store(1), days(-40000, 400000), fixed, req,
                    key(1, 2), key(2, 2)),
                Str("LIEFARTNUMMER", "LiefArtNummer", at(16), len(20), minLen(1), fixed, req, key(2, 3)),
                Int("LFDNR", "LfdNr", at(36), len(4), store(1), digits(4), range("1", "9999"), fixed, req, key(1, 3)),
                Int("LIEFLANDSCHLUESSEL", "LiefLandSchluessel", at(40), len(3), store(1), digits(3), range("0", "999"),
                    dflt("-1"), empty("-1"), req),
                Str("LIEFERANTENNAME", "LieferantenName", at(43), len(10), req),
                Int("FILIALNUMMER", "FilialNummer", at(53), len(3), store(1), digits(3), range("0", "999"), dflt("-1"),
                    empty("-1")),
                Str("LIEFTERMINDEK", "LiefTerminDek", at(56), len(3), minLen(3), req),
                Str("LIEFTERMINJAHR", "LiefTerminJahr", at(59), len(4), minLen(4), req),
                Str("KATALOGNR", "KatalogNr", at(63), len(10)),
                Str("MODELLNAME", "ModellName", at(73), len(11)),
                Str("MATERIAL", "Material", at(84), len(20)),
                Str("FARBE", "Farbe", at(104), len(20)),
                Str("FORMLINIE", "FormLinie", at(124), len(11)),
                Str("WEITE", "Weite", at(135), len(4)),
                Str("SPRENGUNG", "Sprengung", at(139), len(3)),
                Str("EASNR", "EASNr", at(142), len(9)),
                Str("VALUTA", "Valuta", at(151), len(3)),
                Flt("KUNDENRABATT", "KundenRabatt", at(154), len(4), store(1), digits(5), decimals(2),
                    range("0", "99.99")),
                Flt("ARTIKELRABATT", "ArtikelRabatt", at(158), len(4), store(1), digits(5), decimals(2),
                    range("0", "99.99")),
                Flt("TERMINRABATT", "TerminRabatt", at(162), len(4), store(1), digits(5), decimals(2),
                    range("0", "99.99")),
                Flt("FUNKTIONSRABATT", "FunktionsRabatt", at(166), len(4), store(1), digits(5), decimals(2),
                    range("0", "99.99")),
                Flt("SONSTIGERRABATT", "SonstigerRabatt", at(170), len(4), store(1), digits(5), decimals(2),
                    range("0", "99.99")),
                Loop({.from = 1, .to = 4, .stride = 8}, Flt("EKPREIS[{i}]", "EkPreis%d", at(174), len(8), store(1),
                                                            digits(9), decimals(2), range("0", "999999.99"))),
                Loop({.from = 1, .to = 4, .stride = 8}, Flt("VKPREIS[{i}]", "VkPreis%d", at(206), len(8), store(1),
                                                            digits(9), decimals(2), range("0", "999999.99"))),
                Loop({.from = 1, .to = 4, .stride = 2},
                     Int("IND[{i}]", "Ind%d", at(238), len(2), store(1), digits(2), range("0", "99"))),
                Str("WAEHRUNG", "Waehrung", at(246), len(3), minLen(1), dom("WHKUERZEL")),
                Int("STARTINDEX", "StartIndex", at(249), len(2), store(1), digits(2), range("1", "99"), req),
                Loop({.from = 1, .to = 19, .stride = 3},
                     Int("PAARZAHLEN[{i}]", "Paarzahlen%d", at(251), len(3), store(1), digits(3), range("0", "999"))),
                Int("INDKLG", "IndklG", at(308), len(2), store(1), digits(2), range("0", "99")),
                Int("INDGRG", "IndgrG", at(310), len(2), store(1), digits(2), range("0", "99")),
                Str("GROESSENGANG", "Groessengang", at(312), len(3), minLen(3), dom("GGGROESSENGANG"), req),
                Str("NWRBESTELLNR", "NWRBestellNr", at(315), len(12)),
                Str("NWRAUSART", "NWRAusArt", at(327), len(2)),
                Str("NWRGRUNDARTIKELNR", "NWRGrundartikelNr", at(329), len(8)),
                Str("NWRFEDASKATEGORIE", "NWRFedasKategorie", at(337), len(1)),
                Str("NWRFEDASERLEBNISBEREICH", "NWRFedasErlebnisbereich", at(338), len(2)),
                Str("NWRFEDASWARENHAUPTGRUPPE", "NWRFedasWarenHauptgruppe", at(340), len(2)),
                Str("NWRFEDASWARENUNTERGRUPPE", "NWRFedasWarenUntergruppe", at(342), len(1)),
            },
        .spec = {.recordLength = 343,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 37, .length = 4, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 36, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"Groessengang"}, .parent = "Tggfile", .parentKey = 1},
            },
    };
    return d;
}

Th2file::Th2file(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
