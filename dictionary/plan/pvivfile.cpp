// TPVIVFile "PV-Intervalldatei": the record definition of "PVIVFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/plan.json; change the table, not this file.
#include "dictionary/plan/plan.h"

using namespace dictionary;

const Definition &TPVIVFile::Description()
{
    static const Definition d{
        .className = "TPVIVFile",
        .caption = "PV-Intervalldatei",
        .fileName = "PVIVFile.bt",
        .dataGroup = "STADATA",
        .internalName = "PVIVFile",
        .codes = "PVIV",
        .postingArea = "BU",
        .recordBuffer = 91,
        .keyBuffer = 11,
        .items =
            {
                Int("ARTINDEX", "Artikel-Index", at(0), len(4), store(10), digits(4), range("0", "2147483647"), req,
                    key(1, 1), key(2, 1)),
                Int("GRUPPENNR", "Gruppennummer", at(4), len(2), store(8), digits(2), range("0", "32767"), req,
                    key(1, 2)),
                Chr("INTERVALKZ", "Intervallkennzeichen", at(6), values("D", "M"), req, key(1, 3)),
                Dat("DATUM", "Datum", at(7), len(4), store(10), days(-40000, 40000), key(1, 4), key(2, 2)),
                Int("ANZFILIALEN", "Anzahl Filialen", at(11), len(4), store(9), digits(4),
                    range("-2147483648", "2147483647")),
                Int("ANZVK", "Anzahl Verkäufe", at(15), len(4), store(9), digits(4),
                    range("-2147483648", "2147483647")),
                Int("ANZBA", "Anzahl Bestand", at(19), len(4), store(9), digits(4), range("-2147483648", "2147483647")),
                Int("ANZDI", "Anzahl Dispositionen", at(23), len(4), store(9), digits(4),
                    range("-2147483648", "2147483647")),
                Flt("EKVK", "EK Verkäufe", at(27), len(8), store(11), digits(12), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("IVKVK", "IVK Verkäufe", at(35), len(8), store(11), digits(12), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("SVKVK", "SVK Verkäufe", at(43), len(8), store(11), digits(12), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("EKBA", "EK Bestand", at(51), len(8), store(11), digits(12), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("SVKBA", "SVK Bestand", at(59), len(8), store(11), digits(12), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("EKDI", "EK Dispositionen", at(67), len(8), store(11), digits(12), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("SVKDI", "SVK Dispositionen", at(75), len(8), store(11), digits(12), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
                Flt("RQ", "Reklamationsquote", at(83), len(8), store(11), digits(8), decimals(2),
                    range("-999999999999.99", "999999999999.99")),
            },
        .spec = {.recordLength = 91,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 11, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 4, .flags = 0x0111, .type = 0},
                         {.key = 2, .segment = 2, .position = 8, .length = 4, .flags = 0x0101, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TPVIVFile::TPVIVFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
