// Tprrcmsg "Prämierung/Reduzierung/Etiketten-Preis": the message definition of "PRRC".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tprrcmsg::Description()
{
    static const Definition d{
        .className = "Tprrcmsg",
        .caption = "Prämierung/Reduzierung/Etiketten-Preis",
        .internalName = "prrcmsg",
        .codes = "PRRC",
        .postingArea = "",
        .recordBuffer = 76,
        .items =
            {
                Str("VORGANG", "Vorgang", at(0), len(2), display(Uppercase), minLen(2), req),
                Dat("DATUM", "SpeiDatum", at(2), len(8), store(1), days(-40000, 400000), req),
                Dat("SPEIDATUM", "SpeiDatum", at(10), len(4), store(10), days(-40000, 400000), fixed, req),
                Zeit("SPEIZEIT", "SpeiZeit", at(14), len(4), store(10), timeForm(0), fixed, req),
                Str("ARTNR", "Artikelnummer", at(18), len(9), display(Ziffern), minLen(9), empty("000000000"),
                    dom("ARTNU_STRING9"), fixed, req),
                Str("WAEHRUNG", "Kürzel", at(27), len(3), minLen(1), dom("WHKUERZEL"), fixed, req),
                Int("STARTINDEX", "Start Index", at(30), len(2), store(7), digits(2), range("0", "99")),
                Holder("TPreise", {.from = 1, .to = 4, .stride = 11},
                       {
                           Int("PREISE[{i}].BISINDEX", "Bis Index", at(32), len(2), store(7), digits(2),
                               range("0", "99"), captions(CaptionMode::Fixed)),
                           Flt("PREISE[{i}].PREIS", "Preis", at(34), len(9), store(3), digits(10), decimals(2),
                               range("0", "9999999.99"), captions(CaptionMode::Fixed)),
                       }),
            },
    };
    return d;
}

Tprrcmsg::Tprrcmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
