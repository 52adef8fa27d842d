// Tartselstrgmsg "Steuerung für Artikelselektionsdaten": the message definition without a record code.
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &Tartselstrgmsg::Description()
{
    static const Definition d{
        .className = "Tartselstrgmsg",
        .caption = "Steuerung für Artikelselektionsdaten",
        .internalName = "artselstrgmsg",
        .codes = "",
        .postingArea = "BU",
        .recordBuffer = 3,
        .items =
            {
                Chr("STEUERUNG", "Steuerung", at(0),
                    values("D=Dispo", "I=Info", "W=Wareneingang", "A=Karteibild", "B=Bilderbogen", "C=Chefinfo",
                           "E=Einkaufsübersicht", "F=Farbe", "G=Groesse", "H=Artikelübersichtsliste", "K=Karteikarte",
                           "L=Lieferanten-KER", "M=Monats-KER", "N=Pennerliste", "O=Dispoliste", "P=Preislagen",
                           "Q=Planungsystem", "R=Rennerliste", "S=Altersstrukturanalyse", "T=Planung-Dispos",
                           "U=PlanungInZeitraum", "V=Zeitlicher Verlauf", "X=KVD-Liste", "Y=NWRPreis"),
                    dflt("D"), req),
                Int("GEWAEHLTEFUNKTION", "Gewählte Funktion", at(1), len(2), store(7), digits(4), range("1", "9999"),
                    req),
            },
    };
    return d;
}

Tartselstrgmsg::Tartselstrgmsg(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
