// TDBBild "Message für Bildreorganisation": the message definition of "DBBI".
// Written by tools/gen_dictionary.py from tools/dictionary/messages.json; change the table, not this file.
#include "dictionary/messages/messages.h"

using namespace dictionary;

const Definition &TDBBild::Description()
{
    static const Definition d{
        .className = "TDBBild",
        .caption = "Message für Bildreorganisation",
        .internalName = "DBBild",
        .codes = "DBBI",
        .postingArea = "BU",
        .recordBuffer = 144,
        .items =
            {
                Chr("DATEIEN.DOBILD", "Bildfile bearbeiten", at(0), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("DATEIEN.DOBILDMITRECV", "Lokal/Systemweit", at(1), values("N=Lokal", "J=Systemweit"), dflt("N"),
                    req),
                Chr("DATEIEN.DOCBIL", "Cbilfile bearbeiten", at(2), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("DATEIEN.DOCBILMITRECV", "Lokal/Systemweit", at(3), values("N=Lokal", "J=Systemweit"), dflt("N"),
                    req),
                Chr("DATEIEN.DOKBIL", "Kbilfile bearbeiten", at(4), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("DATEIEN.DOKBILMITRECV", "Lokal/Systemweit", at(5), values("N=Lokal", "J=Systemweit"), dflt("N"),
                    req),
                Chr("DATEIEN.DOFBIL", "Fbilfile bearbeiten", at(6), values("J=Ja", "N=Nein"), dflt("N"), req),
                Chr("DATEIEN.DOFBILMITRECV", "Lokal/Systemweit", at(7), values("N=Lokal", "J=Systemweit"), dflt("N"),
                    req),
                Chr("AKTION", "auszuführende Aktion", at(8),
                    values("A=Löschen Automatisch", "S=Löschen Selektiv", "a=Qualität Automatisch",
                           "s=Qualität Selektiv"),
                    req),
                Chr("SELEKTION.KZZUBARTIKEL", "KZ ZUB-Artikel", at(9),
                    values("N=keine Artikelzuordnung vorhanden", "J=Artikelzuordnung vorhanden"), dflt("N"), req),
                Chr("SELEKTION.ZUBARTIKEL.KZNEGPOSARTIKELNR", "KZ Neg/Pos ArtikelNr", at(10),
                    values("N=negativ", "P=positiv"), dflt("P"), req),
                Str("SELEKTION.ZUBARTIKEL.ARTIKELNR", "Artikelnummer", at(11), len(9)),
                Chr("SELEKTION.LIEFERANT.KZNEGPOSLIEFNR", "KZ Neg/Pos LiefNr", at(20), values("N=negativ", "P=positiv"),
                    dflt("P"), req),
                Str("SELEKTION.LIEFERANT.LIEFNR", "Lieferantennummer", at(21), len(8)),
                Chr("SELEKTION.LIEFERANTENARTIKELNR.KZNEGPOSLIEFARTNR", "KZ Neg/Pos LiefArtNr", at(29),
                    values("N=negativ", "P=positiv"), dflt("P"), req),
                Str("SELEKTION.LIEFERANTENARTIKELNR.LIEFARTNR", "Lieferantenartikelnummer", at(30), len(20)),
                Chr("SELEKTION.GROSSHAENDLER.KZNEGPOSGROSSHNR", "KZ Neg/Pos GrossHNr", at(50),
                    values("N=negativ", "P=positiv"), dflt("P"), req),
                Str("SELEKTION.GROSSHAENDLER.GROSSHNR", "Grosshändlernummer", at(51), len(8)),
                Chr("SELEKTION.BESTELLNUMMER.KZNEGPOSBESTELLNR", "KZ Neg/Pos BestellNr", at(59),
                    values("N=negativ", "P=positiv"), dflt("P"), req),
                Str("SELEKTION.BESTELLNUMMER.BESTELLNR", "Bestellnummer", at(60), len(20)),
                Chr("SELEKTION.ARTIKELSAISON.KZNEGPOSSAISON", "KZ Neg/Pos Saison", at(80),
                    values("N=negativ", "P=positiv"), dflt("P"), req),
                Str("SELEKTION.ARTIKELSAISON.SAISON", "Saison", at(81), len(50)),
                Dat("SELEKTION.WEDATUM", "letztes WE-Datum", at(131), len(4), store(9), days(-80000, 80000)),
                Int("SELEKTION.BESTAND.BESTANDKLEINER", "Bestand kleiner als ...", at(135), len(2), store(7), digits(4),
                    range("0", "999"), req),
                Chr("SELEKTION.BESTAND.KZBESTANDKLEINER", "nur Realbestand", at(137),
                    values("J=nur Realbestand", "N=alle Bestandsarten"), dflt("J"), req),
                Int("QUALITAET.MAXBREITE", "max. Breite", at(138), len(2), store(7), digits(5), range("0", "32768"),
                    req),
                Int("QUALITAET.MAXHOEHE", "max. Höhe", at(140), len(2), store(7), digits(4), range("0", "32768"), req),
                Int("QUALITAET.QFAKTOR", "Qualitätsfaktor", at(142), len(2), store(7), digits(3), range("1", "255"),
                    req),
            },
    };
    return d;
}

TDBBild::TDBBild(QObject *owner) : TableMsg(owner, Description())
{
    runConstructionStep();
}
