// Tgstafile "Statistik/Queue Geschäftspartner löschen": the record definition of "gstafile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tgstafile::Description()
{
    static const Definition d{
        .className = "Tgstafile",
        .caption = "Statistik/Queue Geschäftspartner löschen",
        .fileName = "gstafile.bt",
        .dataGroup = "STADATA",
        .internalName = "gstafile",
        .codes = "GSTA",
        .postingArea = "BU",
        .recordBuffer = 629,
        .keyBuffer = 10,
        .items =
            {
                Pair("PROTNR", "Protokollnummer Auftragserstellung", at(0), len(8), store(12), exponent(9),
                     dom("PROTNR"), req, key(1, 1)),
                Int("SUBPROTNR", "Subprotokollnummer Auftragserstellung", at(8), len(2), store(8), digits(4),
                    range("0", "9999"), dom("SUBPROTNR"), key(1, 2)),
                Pair("GEPNRALT", "Geschäftspartnernummer alt", at(10), len(8), store(12), exponent(7), dom("GEPNR"),
                     req, key(3, 1)),
                Pair("ORGENRALT", "Organisationseinheitennummer alt", at(18), len(8), store(12), exponent(7),
                     dom("GEPNR"), req, key(4, 1)),
                Pair("LIEFNRALT", "Lieferantennummer alt", at(26), len(8), store(12), exponent(7), dom("GEPNR"),
                     key(5, 1)),
                Pair("VKNALT", "Verkäuferinnennummer alt", at(34), len(8), store(12), exponent(7), dom("GEPNR"),
                     key(6, 1)),
                Pair("GEPNRNEU", "Geschäftspartnernummer neu", at(42), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("ORGENRNEU", "Organisationseinheitennummer neu", at(50), len(8), store(12), exponent(7),
                     dom("GEPNR")),
                Pair("LIEFNRNEU", "Lieferantennummer neu", at(58), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("VKNNEU", "Verkäuferinnennummer neu", at(66), len(8), store(12), exponent(7), dom("GEPNR")),
                Int64("RETURNCODE", "Returncode", at(74), len(8), store(12), digits(64),
                      range("-9223372036854775807", "9223372036854775807")),
                Chr("AUFGKEZ", "Aufgabenkennzeichen", at(82),
                    values("L=Löschen Geschäftspartner", "M=Löschen Kunden", "N=Löschen Lieferanten",
                           "O=Löschen Mitarbeiter", "K=Löschen Testen Geschäftspartner", "J=Löschen Testen Kunden",
                           "I=Löschen Testen Lieferanten", "H=Löschen Testen Mitarbeiter",
                           "Z=Zusammenführen Geschäftspartner", "0=Zusammenführen Kunden",
                           "1=Zusammenführen Lieferanten", "2=Zusammenführen Mitarbeiter",
                           "Y=Zusammenführen Testen Geschäftspartner", "X=Zusammenführen Testen Kunden",
                           "W=Zusammenführen Testen Lieferanten", "V=Zusammenführen Testen Mitarbeiter"),
                    dflt("K"), req),
                Chr("SATZKEZ", "Satzkennzeichen", at(83), values(" =Satz", "L=Letzter Satz")),
                Chr("ABGESKEZ", "Abgeschlossenkennzeichen", at(84), values("O=Offen", "A=Abgeschlossen", "B=Beendet"),
                    dflt("O"), req),
                Dat("DATUM", "Datum", at(85), len(4), store(9), days(-40000, 40000)),
                Zeit("ZEIT", "Uhrzeit", at(89), len(4), store(9), timeForm(2)),
                Pair("USER", "Benutzer", at(93), len(8), store(11), exponent(7), dom("GEPNR")),
                Pair("VERWPROTNR", "Protokollnummer Durchführung", at(101), len(8), store(12), exponent(9),
                     dom("PROTNR"), req, key(2, 1)),
                Dat("VERWDATUM", "Datum Durchführung", at(109), len(4), store(9), days(-40000, 40000)),
                Zeit("VERWZEIT", "Uhrzeit Durchführung", at(113), len(4), store(9), timeForm(2)),
                Str("DISPLSTRALT", "Adresse alt", at(117), len(256)),
                Str("DISPLSTRNEU", "Adresse neu", at(373), len(256)),
            },
        .spec = {.recordLength = 629,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 10, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 102, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 11, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 19, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 5, .segment = 1, .position = 27, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 6, .segment = 1, .position = 35, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tgstafile::Tgstafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
