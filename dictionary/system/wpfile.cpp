// TWpFile "Passwortfunktion": the record definition of "WpFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &TWpFile::Description()
{
    static const Definition d{
        .className = "TWpFile",
        .caption = "Passwortfunktion",
        .fileName = "WpFile.bt",
        .dataGroup = "STADATA",
        .internalName = "WpFile",
        .codes = "WOPA",
        .postingArea = "BU",
        .recordBuffer = 34,
        .keyBuffer = 20,
        .items =
            {
                Chr("SATZART", "Satzart", at(0),
                    values("B=Benutzersatz", "A=Anmeldesatz", "R=Rechtesatz", "S=Systemverwaltersatz"), fixed,
                    key(1, 1)),
                Pair("MITANR", "Mitarbeiternr.", at(1), len(11), store(1), exponent(7), dom("GEPNR"), fixed,
                     keyAt(1, 2, 1), unbound),
                Str("RECHNERID", "Rechner-ID", at(1), len(11), fixed, keyAt(1, 3, 1), unbound),
                Str("WPFNR", "Wpf-Nummer", at(12), len(8), minLen(1), fixed, keyAt(1, 4, 12), keyAt(2, 1, 0), unbound),
                Str("BENUNAME", "Benutzername", at(12), len(8), minLen(1), fixed, keyAt(1, 5, 12), keyAt(2, 2, 0),
                    unbound),
                Dat("ANMELDE.DATUM", "Anmeldedatum", at(20), len(8), store(1), days(-10000, 100000), unbound),
                Zeit("ANMELDE.ZEIT", "Anmeldezeit", at(28), len(6), store(1), timeForm(2), unbound),
                Str("PASSWORT", "Passwort", at(20), len(8), unbound),
                Chr("SPERRSTATUS", "Sperrstatus", at(20), values("G=Gesperrt", "F=Frei"), unbound),
            },
        .spec = {.recordLength = 34,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 20, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 13, .length = 8, .flags = 0x0103, .type = 0},
                     }},
        .links = {},
        .variant = {.selector = "SATZART",
                    .cases =
                        {
                            {.kinds = {"B"}, .fields = {"MITANR", "BENUNAME", "PASSWORT"}},
                            {.kinds = {"A"}, .fields = {"RECHNERID", "BENUNAME", "ANMELDE.DATUM", "ANMELDE.ZEIT"}},
                            {.kinds = {"R"}, .fields = {"MITANR", "WPFNR", "SPERRSTATUS"}},
                            {.kinds = {"S"}, .fields = {"MITANR"}},
                        }},
        .variantKey = {.selector = "SATZART",
                       .keys =
                           {
                               {.key = 1,
                                .cases =
                                    {
                                        {.kinds = {"S"}, .segments = {2}},
                                        {.kinds = {"B"}, .segments = {2, 5}},
                                        {.kinds = {"R"}, .segments = {2, 4}},
                                        {.kinds = {"A"}, .segments = {3, 5}},
                                    }},
                               {.key = 2,
                                .cases =
                                    {
                                        {.kinds = {"R"}, .segments = {1}},
                                        {.kinds = {"B", "A"}, .segments = {2}},
                                    }},
                           }},
    };
    return d;
}

TWpFile::TWpFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
