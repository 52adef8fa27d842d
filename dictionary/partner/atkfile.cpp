// Tatkfile "Auftragskopf": the record definition of "atkfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tatkfile::Description()
{
    static const Definition d{
        .className = "Tatkfile",
        .caption = "Auftragskopf",
        .fileName = "atkfile.bt",
        .dataGroup = "STADATA",
        .internalName = "atkfile",
        .codes = "ATKO",
        .postingArea = "BU",
        .recordBuffer = 177,
        .keyBuffer = 32,
        .items =
            {
                Int("MANDANT", "Mandant", at(0), len(2), store(1), digits(2), range("0", "99"), dflt("-1"), empty("-1"),
                    fixed, req, key(1, 1)),
                Int("WIRTSJAHR", "Wirtschaftsjahr", at(2), len(2), store(8), digits(4), range("0", "9999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 2)),
                Str("PHASE", "Phase", at(4), len(2), dflt(" "), empty(" "), fixed, req, key(1, 3)),
                Int("RECHNERNR", "Rechnernummer", at(6), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 4)),
                Int("AUFTRNR", "Auftragsnummer", at(8), len(4), store(10), digits(6), range("0", "999999"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 5)),
                Int("ERGNR", "Ergänzungsnummer", at(12), len(2), store(1), digits(2), range("0", "99"), dflt("-1"),
                    empty("-1"), fixed, req, key(1, 6)),
                Pair("AGNR", "GepNr Auftraggeber", at(14), len(8), store(12), exponent(7), dom("GEPNR"), key(2, 1)),
                Pair("ORGAG", "OrgNr Auftraggeber", at(22), len(8), store(12), exponent(7), dom("GEPNR"), key(2, 2)),
                Pair("ANNR", "GepNr Auftragnehmer", at(30), len(8), store(12), exponent(7), dom("GEPNR"), key(2, 3)),
                Pair("ORGAN", "OrgNr Auftragnehmer", at(38), len(8), store(12), exponent(7), dom("GEPNR"), key(2, 4)),
                Pair("IDENT", "Ident der Buchung", at(46), len(8), store(12), exponent(9), dom("PROTNR"), key(3, 1)),
                Pair("LEMNR", "GepNr Leistungsempfänger", at(54), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("ORGLEM", "OrgNr Leistungsempfänger", at(62), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("LERNR", "GepNr Leistungserbringer", at(70), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("ORGLER", "OrgNr Leistungserbringer", at(78), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("MITAG", "GepNr Mitarbeiter Auftraggeber", at(86), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("MITAN", "GepNr Mitarbeiter Auftragnehmer", at(94), len(8), store(12), exponent(7), dom("GEPNR")),
                Pair("MITLEM", "GepNr Mitarbeiter Leistungsempfänger", at(102), len(8), store(12), exponent(7),
                     dom("GEPNR")),
                Pair("MITLER", "GepNr Mitarbeiter Leistungserbringer", at(110), len(8), store(12), exponent(7),
                     dom("GEPNR")),
                Dat("DATUM", "Datum", at(118), len(4), store(10), days(-40000, 40000)),
                Int("ZEITASINTEGER", "ZeitAsInteger", at(122), len(2), store(8), digits(4), range("0", "2400")),
                Dat("LIEFDATUM", "Lieferdatum", at(124), len(4), store(10), days(-40000, 40000)),
                Str("GEPAUFTRNR", "Auftragsnummer beim anderen GEP", at(128), len(20), dflt(" "), empty(" ")),
                Str("ABRWH", "Abrechnungswährung", at(148), len(3), dflt(" "), empty(" ")),
                Chr("AUFTRART", "Auftragsart", at(151),
                    values("K=Kundenauftrag", "L=Lieferantenauftrag", "I=Innerbetrieblich")),
                Chr("KENNZ", "Kennzeichen", at(152)),
                Chr("ERLKENNZ", "Erledigungskennzeichen", at(153)),
                Int("RECHNUNG", "Rechnungsadresse", at(154), len(4), store(10), digits(9), range("1", "999999999")),
                Int("TXTN_RECHNER", "Text RNr", at(158), len(2), store(7), digits(4), range("1", "9999")),
                Int("TXTN_LFDNR", "Text LNr", at(160), len(4), store(9), digits(9), range("1", "999999999")),
                Int("TEXTLENGTH", "Textlänge", at(164), len(2), store(7), digits(4), range("1", "9999")),
                Chr("DAUER", "Dauerauftrag Kennzeichen", at(166), values("D=Dauerauftrag", "K=Kurzfristig")),
                Dat("ABDATUM", "Abdatum bei Daueraufträgen", at(167), len(4), store(9), days(-40000, 40000)),
                Chr("PROTOKOLL", "Protokoll", at(171), values("J=Ja", "N=Nein")),
                Chr("BMU", "BMU", at(172), values("J=Ja", "N=Nein")),
                Chr("EINZELNACHWEIS", "Einzelnachweis", at(173), values("J=Ja", "N=Nein")),
                Str("FILLER", "FILLER", at(174), len(3), dom("FILLER")),
            },
        .spec = {.recordLength = 177,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 14, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 15, .length = 32, .flags = 0x0103, .type = 0},
                         {.key = 3, .segment = 1, .position = 47, .length = 8, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tatkfile::Tatkfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
