// Tssegfile "Segmentsatz": the record definition of "ssegfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tssegfile::Description()
{
    static const Definition d{
        .className = "Tssegfile",
        .caption = "Segmentsatz",
        .fileName = "ssegfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "ssegfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 1319,
        .keyBuffer = 17,
        .items =
            {
                Str("AUSWERTUNG", "Auswertung", at(0), len(2), empty(" "), req, key(1, 1), key(2, 1)),
                Int("FILIALE", "Filiale", at(2), len(2), store(7), digits(4), range("0", "9999"), key(1, 2), key(2, 3)),
                Int("LIEFNR", "LiefNr", at(4), len(2), store(7), digits(4), range("0", "9999"), key(1, 3), key(2, 4)),
                Str("ARTNR", "Artikelnummer", at(6), len(9), empty(" "), key(1, 4), key(2, 2)),
                Str("ZEILE", "Zeile", at(15), len(2), empty(" "), req, key(1, 5), key(2, 5)),
                Int("FOLGE", "Folgenummer", at(17), len(2), store(7), digits(4), range("0", "9999")),
                Int("SUMMIERUNGNUM", "Kennzeichen Summierung", at(19), len(4), store(9), digits(9),
                    range("0", "999999999")),
                Holder("TSegmente", {.from = 0, .to = 35, .stride = 36},
                       {
                           Int("SEGMENTE[{i}].MENGE", "Menge", at(23), len(4), store(9), digits(9),
                               range("0", "999999999"), dom("SSEGMENGE"), captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].GLEK", "GL_EK", at(27), len(8), store(11), digits(9), decimals(2),
                               range("0.00", "9999999.99"), dom("SSEGPREIS"), captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].SVK", "SVK", at(35), len(8), store(11), digits(9), decimals(2),
                               range("0.00", "9999999.99"), dom("SSEGPREIS"), captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].RVK", "RVK", at(43), len(8), store(11), digits(9), decimals(2),
                               range("0.00", "9999999.99"), dom("SSEGPREIS"), captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].IVK", "IVK", at(51), len(8), store(11), digits(9), decimals(2),
                               range("0.00", "9999999.99"), dom("SSEGPREIS"), captions(CaptionMode::Fixed)),
                       }),
            },
        .spec = {.recordLength = 1319,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 2, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 2, .position = 3, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 3, .position = 5, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 1, .segment = 4, .position = 7, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 1, .segment = 5, .position = 16, .length = 2, .flags = 0x0100, .type = 0},
                         {.key = 2, .segment = 1, .position = 1, .length = 2, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 2, .position = 7, .length = 9, .flags = 0x0110, .type = 0},
                         {.key = 2, .segment = 3, .position = 3, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 4, .position = 5, .length = 2, .flags = 0x0110, .type = 14},
                         {.key = 2, .segment = 5, .position = 16, .length = 2, .flags = 0x0100, .type = 0},
                     }},
        .links = {},
    };
    return d;
}

Tssegfile::Tssegfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
