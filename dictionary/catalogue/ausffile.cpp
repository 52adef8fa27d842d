// Tausffile "Katalogausführungsart": the record definition of "ausffile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &Tausffile::Description()
{
    static const Definition d{
        .className = "Tausffile",
        .caption = "Katalogausführungsart",
        .fileName = "ausffile.bt",
        .dataGroup = "STADATA",
        .internalName = "ausffile",
        .codes = "AUSF",
        .postingArea = "DE",
        .recordBuffer = 1137,
        .keyBuffer = 33,
        .items =
            {
                Str("GROSSHAENDLERNR", "GrosshaendlerNr", at(0), len(8), minLen(4), fixed, req, key(1, 1)),
                Str("BESTELLNR", "BestellNr", at(8), len(12), minLen(5), fixed, req, key(1, 2)),
                Int("AUSARTNR", "AusArtNr", at(20), len(2), store(1), digits(2), range("1", "99"), fixed, req,
                    key(1, 3)),
                Int("AENDERUNGSNR", "AenderungsNr", at(22), len(2), store(1), digits(2), range("0", "99"), empty("-1"),
                    fixed, req, key(1, 4)),
                Str("LIEFERANTENNR", "LieferantenNr", at(24), len(8), minLen(1), fixed, req, key(2, 1)),
                Str("LIEFARTNR", "LiefArtNr", at(32), len(25), minLen(1), fixed, req, key(2, 2)),
                Chr("KENNZFESTFREIBEIDES", "KennzFestFreiBeides", at(57), values("S", "F", "B"), req),
                Str("LIEFFARBE", "LiefFarbe", at(58), len(10)),
                Str("ARTNR16", "ArtNr16", at(68), len(6)),
                Str("ARTNR79", "ArtNr79", at(74), len(3)),
                Chr("KENNZLIEFTERMINFV", "KennzLiefTerminFV", at(77), values("F", "V"), req),
                Chr("KENNZLIEFTERMINMD", "KennzLiefTerminMD", at(78), values("M", "D", " ")),
                Dat("LIEFTERMINM", "LiefTerminM", at(79), len(8), store(1), days(-40000, 400000), inverted),
                Str("LIEFTERMIND", "LiefTerminD", at(87), len(3)),
                Int("PREISGRUPPENNR", "PreisGruppenNr", at(90), len(2), store(1), digits(2), range("1", "99"), req),
                Int("VALUTAGESCHART1", "ValutaGeschArt1", at(92), len(3), store(1), digits(3), range("0", "999")),
                Dat("VALUTAGESCHART2", "ValutaGeschArt2", at(95), len(8), store(1), days(-40000, 400000), inverted),
                Chr("KENNZAKTIVPASSIV", "KennzAktivPassiv", at(103), values("A", "P")),
                Chr("KENNZARTIKELIMPROSPEKT", "KennzArtikelImProspekt", at(104), values("N", "J")),
                Chr("KENNZALSBILDIMPROSPEKT", "KennzAlsBildImProspekt", at(105), values("J", "N")),
                Chr("KENNZZUTEILUNGSARTIKEL", "KennzZuteilungsArtikel", at(106), values("J", "N"), req),
                Int("ERGAENZUNGFUERAUSART", "ErgaenzungFuerAusArt", at(107), len(2), store(1), digits(2),
                    range("1", "99")),
                Loop({.from = 1, .to = 68, .stride = 2}, Int("AUSSCHLUSSINDEX[{i}]", "AusschlussIndex%d", at(109),
                                                             len(2), store(1), digits(2), range("1", "99"))),
                Loop({.from = 1, .to = 68, .stride = 13},
                     Str("EANCODE[{i}]", "EANCode%d", at(245), len(13), minLen(13))),
                Str("QORGG", "QORGG", at(1129), len(4), minLen(1)),
                Int("VONINDEX", "Index von", at(1133), len(2), store(1), digits(2), range("1", "70"), fixed),
                Int("BISINDEX", "Index bis", at(1135), len(2), store(1), digits(2), range("1", "70"), fixed),
            },
        .spec = {.recordLength = 1137,
                 .pageSize = 2048,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 24, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 25, .length = 33, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tausffile::Tausffile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
