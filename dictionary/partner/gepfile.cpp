// TGepFile "Geschäftspartner": the record definition of "GepFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &TGepFile::Description()
{
    static const Definition d{
        .className = "TGepFile",
        .caption = "Geschäftspartner",
        .fileName = "GepFile.bt",
        .dataGroup = "STADATA",
        .internalName = "GepFile",
        .codes = "GESP",
        .postingArea = "BU",
        .recordBuffer = 435,
        .keyBuffer = 14,
        .items =
            {
                Pair("NR", "Nummer", at(0), len(8), store(12), exponent(7), dom("GEPNR"), req, key(1, 1)),
                Str("KEYNAME", "Name für Schlüssel", at(8), len(10), key(2, 1)),
                Chr("BLZKZ", "Kennzeichen", at(18),
                    values("B=Bankleitzahl", "K=Krankenkasse", "V=Versicherung", "F=Finanzamt", "M=Amt", "G=Gericht",
                           "O=Kommune", "H=IHK", "N=Berufsgenossenschaften", "I=VWL-Institut"),
                    key(3, 1)),
                Int("BLZ", "Kennzahl", at(19), len(4), store(10), digits(8), range("1", "99999999"), key(3, 2)),
                Str("NAME1", "Name (Zeile 1)", at(23), len(40), minLen(1), req, keyField),
                Str("NAME2", "Name (Zeile 2)", at(63), len(40)),
                Str("VORNAME", "Vorname", at(103), len(30)),
                Str("TITEL", "Titel", at(133), len(20)),
                Str("AMTSTITEL", "Amtstitel", at(153), len(40)),
                Chr("GESCHLECHT", "Geschlecht", at(193), values("M=Männlich", "W=Weiblich", " =Unbekannt")),
                Dat("GEBURTSDATUM", "Geburtsdatum", at(194), len(4), store(10), days(-36500, 0)),
                Str("ILN", "Int. Lokationsnummer", at(198), len(13), display(Ziffern), dom("ILN"), key(4, 1)),
                Str("USTIDNR", "Umsatzsteuer-Identnummer", at(211), len(14), dom("USTIDNR"), key(5, 1)),
                Pair("ZRUEBER", "Zntralregulierer", at(225), len(8), store(12), exponent(7), dom("GEPNR")),
                Dat("ZRSPERRE", "ZR-Sperrdatum", at(233), len(4), store(10), days(-10000, 10000)),
                Str("ZRMITGLIEDSNR", "ZR-Mitgliedsnr.", at(237), len(15)),
                Str("WAEHRUNG", "Währung", at(252), len(3), minLen(1), dom("WHKUERZEL"), req),
                Str("SPRACHE", "Sprache", at(255), len(3), minLen(1), dom("SPRACHKUERZEL"), req),
                Int("GRUPPENBILDNERTYP", "Gruppenbildnertyp", at(258), len(2), store(8), digits(4), range("0", "9999"),
                    fixed),
                Int("ANREDETYP", "Anredetyp", at(260), len(2), store(8), digits(4), range("0", "9999"), fixed),
                Int("FAMILIENANREDETYP", "Familienanredetyp", at(262), len(2), store(8), digits(4), range("0", "9999"),
                    fixed),
                Str("ANREDE", "Anrede", at(264), len(60)),
                Str("GRUSS", "Grußformel", at(324), len(80)),
                Chr("AUSWEISNRKZ", "Ausweisnr.-Kennzeichen", at(404)),
                Str("AUSWEISNR", "Ausweisnr.", at(405), len(20)),
                Chr("STATUS", "Status", at(425), values("A=Aktiv", "P=Passiv"), dflt("A")),
                Dat("ABDATUM", "Passiv ab", at(426), len(4), store(9), days(-40000, 40000)),
                Chr("MAILSTATUS", "Mailing Status", at(430), values("A=Aktiv", "P=Passiv"), dflt("A")),
                Dat("MAILABDATUM", "Mailing Passiv ab", at(431), len(4), store(9), days(-40000, 40000)),
            },
        .spec = {.recordLength = 435,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 10, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 19, .length = 5, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 199, .length = 13, .flags = 0x0103, .type = 0},
                         {.key = 5, .segment = 1, .position = 212, .length = 14, .flags = 0x0103, .type = 0},
                     }},
        .links =
            {
                {.children = {"Waehrung"}, .parent = "Twhfile", .parentKey = 1},
                {.children = {"Sprache"}, .parent = "TLgfile", .parentKey = 1},
            },
        .derived =
            {
                {.source = "NAME1", .copy = "KEYNAME", .upperPrefix = 10, .upperPattern = true},
            },
    };
    return d;
}

TGepFile::TGepFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
