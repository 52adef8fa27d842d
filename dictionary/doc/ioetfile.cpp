// Tioetfile "Beli-Etiketten-I/O-Datei": the record definition of "ioetfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tioetfile::Description()
{
    static const Definition d{
        .className = "Tioetfile",
        .caption = "Beli-Etiketten-I/O-Datei",
        .fileName = "ioetfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "ioetfile",
        .codes = "",
        .postingArea = "",
        .recordBuffer = 279,
        .keyBuffer = 9,
        .items =
            {
                Int("LFDNR", "laufende Nr", at(0), len(9), store(1), digits(9), range("0", "999999999"),
                    dom("LFDNUMMER9"), fixed, req, key(1, 1)),
                Holder("TIOVerweise", {.from = 0, .to = 9, .stride = 13},
                       {
                           Int("IOVERWEISE[{i}].LFDNR", "IOFile-Key", at(9), len(9), store(1), digits(9),
                               range("0", "999999999"), dom("LFDNUMMER9"), captions(CaptionMode::Fixed)),
                           Int("IOVERWEISE[{i}].GROEIND", "IOFile-Groeßenindex", at(18), len(2), store(7), digits(2),
                               range("0", "70"), dom("GROESSENDOMAIN"), captions(CaptionMode::Fixed)),
                           Int("IOVERWEISE[{i}].GLNR", "Gleichheitsnummer", at(20), len(2), store(7), digits(3),
                               range("0", "999"), captions(CaptionMode::Fixed)),
                       }),
                Str("EXTCOM_ART", "Art der erw. Komm.", at(139), len(20), dflt(" "), empty(" ")),
                Str("EXTCOM_BEZ", "Empfänger", at(159), len(20), dflt(" "), empty(" ")),
                Str("EXTCOM_FAX", "Fax-Nr", at(179), len(20), dflt(" "), empty(" ")),
                Str("EXTCOM_EMAIL", "EMail", at(199), len(50), dflt(" "), empty(" ")),
                Str("FILLER", "FILLER", at(249), len(30), dom("FILLER")),
            },
        .spec = {.recordLength = 279,
                 .pageSize = 512,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 9, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tioetfile::Tioetfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
