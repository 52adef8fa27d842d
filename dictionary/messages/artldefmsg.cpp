// Tartldefmsg "Struktur Optimierung Artlesen-Modul": the message definition without a record code.
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tartldefmsg::Description()
{
    static const Definition d{
        .className = "Tartldefmsg",
        .caption = "Struktur Optimierung Artlesen-Modul",
        .internalName = "artldefmsg",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 782,
        .items =
            {
                Int("PHVERKSCH", "PH-Verk-Schalter", at(0), len(2), store(7), digits(1), range("0", "1"), req),
                Holder("TFuellModiInstanz", {.from = 1, .to = 2, .stride = 390},
                       {
                           Int("FUELLMODIINSTANZ[{i}].INSTANZSCHALTER", "Instanzschalter", at(2), len(2), store(7),
                               digits(1), range("0", "1"), req, captions(CaptionMode::Fixed)),
                           Dat("FUELLMODIINSTANZ[{i}].ABJJJJMMTT", "Arttlesen ab", at(4), len(8), store(1),
                               days(-100000, 100000), req, captions(CaptionMode::Fixed)),
                           Dat("FUELLMODIINSTANZ[{i}].BISJJJJMMTT", "ArtLesen bis", at(12), len(8), store(1),
                               days(-100000, 100000), req, captions(CaptionMode::Fixed)),
                           Int("FUELLMODIINSTANZ[{i}].ZVSCHALTER", "Zeitverlaufschalter", at(20), len(2), store(7),
                               digits(1), range("0", "8"), req, captions(CaptionMode::Fixed)),
                           Int("FUELLMODIINSTANZ[{i}].FILIALE", "Filiale", at(22), len(2), store(7), digits(4),
                               range("1", "9999"), req, captions(CaptionMode::Fixed)),
                           Int("FUELLMODIINSTANZ[{i}].FILGRU", "Filialgruppe", at(24), len(2), store(7), digits(4),
                               range("1", "9999"), req, captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].FILIALENEG", "Filiale negiert", at(26), values("J=Ja", "N=Nein"),
                               req, captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].FILGRUNEG", "Filialgruppe negiert", at(27),
                               values("J=Ja", "N=Nein"), req, captions(CaptionMode::Fixed)),
                           Dat("FUELLMODIINSTANZ[{i}].UMSATZABJJJJMMTT", "Umsatz ab", at(28), len(8), store(1),
                               days(-100000, 100000), req, captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].FORCESCHALTER", "Forceschalter", at(36), values("J=Ja", " =Nein"),
                               captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].BESTSCHALTER", "Bestschalter", at(37), values("J=Ja", " =Nein"),
                               captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].BESTARTSCHALTER", "Bestandartenschalter", at(38),
                               values("J=Ja", " =Nein"), captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].MINAUFSCHALTER", "MindestundAuffüllschalter", at(39),
                               values("J=Ja", " =Nein"), captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].DISUMSCHALTER", "Disposummenschalter", at(40),
                               values("J=Ja", " =Nein"), captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].DIVSCHALTER", "Dispoverlaufschalter", at(41),
                               values(" =Nein", "L=LTM", "B=Best", "W=WEDI"), captions(CaptionMode::Fixed)),
                           Str("FUELLMODIINSTANZ[{i}].DISPSAI", "Disposaison", at(42), len(256), minLen(1), dflt(" "),
                               empty(" "), captions(CaptionMode::Fixed)),
                           Str("FUELLMODIINSTANZ[{i}].DIKZ", "Dispokennzeichen", at(298), len(8),
                               captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].KUNDENBESTELLUNG", "Kundenbestellung", at(306),
                               values("0= ", "1=Ja", "2=Nein"), captions(CaptionMode::Fixed)),
                           Pair("FUELLMODIINSTANZ[{i}].KUNDENR", "Kunde", at(307), len(6), store(15), exponent(7),
                                dom("GEPNR"), captions(CaptionMode::Fixed)),
                           Pair("FUELLMODIINSTANZ[{i}].AUFTRAGNR", "Auftragsnummer", at(313), len(6), store(15),
                                exponent(9), captions(CaptionMode::Fixed)),
                           Str("FUELLMODIINSTANZ[{i}].LIEFAUFTRAGNR", "Lieferantenauftragsnummer", at(319), len(20),
                               captions(CaptionMode::Fixed)),
                           Str("FUELLMODIINSTANZ[{i}].LIEFERSCHEINNR", "Lieferscheinnummer", at(339), len(20),
                               captions(CaptionMode::Fixed)),
                           Str("FUELLMODIINSTANZ[{i}].RECHNUNGSNR", "Rechnungsnummer", at(359), len(20),
                               captions(CaptionMode::Fixed)),
                           Dat("FUELLMODIINSTANZ[{i}].RECHNUNGSDATUM", "Rechnungsdatum", at(379), len(4), store(9),
                               days(-100000, 100000), captions(CaptionMode::Fixed)),
                           Chr("FUELLMODIINSTANZ[{i}].JWVERKSCHALTER", "JahresweiseVerkschalter", at(383),
                               values("J=Ja", " =Nein"), captions(CaptionMode::Fixed)),
                           Int("FUELLMODIINSTANZ[{i}].GRPRSCHALTER", "Größenweise-Preise-Schalter", at(384), len(2),
                               store(7), digits(1), range("0", "1"), req, captions(CaptionMode::Fixed)),
                           Int("FUELLMODIINSTANZ[{i}].DREHZAHLSCHALTER", "Drehzahl-Schalter", at(386), len(2), store(7),
                               digits(1), range("0", "1"), req, captions(CaptionMode::Fixed)),
                           Int("FUELLMODIINSTANZ[{i}].RR22SCHALTER", "RR22-Schalter", at(388), len(2), store(7),
                               digits(1), range("0", "1"), req, captions(CaptionMode::Fixed)),
                           Int("FUELLMODIINSTANZ[{i}].INVDSCHALTER", "InvD-Schalter", at(390), len(2), store(7),
                               digits(1), range("0", "1"), req, captions(CaptionMode::Fixed)),
                       }),
            },
    };
    return d;
}

Tartldefmsg::Tartldefmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
