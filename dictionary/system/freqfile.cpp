// TFreqFile "Häufigkeitsverwaltung": the record definition of "FreqFile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &TFreqFile::Description()
{
    static const Definition d{
        .className = "TFreqFile",
        .caption = "Häufigkeitsverwaltung",
        .fileName = "FreqFile.bt",
        .dataGroup = "STADATA",
        .internalName = "FreqFile",
        .codes = "FREQ",
        .postingArea = "BU",
        .recordBuffer = 32,
        .keyBuffer = 32,
        .items =
            {
                Str("NAMEFIRST", "erster Name", at(0), len(16), minLen(1), dflt(" "), empty(" "), fixed, req,
                    key(1, 1)),
                Str("NAMESECOND", "zweiter Name", at(16), len(16), minLen(1), dflt(" "), empty(" "), fixed, req,
                    key(1, 2)),
            },
        .spec = {.recordLength = 32,
                 .pageSize = 4096,
                 .fileFlags = 0x0001,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 32, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

TFreqFile::TFreqFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
