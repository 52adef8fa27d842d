// Tzmfile "Zahlungsmittel": the record definition of "zmfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/sale.json; change the table, not this file.
#include "dictionary/sale/sale.h"

using namespace dictionary;

const Definition &Tzmfile::Description()
{
    static const Definition d{
        .className = "Tzmfile",
        .caption = "Zahlungsmittel",
        .fileName = "zmfile.bt",
        .dataGroup = "STADATA",
        .internalName = "zmfile",
        .codes = "ZAMI",
        .postingArea = "BU",
        .recordBuffer = 126,
        .keyBuffer = 23,
        .items =
            {
                Int("RECHNER", "RechnerNr", at(0), len(2), store(8), digits(4), range("1", "9999"), fixed, req,
                    key(1, 1)),
                Int("TRANSAKTIONSNR", "Transaktionsnummer", at(2), len(4), store(10), digits(9),
                    range("1", "999999999"), fixed, req, key(1, 2)),
                Int("LFDNR", "LfdNr", at(6), len(2), store(8), digits(4), range("1", "9999"), fixed, key(1, 3)),
                Pair("FIRMA", "Firma", at(8), len(8), store(12), exponent(7), dom("GEPNR"), key(2, 1)),
                Chr("FIBUKENNZEICHEN", "FiBuKennzeichen", at(16), values("J=Ja", "N=Nein"), key(2, 2)),
                Str("SACHKONTO", "Sachkonto", at(17), len(10), dflt(" "), empty(" "), key(2, 3)),
                Dat("DATUM", "Datum", at(27), len(4), store(10), days(-40000, 40000), key(2, 4)),
                Flt("BETRAG", "Betrag", at(31), len(8), store(11), digits(11), decimals(2),
                    range("0.00", "999999999.99")),
                Str("WAEHRUNG", "Währung", at(39), len(3), dflt(" "), empty(" ")),
                Chr("SOLLHABEN", "Soll/Haben KZ", at(42), values("S=Soll", "H=Haben")),
                Pair("GEPNR", "GepNr", at(43), len(8), store(11), exponent(7), dom("GEPNR")),
                Pair("INSTITUTSGEPNR", "InstitutsGepNr", at(51), len(8), store(11), exponent(7), dom("GEPNR")),
                Str("ZAHLUNGSMITTELNR", "ZahlungsmittelNr", at(59), len(20), dflt(" "), empty(" ")),
                Int("BLZ", "BLZ", at(79), len(4), store(9), digits(8), range("1", "99999999")),
                Str("KONTO", "Konto", at(83), len(12), dflt(" "), empty(" ")),
                Str("KREDITKARTENR", "Kreditkarte Nr", at(95), len(16), dflt(" "), empty(" ")),
                Int("EASYTERMINALID", "EASY Terminal ID", at(111), len(4), store(9), digits(8), range("0", "99999999")),
                Int("EASYTRACEID", "EASY Trace ID", at(115), len(4), store(9), digits(8), range("0", "99999999")),
                Int("EASYBELEGID", "EASY Beleg ID", at(119), len(2), store(7), digits(4), range("0", "9999")),
                Str("VERFALLDAT", "Verfallsdatum", at(121), len(4), dflt(" "), empty(" ")),
                Chr("KARTEMANUELL", "KarteManuell", at(125), values(" =Auto", "M=Manuell")),
            },
        .spec = {.recordLength = 126,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 8, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 9, .length = 23, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tzmfile::Tzmfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
