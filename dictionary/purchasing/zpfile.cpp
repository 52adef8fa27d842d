// Tzpfile "Preis": the record definition of "zpfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#include "dictionary/purchasing/purchasing.h"

using namespace dictionary;

const Definition &Tzpfile::Description()
{
    static const Definition d{
        .className = "Tzpfile",
        .caption = "Preis",
        .fileName = "zpfile.bt",
        .dataGroup = "STADATA",
        .internalName = "zpfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 118,
        .keyBuffer = 21,
        .items =
            {
                Str("ARTNR", "Artikelnummer", at(0), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req, key(1, 1)),
                Dat("SPEIDATUM", "SpeiDatum", at(9), len(4), store(10), days(-40000, 400000), fixed, req, key(1, 2)),
                Zeit("SPEIZEIT", "SpeiZeit", at(13), len(4), store(10), timeForm(0), fixed, req, key(1, 3)),
                Int("LFDNR", "LfdNr", at(17), len(2), store(8), digits(4), range("0", "9999"), empty("-1"), fixed, req,
                    key(1, 4)),
                Int("RECHNERNR", "RechnerNr", at(19), len(2), store(8), digits(4), range("0", "9999"), req, key(1, 5)),
                Str("VORGANG", "Vorgang", at(21), len(2), display(Uppercase), minLen(2), fixed, req, key(2, 1)),
                Int("FILIALE", "Filialnummer", at(23), len(2), store(7), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN")),
                Pair("PROTNR", "Protokollnummer", at(25), len(13), store(1), exponent(9), dom("PROTNR"), fixed,
                     key(3, 1)),
                Int("SUBPROTNR", "Subprotokollnummer", at(38), len(4), store(1), digits(4), range("0", "9999"),
                    dom("SUBPROTNR"), fixed, key(3, 2)),
                Int("VONINDEX", "VonIndex", at(42), len(2), store(1), digits(2), range("0", "99"), key(3, 3)),
                Int("BISINDEX", "BisIndex", at(44), len(2), store(1), digits(2), range("0", "99")),
                Pair("VERWEISPROTNR", "Verweis-Protokollnummer", at(46), len(13), store(1), exponent(9), dom("PROTNR"),
                     fixed),
                Int("VERWEISSUBPROTNR", "Verweissubprotokollnummer", at(59), len(4), store(1), digits(4),
                    range("0", "9999"), dom("SUBPROTNR"), fixed),
                Flt("EKPREIS", "EK-Preis", at(63), len(4), store(9), digits(10), decimals(2), range("0", "9999999.99")),
                Flt("VKPREIS", "VK-Preis", at(67), len(4), store(9), digits(10), decimals(2), range("0", "9999999.99")),
                Int("MENGE", "Menge", at(71), len(4), store(9), digits(7), range("0", "9999999")),
                Str("LIMITSAISONTYP", "Limitsaisontyp", at(75), len(3), minLen(1), dom("SAISONKUERZEL")),
                Int("LIMITSAISONJAHR", "Limitsaisonjahr", at(78), len(4), store(1), digits(4), range("1", "9999")),
                Flt("RABEFF", "Rabatt effektiv", at(82), len(2), store(7), digits(5), decimals(2), range("0", "99.99")),
                Dat("BESTDATUM", "Bestell-Datum", at(84), len(4), store(9), days(-40000, 40000), fixed),
                Dat("DATUM", "Wareneingangs-Datum", at(88), len(4), store(9), days(-40000, 40000), fixed),
                Dat("LIEFERTERMIN", "Liefertermin", at(92), len(4), store(9), days(-40000, 40000)),
                Str("WAEHRUNG", "Währung", at(96), len(3), minLen(1), dom("WHKUERZEL"), fixed),
                Flt("KURS", "Kurs", at(99), len(8), store(11), digits(12), decimals(6), range("0", "99999.999999")),
                Int("KURSEINHEIT", "KursEinheit", at(107), len(4), store(9), digits(5), range("0", "99999")),
                Int("VALUTA", "Valuta", at(111), len(2), store(7), digits(3), range("0", "999")),
                Str("VKWAEHRUNG", "VK-Währung", at(113), len(3), minLen(1), dflt(" "), empty(" "), req),
                Int("ETPREISEFLAG", "Etikettenpreise-Flag", at(116), len(2), store(7), digits(4),
                    range("-9999", "9999")),
            },
        .spec = {.recordLength = 118,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 20,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 21, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 22, .length = 2, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 26, .length = 19, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"ArtNr"}, .parent = "Taafile", .parentKey = 1},
                {.children = {"Waehrung"}, .parent = "Twhfile", .parentKey = 1},
                {.children = {"LimitSaisonTyp", "LimitSaisonJahr"}, .parent = "TStfile", .parentKey = 1},
            },
    };
    return d;
}

Tzpfile::Tzpfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
