// Tartifile "KatalogArtikel": the record definition of "artifile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tartifile::Description()
{
    static const Definition d{
        .className = "Tartifile",
        .caption = "KatalogArtikel",
        .fileName = "artifile.bt",
        .dataGroup = "STADATA",
        .internalName = "artifile",
        .codes = "ARTI",
        .postingArea = "DE",
        .recordBuffer = 930,
        .keyBuffer = 22,
        .items =
            {
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(0), len(8), minLen(4), fixed, req, key(1, 1), key(2, 1)),
                Str("BESTELLNR", "BestellNr", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AENDERUNGSNR", "AenderungsNr", at(20), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    fixed, req, key(1, 3)),
                Str("GRUNDARTIKELNR", "GrundArtikelNr", at(22), len(8), minLen(1), fixed, req, key(2, 2)),
                Str("LIEFERANTENNR", "LieferantenNr", at(30), len(8), minLen(1), fixed, req, key(3, 1)),
                Str("BEZEICHNUNG", "Bezeichnung", at(38), len(40)),
                Str("LIEFERANTENNAME", "LieferantenName", at(78), len(40), minLen(2), req),
                Chr("KENNZAKTUELL", "KennzAktuell", at(118), values("J=Ja", "N=Nein"), req),
                Str("MARKETINGGRUPPE", "MarketingGruppe", at(119), len(40)),
                Str("PROSPEKT", "Prospekt", at(159), len(40)),
                Str("QORGG", "QORGG", at(199), len(4), minLen(1), req),
                Str("LIEFGG", "LiefGG", at(203), len(4), minLen(1), req),
                Str("SONDERPROG", "SonderProg", at(207), len(40)),
                Str("EIGENMARKE", "EigenMarke", at(247), len(40)),
                Loop({.from = 1, .to = 5, .stride = 4}, Int("ARTIKELVERPACKEINHEIT[{i}]", "ArtikelVerpackEinheit%d",
                                                            at(287), len(4), store(1), digits(4), range("0", "9999"))),
                Loop({.from = 1, .to = 68, .stride = 4}, Int("GROESSENBESTELLEINHEIT[{i}]", "GroessenBestellEinheit%d",
                                                             at(307), len(4), store(1), digits(4), range("0", "9999"))),
                Str("ZEITRAUM", "ZeitRaum", at(579), len(40)),
                Chr("BESTELLTYP", "BestellTyp", at(619), values(" ", "1", "2", "3")),
                Chr("KENNZGESCHART", "KennzGeschArt", at(620), values("1", "2"), req),
                Str("HERSTLAND", "HerstLand", at(621), len(40)),
                Str("RECHNUNGSWAEHRUNG", "RechnungsWaehrung", at(661), len(40)),
                Str("HERSTWAEHRUNG", "HerstWaehrung", at(701), len(40)),
                Chr("KENNZFLOATING", "KennzFloating", at(741), values(" ", "T", "F")),
                Chr("KENNZAENDERUNGGEBUCHT", "KennzAenderungGebucht", at(742), values("N", "J"), req),
                Str("MENGENEINHEIT", "MengenEinheit", at(743), len(40)),
                Int("MINDESTBESTELLMENGE", "MindestBestellMenge", at(783), len(8), store(1), digits(8),
                    range("0", "99999999")),
                Str("VERPACKUNG", "Verpackung", at(791), len(40)),
                Int("VALUTAHERSTELLER", "ValutaHersteller", at(831), len(3), store(1), digits(3), range("0", "999")),
                Str("ARTIKELINFORMATION", "ArtikelInformation", at(834), len(70)),
                Int("FEDASKATEGORIE", "FEDASKategorie", at(904), len(1), store(1), digits(1), range("0", "9"),
                    empty("-1")),
                Int("FEDASERLEBNISBEREICH", "FEDASErlebnisbereich", at(905), len(2), store(1), digits(2),
                    range("0", "99"), empty("-1")),
                Int("FEDASWARENHAUPTGRUPPE", "FEDASWarenHauptgruppe", at(907), len(2), store(1), digits(2),
                    range("0", "99"), empty("-1")),
                Int("FEDASWARENUNTERGRUPPE", "FEDASWarenUntergruppe", at(909), len(1), store(1), digits(1),
                    range("0", "9"), empty("-1")),
                Dat("ERSTELLDATUM", "ErstellDatum", at(910), len(8), store(1), days(-40000, 400000), req),
                Dat("AENDERUNGSDATUM", "AenderungsDatum", at(918), len(8), store(1), days(-40000, 400000)),
                Str("HERKUNFT", "Herkunft", at(926), len(4)),
            },
        .spec = {.recordLength = 930,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 22, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 8, .flags = 0x0113, .type = 0},
                         {.key = 2, .segment = 2, .position = 23, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 31, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tartifile::Tartifile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
