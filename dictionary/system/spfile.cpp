// TSpfile "Sperrung": the record definition of "Spfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/system.json; change the table, not this file.
#include "dictionary/system/system.h"

using namespace dictionary;

const Definition &TSpfile::Description()
{
    static const Definition d{
        .className = "TSpfile",
        .caption = "Sperrung",
        .fileName = "Spfile.bt",
        .dataGroup = "STADATA",
        .internalName = "Spfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 23,
        .keyBuffer = 18,
        .items =
            {
                Str("KENNUNG", "Kennung", at(0), len(3), req, key(1, 1)),
                Int("ART.ARTNU", "Artikelnummer", at(3), len(5), store(13), digits(9), range("1", "999999999"), fixed,
                    keyAt(1, 2, 3), unbound),
                Str("ART.FILLER", "ART.FILLER", at(8), len(10), dom("FILLER"), keyAt(1, 3, 8), unbound),
                Str("BEL.BELEGART", "BelegArt", at(3), len(2), fixed, keyAt(1, 4, 3), unbound),
                Pair("BEL.NR", "Protokollnr.", at(5), len(8), store(11), exponent(9), dom("PROTNR"), keyAt(1, 5, 5),
                     unbound),
                Str("BEL.FILLER", "BEL.FILLER", at(13), len(5), dom("FILLER"), keyAt(1, 6, 13), unbound),
                Str("GEP.KENNUNG", "Kennung", at(3), len(5), fixed, keyAt(1, 7, 3), unbound),
                Pair("GEP.NR", "Geschäftspartnernr.", at(8), len(8), store(12), exponent(7), dom("GEPNR"),
                     keyAt(1, 8, 8), unbound),
                Str("GEP.FILLER", "GEP.FILLER", at(16), len(2), dom("FILLER"), keyAt(1, 9, 16), unbound),
                Int("PROZESSNR", "Prozessnr.", at(18), len(3), store(1), digits(3), range("0", "999"), empty("-1")),
                Int("SPERRZAEHLER", "Sperrzähler", at(21), len(2), store(7), digits(4), range("0", "9999"),
                    empty("-1")),
            },
        .spec = {.recordLength = 23,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 18, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
        .variant = {.selector = "KENNUNG",
                    .cases =
                        {
                            {.kinds = {"ART"}, .fields = {"ART.ARTNU", "ART.FILLER"}},
                            {.kinds = {"BEL"}, .fields = {"BEL.BELEGART", "BEL.NR", "BEL.FILLER"}},
                            {.kinds = {"GEP"}, .fields = {"GEP.KENNUNG", "GEP.NR", "GEP.FILLER"}},
                        }},
        .variantKey = {.selector = "KENNUNG",
                       .keys =
                           {
                               {.key = 1,
                                .cases =
                                    {
                                        {.kinds = {"ART"}, .segments = {2, 3}},
                                        {.kinds = {"BEL"}, .segments = {4, 5, 6}},
                                        {.kinds = {"GEP"}, .segments = {7, 8, 9}},
                                    }},
                           }},
    };
    return d;
}

TSpfile::TSpfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
