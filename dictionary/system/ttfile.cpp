// Tttfile "Tabellen": the record definition of "ttfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &Tttfile::Description()
{
    static const Definition d{
        .className = "Tttfile",
        .caption = "Tabellen",
        .fileName = "ttfile.bt",
        .dataGroup = "STADATA",
        .internalName = "ttfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 100,
        .keyBuffer = 16,
        .items =
            {
                Str("SATZKENNUNG", "Satzkennung", at(0), len(6), dflt(" "), empty(" "), key(1, 1)),
                Str("KEYFILLER", "KeyFiller", at(6), len(10), dflt(" "), empty(" "), key(1, 2)),
                Int("NACHBUCHEN.ABNR", "ABNr", at(16), len(4), store(9), digits(9), range("0", "999999999"), unbound),
                Int("NACHBUCHEN.KENNR", "KENNr", at(20), len(4), store(9), digits(9), range("0", "999999999"), unbound),
                Int("NACHBUCHEN.NSONR", "NSONr", at(24), len(4), store(9), digits(9), range("0", "999999999"), unbound),
                Int("NACHBUCHEN.LSTNR", "LSTNr", at(28), len(4), store(9), digits(9), range("0", "999999999"), unbound),
                Int("NACHBUCHEN.VKPRNR", "VKPRNr", at(32), len(4), store(9), digits(9), range("0", "999999999"),
                    unbound),
                Int("NACHBUCHEN.NACHBUCH", "SchalterNaBu", at(36), len(2), store(7), digits(9),
                    range("-999999999", "999999999"), unbound),
                Str("NACHBUCHEN.FILLER", "NACHBUCHEN.FILLER", at(38), len(62), dom("FILLER"), unbound),
                Int("FIBUKASSENDATEN.BISNR", "BisNr", at(16), len(4), store(9), digits(9), range("0", "999999999"),
                    unbound),
                Str("FIBUKASSENDATEN.FILLER", "FIBUKASSENDATEN.FILLER", at(20), len(80), dom("FILLER"), unbound),
            },
        .spec = {.recordLength = 100,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 16, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
        .variant = {.selector = "SATZKENNUNG",
                    .cases =
                        {
                            {.kinds = {"VERARB"},
                             .fields = {"NACHBUCHEN.ABNR", "NACHBUCHEN.KENNR", "NACHBUCHEN.NSONR", "NACHBUCHEN.LSTNR",
                                        "NACHBUCHEN.VKPRNR", "NACHBUCHEN.NACHBUCH", "NACHBUCHEN.FILLER"}},
                            {.kinds = {"FIBUKD"}, .fields = {"FIBUKASSENDATEN.BISNR", "FIBUKASSENDATEN.FILLER"}},
                        }},
    };
    return d;
}

Tttfile::Tttfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
