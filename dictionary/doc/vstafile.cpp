// Tvstafile "Druckdatei für Verkaufsstatistik": the record definition of "vstafile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tvstafile::Description()
{
    static const Definition d{
        .className = "Tvstafile",
        .caption = "Druckdatei für Verkaufsstatistik",
        .fileName = "vstafile.bt",
        .dataGroup = "Statemp",
        .internalName = "vstafile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 372,
        .keyBuffer = 14,
        .items =
            {
                Int("RECHNER", "RNr", at(0), len(4), store(1), digits(4), range("0", "9999"), fixed, req, key(1, 1)),
                Int("BUCHUNGSNUMMER", "LNr", at(4), len(9), store(1), digits(9), range("0", "999999999"), fixed, req,
                    key(2, 1)),
                Int("POSNR", "PNr", at(13), len(4), store(1), digits(4), range("0", "9999"), fixed),
                Int("FILIALGRUPPE", "Filialgruppe", at(17), len(1), store(1), digits(1), range("0", "9"), fixed),
                Int("FILIALE", "Filiale", at(18), len(4), store(1), digits(4), range("0", "9999")),
                Int("VKN", "VknNr", at(22), len(3), store(1), digits(3), range("0", "999")),
                Str("HAUPTGRUPPE", "Hauptgruppe", at(25), len(2), minLen(1), dflt(" "), empty(" ")),
                Str("WGSCHLUESSEL", "Warengruppenschlüssel", at(27), len(6), minLen(1), dflt(" "), empty(" ")),
                Str("WARENGRUPPE", "Warengruppe", at(33), len(6), minLen(1), dflt(" "), empty(" ")),
                Str("ARTIKELNR", "Artikelnummer", at(39), len(9), minLen(1), dflt(" "), empty(" ")),
                Chr("PRUEFSCHAERFE", "Prüfschärfe", at(48)),
                Str("GROESSE", "Größe", at(49), len(3), minLen(1), dflt(" "), empty(" ")),
                Chr("VKKZ", "VkKz", at(52)),
                Flt("ISTVK", "IstVk", at(53), len(12), store(5), digits(12), decimals(2),
                    range("-9999999999.99", "9999999999.99")),
                Flt("SOLLVK", "SollVk", at(65), len(12), store(5), digits(12), decimals(2),
                    range("-9999999999.99", "9999999999.99")),
                Int("MENGE", "Menge", at(77), len(8), store(5), digits(7), range("-9999999", "9999999")),
                Flt("PRAEMIE", "Praemie", at(85), len(12), store(5), digits(12), decimals(2),
                    range("-9999999999.99", "9999999999.99")),
                Flt("ROHERTRAG", "Rohertrag", at(97), len(12), store(5), digits(12), decimals(2),
                    range("-9999999999.99", "9999999999.99")),
                Chr("FEHLERKZ", "FehlerKz", at(109)),
                Chr("REDUZKZ", "ReduzKz", at(110)),
                Int("VKDATUMJJJJ", "Verkaufsdatum (JJJJ)", at(111), len(4), store(1), digits(4), range("0", "9999"),
                    dflt("1899"), empty("1899"), key(3, 1)),
                Int("VKDATUMMM", "Verkaufsdatum (MM)", at(115), len(2), store(1), digits(2), range("0", "99"),
                    dflt("12"), empty("12"), key(3, 2)),
                Int("VKDATUMTT", "Verkaufsdatum (TT)", at(117), len(2), store(1), digits(2), range("0", "99"),
                    dflt("30"), empty("30"), key(3, 3)),
                Zeit("VKZEIT", "Verkaufszeit", at(119), len(6), store(1), timeForm(2), key(3, 4)),
                Str("BELEGART", "BelegArt", at(125), len(10), minLen(1), dflt(" "), empty(" ")),
                Int("BELEGRNR", "Beleg RNr", at(135), len(4), store(1), digits(4), range("0", "9999")),
                Int("BELEGLNR", "Beleg LNr", at(139), len(9), store(1), digits(9), range("0", "999999999")),
                Chr("KZBONSTORN", "KZBonstorn", at(148)),
                Chr("KZREKLAMATION", "KZReklamation", at(149)),
                Int("LIEFNR", "Lieferantennummer", at(150), len(7), store(1), digits(7), range("1", "9999999")),
                Str("LIEFART", "Lieferantenartikel", at(157), len(20)),
                Str("VARIANTE1", "Variante1", at(177), len(5)),
                Str("VARIANTE2", "Variante2", at(182), len(5)),
                Str("VARIANTE3", "Variante3", at(187), len(5)),
                Str("NAME1", "Lieferantenname", at(192), len(40), minLen(1)),
                Str("MERKMAL1", "Merkmal1", at(232), len(20)),
                Str("MERKMAL2", "Merkmal2", at(252), len(20)),
                Str("MERKMAL3", "Merkmal3", at(272), len(20)),
                Str("MERKMAL4", "Merkmal4", at(292), len(20)),
                Str("MERKMAL5", "Merkmal5", at(312), len(20)),
                Str("MERKMAL6", "Merkmal6", at(332), len(20)),
                Str("FILLER", "Filler", at(352), len(20), dflt(" "), empty(" ")),
            },
        .spec = {.recordLength = 372,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0101, .type = 0},
                         {.key = 2, .segment = 1, .position = 5, .length = 9, .flags = 0x0101, .type = 0},
                         {.key = 3, .segment = 1, .position = 112, .length = 14, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tvstafile::Tvstafile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
