// TRvrFile "Rechner-Verwaltung": the record definition of "RvrFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &TRvrFile::Description()
{
    static const Definition d{
        .className = "TRvrFile",
        .caption = "Rechner-Verwaltung",
        .fileName = "RvrFile.bt",
        .dataGroup = "STADATA",
        .internalName = "RvrFile",
        .codes = "REVW",
        .postingArea = "BU",
        .recordBuffer = 66,
        .keyBuffer = 16,
        .items =
            {
                Int("RECHNER", "Rechner", at(0), len(4), store(1), digits(4), range("0", "9999"), dom("RECHNERNUMMER"),
                    fixed, req, key(1, 1)),
                Str("SATZART", "Satzart", at(4), len(8), display(Uppercase), minLen(1), fixed, req, key(1, 2),
                    key(2, 1)),
                Int("VRECHNER", "Verbundener Rechner", at(12), len(4), store(1), digits(4), range("0", "9999"),
                    dom("RECHNERNUMMER"), fixed, key(1, 3)),
                Int("VERARBPROTNR", "Verarbeites Protokoll", at(16), len(9), store(1), digits(9),
                    range("1", "999999999"), unbound),
                Str("SICH.FILESYSTEM", "Filesystem", at(16), len(8), minLen(1), unbound),
                Str("SICH.PATH", "Pfad", at(24), len(37), minLen(1), unbound),
                Str("SICH.NAME", "Name", at(61), len(5), minLen(1), unbound),
                Chr("SICHPARMCOMPRESSION", "Komprimierung", at(16), unbound),
                Chr("UMFANG.TYP", "Rechnertyp", at(16),
                    values("H=Haupt PC", "E=Externer PC", "D=Dispo PC", "S=QOR PC", "I=Inventur PC", "G=Kasse extern",
                           "K=Standardkasse", "P=PLU Kasse", "X=Ersatz PLU", "Y=Ersatz Standardkasse"),
                    dom("RECHNERTYP"), unbound),
                Str("UMFANG.FILLER", "UMFANG.FILLER", at(17), len(1), dom("FILLER"), unbound),
                Chr("UMFANG.STATUS", "Status", at(18), values("A=Aktiv", "P=Passiv"), dflt("A"), unbound),
                Int("UMFANG.FILIALE", "Filiale", at(19), len(4), store(1), digits(4), range("0", "9999"),
                    dom("FILIALENDOMAIN"), unbound),
                Chr("UMFANG.VERGABE", "Vergabe von Artikelnummern", at(23), values("J=Ja", "N=Nein"), dflt("N"),
                    unbound),
                Int("UMFANG.VONNR", "Von-Nr.", at(24), len(9), store(1), digits(9), range("1", "999999999"), unbound),
                Int("UMFANG.BISNR", "Bis-Nr.", at(33), len(9), store(1), digits(9), range("1", "999999999"), unbound),
                Str("UMFANG.NAME", "Name", at(42), len(10), unbound),
            },
        .spec = {.recordLength = 66,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 5, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
        .variant = {.selector = "SATZART",
                    .cases =
                        {
                            {.kinds = {"SICH2", "SICH1", "VERARB"}, .fields = {"VERARBPROTNR"}},
                            {.kinds = {"SICHDFM2", "SICHDFM1", "SYSICHM2", "SYSICHM1"},
                             .fields = {"SICH.FILESYSTEM", "SICH.PATH", "SICH.NAME"}},
                            {.kinds = {"SICHPARM"}, .fields = {"SICHPARMCOMPRESSION"}},
                            {.kinds = {"UMFANG"},
                             .fields = {"UMFANG.TYP", "UMFANG.FILLER", "UMFANG.STATUS", "UMFANG.FILIALE",
                                        "UMFANG.VERGABE", "UMFANG.VONNR", "UMFANG.BISNR", "UMFANG.NAME"}},
                        }},
    };
    return d;
}

TRvrFile::TRvrFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
