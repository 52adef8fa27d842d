// TOrgeFile "Organisationseinheit": the record definition of "OrgeFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &TOrgeFile::Description()
{
    static const Definition d{
        .className = "TOrgeFile",
        .caption = "Organisationseinheit",
        .fileName = "OrgeFile.bt",
        .dataGroup = "STADATA",
        .internalName = "OrgeFile",
        .codes = "ORGE",
        .postingArea = "BU",
        .recordBuffer = 278,
        .keyBuffer = 16,
        .items =
            {
                Pair("GEP", "Geschäftspartner", at(0), len(8), store(12), exponent(7), dom("GEPNR"), req, key(1, 1)),
                Pair("NR", "Nummer", at(8), len(8), store(12), exponent(7), dom("ORGNR"), req, key(1, 2)),
                Int("TYP", "Typ", at(16), len(2), store(8), digits(4), range("0", "9999"), empty("-1"), req),
                Chr("MANDKZ", "Mandant-Kennzeichen", at(18), values("J=Ja", "N=Nein"), dflt("\x00"), empty("\x00"), req,
                    key(2, 1)),
                Int("KSTNR", "Kostenstellennr.", at(19), len(4), store(10), digits(8), range("0", "99999999"),
                    key(2, 2)),
                Pair("KSTGEP", "Geschäftspartner für Altkey1", at(23), len(8), store(12), exponent(7), dom("GEPNR"),
                     key(2, 3)),
                Str("NAME", "Name", at(31), len(40)),
                Pair("ADR", "Adressnr.", at(71), len(8), store(12), exponent(7), dom("ADRNR"), key(3, 1)),
                Str("FILLER1", "FILLER1", at(79), len(4), dom("FILLER")),
                Str("VORWAHLTELEFON1", "1. Vorwahl", at(83), len(8)),
                Str("TELEFON1", "1. Telefonnr.", at(91), len(12)),
                Str("VORWAHLF", "1. Vorwahl", at(103), len(8)),
                Str("FAX", "Fax", at(111), len(12)),
                Str("VORWAHLTELEFON2", "2. Vorwahl", at(123), len(8)),
                Str("TELEFON2", "2. Telefonnr.", at(131), len(12)),
                Str("POSTFACH", "Postfach", at(143), len(6)),
                Str("NWRNR", "Nwr-Nummer", at(149), len(6), display(Ziffern), minLen(6), dflt("000000")),
                Chr("NWRTYP", "Quickfiliale", at(155), values(" =", "Q=Quick")),
                Str("FILLER2", "FILLER2", at(156), len(8), dom("FILLER")),
                Str("INTERNETADR", "Internetadresse", at(164), len(50)),
                Pair("ADRGEP", "Adressverweis Gep.", at(214), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("ADRORG", "Adressverweis Org.", at(222), len(8), store(12), exponent(7), dom("ORGNR")),
                Chr("BRIEFKOPFKZ", "Briefkopf-Kennzeichen", at(230), values("J=Ja", "N=Nein"), dflt("N")),
                Str("ILN", "Int. Lokationsnummer", at(231), len(13), display(Ziffern), dom("ILN"), key(4, 1)),
                Str("USTIDNR", "Umsatzsteuer-Identnummer", at(244), len(14), dom("USTIDNR"), key(5, 1)),
                Str("VORWAHLHANDY", "Vorwahl Handy", at(258), len(8)),
                Str("HANDY", "Handynr.", at(266), len(12)),
            },
        .spec = {.recordLength = 278,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 19, .length = 13, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 72, .length = 8, .flags = 0x0103, .type = 0},
                         {.key = 4, .segment = 1, .position = 232, .length = 13, .flags = 0x0103, .type = 0},
                         {.key = 5, .segment = 1, .position = 245, .length = 14, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
        .derived =
            {
                {.source = "GEP", .copy = "KSTGEP", .handover = Handover::KeyValue},
            },
    };
    return d;
}

TOrgeFile::TOrgeFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
