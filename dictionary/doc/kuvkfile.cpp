// Tkuvkfile "Temporäre Datei zur Verkaufsstatistik": the record definition of "kuvkfile.bt" (data group Statemp).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tkuvkfile::Description()
{
    static const Definition d{
        .className = "Tkuvkfile",
        .caption = "Temporäre Datei zur Verkaufsstatistik",
        .fileName = "kuvkfile.bt",
        .dataGroup = "Statemp",
        .internalName = "kuvkfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 93,
        .keyBuffer = 19,
        .items =
            {
                Str("VORFALL", "Vorfall", at(0), len(2), key(1, 1)),
                Int64("BONNR", "BonNr", at(2), len(13), store(1), digits(13), range("0", "9999999999999"), key(1, 2)),
                Int("POSNR", "PosNr", at(15), len(4), store(1), digits(4), range("0", "9999"), key(1, 3)),
                Int64("KUNDEGEPNR", "KundeGepNr", at(19), len(11), store(1), digits(11), range("0", "99999999999")),
                Int("VKDATUMJJJJ", "VkDatumJJJJ", at(30), len(4), store(1), digits(4), range("0", "9999")),
                Int("VKDATUMMM", "VkDatumMM", at(34), len(2), store(1), digits(2), range("0", "99")),
                Int("VKDATUMTT", "VkDatumTT", at(36), len(2), store(1), digits(2), range("0", "99")),
                Int("ARTIKELNR", "ArtikelNr", at(38), len(9), store(1), digits(9), range("0", "999999999")),
                Int("GROESSE", "Größe", at(47), len(3), store(1), digits(3), range("0", "99")),
                Str("LIEFERANTKURZNAME", "LieferantKurzName", at(50), len(6)),
                Str("LIEFERANTARTIKELNR", "LieferantArtikelNr", at(56), len(20)),
                Flt("ISTVK", "IstVk", at(76), len(7), store(1), digits(8), decimals(2), range("0.0", "99999.99")),
                Flt("SOLLVK", "SollVk", at(83), len(7), store(1), digits(8), decimals(2), range("0.0", "99999.99")),
                Int("MENGE", "Menge", at(90), len(2), store(1), digits(2), range("0", "99")),
                Str("VKKZ", "VkKz", at(92), len(1)),
            },
        .spec = {.recordLength = 93,
                 .pageSize = 1024,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 19, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tkuvkfile::Tkuvkfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
