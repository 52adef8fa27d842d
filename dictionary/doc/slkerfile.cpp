// Tslkerfile "Segmentsatz der LKER": the record definition of "slkerfile.bt" (data group STATEMP).
// Written by tools/gen_dictionary.py from tools/dictionary/doc.json; change the table, not this file.
#include "dictionary/doc/doc.h"

using namespace dictionary;

const Definition &Tslkerfile::Description()
{
    static const Definition d{
        .className = "Tslkerfile",
        .caption = "Segmentsatz der LKER",
        .fileName = "slkerfile.bt",
        .dataGroup = "STATEMP",
        .internalName = "slkerfile",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 244,
        .keyBuffer = 4,
        .items =
            {
                Int("SLKERNR", "LfdNr", at(0), len(4), store(9), digits(9), range("0", "999999999"), key(1, 1)),
                Str("AUSWERTUNG", "Auswertung", at(4), len(2), empty(" "), req),
                Int("FOLGE", "Folgenummer", at(6), len(2), store(7), digits(4), range("0", "9999")),
                Int("SUMMIERUNGNUM", "Kennzeichen Summierung", at(8), len(4), store(9), digits(9),
                    range("0", "999999999")),
                Holder("TSegmente", {.from = 0, .to = 1, .stride = 116},
                       {
                           Int("SEGMENTE[{i}].BEST_ME", "Best_Me", at(12), len(4), store(9), digits(9),
                               range("-999999999", "999999999"), dom("SLKERMENGE"), captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].BEST_GLEK", "Best_GL_EK", at(16), len(8), store(11), digits(15),
                               decimals(2), range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].BEST_SVK", "Best_SVK", at(24), len(8), store(11), digits(15), decimals(2),
                               range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].BEST_RVK", "Best_RVK", at(32), len(8), store(11), digits(15), decimals(2),
                               range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Int("SEGMENTE[{i}].ZUG_ME", "Zug_Me", at(40), len(4), store(9), digits(9),
                               range("-999999999", "999999999"), dom("SLKERMENGE"), captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].ZUG_GLEK", "Zug_GL_EK", at(44), len(8), store(11), digits(15),
                               decimals(2), range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].ZUG_SVK", "Zug_SVK", at(52), len(8), store(11), digits(15), decimals(2),
                               range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Int("SEGMENTE[{i}].DI_ME", "Di_Me", at(60), len(4), store(9), digits(9),
                               range("-999999999", "999999999"), dom("SLKERMENGE"), captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].DI_GLEK", "Di_GL_EK", at(64), len(8), store(11), digits(15), decimals(2),
                               range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].DI_SVK", "Di_SVK", at(72), len(8), store(11), digits(15), decimals(2),
                               range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Int("SEGMENTE[{i}].VERK_ME", "Verk_Me", at(80), len(4), store(9), digits(9),
                               range("-999999999", "999999999"), dom("SLKERMENGE"), captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].VERK_GLEK", "Verk_GL_EK", at(84), len(8), store(11), digits(15),
                               decimals(2), range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].VERK_SVK", "Verk_SVK", at(92), len(8), store(11), digits(15), decimals(2),
                               range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].VERK_IVK", "Verk_IVK", at(100), len(8), store(11), digits(15),
                               decimals(2), range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].VERK_OVK", "Verk_OVK", at(108), len(8), store(11), digits(15),
                               decimals(2), range("-9999999999999.99", "9999999999999.99"), dom("SLKERPREIS"),
                               captions(CaptionMode::Fixed)),
                           Int("SEGMENTE[{i}].DLZ_MENGE", "Delta-Lagerdrehzahl-Menge", at(116), len(4), store(9),
                               digits(9), range("-999999999", "999999999"), dom("SLKERMENGE"),
                               captions(CaptionMode::Fixed)),
                           Flt("SEGMENTE[{i}].DLZ_WERT", "Delta-Lagerdrehzahl-Wert", at(120), len(8), store(11),
                               digits(15), decimals(2), range("-9999999999999.99", "9999999999999.99"),
                               dom("SLKERPREIS"), captions(CaptionMode::Fixed)),
                       }),
            },
        .spec = {.recordLength = 244,
                 .pageSize = 4096,
                 .fileFlags = 0x0000,
                 .preallocation = 1,
                 .segments =
                     {
                         {.key = 1, .segment = 1, .position = 1, .length = 4, .flags = 0x0100, .type = 14},
                     }},
        .links = {},
    };
    return d;
}

Tslkerfile::Tslkerfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
