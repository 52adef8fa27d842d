// The record definitions of business partners with their index, numbers, groups, features and organisation units, the
// partner selection, addresses, customer and supplier data, the customer bonus, orders, article sales, calculation
// tables, receipt-print settings and mail. Written by tools/gen_dictionary.py from tools/dictionary/partner.json;
// change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Geschäftspartner", file "GepFile.bt".
class TGepFile : public dictionary::TableFile
{
public:
    explicit TGepFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TGepSatz = dictionary::Satz;

// "Geschäftspartner", file "geptfile.bt".
class Tgeptfile : public dictionary::TableFile
{
public:
    explicit Tgeptfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TgeptSatz = dictionary::Satz;

// "Nummer", file "gnumfile.bt".
class Tgnumfile : public dictionary::TableFile
{
public:
    explicit Tgnumfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TgnumSatz = dictionary::Satz;

// "Statistik/Queue Geschäftspartner löschen", file "gstafile.bt".
class Tgstafile : public dictionary::TableFile
{
public:
    explicit Tgstafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TgstaSatz = dictionary::Satz;

// "Gruppenbildner", file "gbfile.bt".
class Tgbfile : public dictionary::TableFile
{
public:
    explicit Tgbfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TgbSatz = dictionary::Satz;

// "Merkmal", file "gmerfile.bt".
class Tgmerfile : public dictionary::TableFile
{
public:
    explicit Tgmerfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TgmerSatz = dictionary::Satz;

// "Gruppenbildner", file "merfile.bt".
class Tmerfile : public dictionary::TableFile
{
public:
    explicit Tmerfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmerSatz = dictionary::Satz;

// "Zugehörigkeit von Gep", file "zgfile.bt".
class Tzgfile : public dictionary::TableFile
{
public:
    explicit Tzgfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TzgSatz = dictionary::Satz;

// "Organisationseinheit", file "OrgeFile.bt".
class TOrgeFile : public dictionary::TableFile
{
public:
    explicit TOrgeFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TOrgeSatz = dictionary::Satz;

// "Selektion", file "selfile.bt".
class Tselfile : public dictionary::TableFile
{
public:
    explicit Tselfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TselSatz = dictionary::Satz;

// "Ort/Vorwahl", file "adlfile.bt".
class Tadlfile : public dictionary::TableFile
{
public:
    explicit Tadlfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TadlSatz = dictionary::Satz;

// "Adresse", file "adrfile.bt".
class Tadrfile : public dictionary::TableFile
{
public:
    explicit Tadrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TadrSatz = dictionary::Satz;

// "Plz/Straße", file "adsfile.bt".
class Tadsfile : public dictionary::TableFile
{
public:
    explicit Tadsfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TadsSatz = dictionary::Satz;

// "Kunden- und Lieferantendaten", file "kulifile.bt".
class Tkulifile : public dictionary::TableFile
{
public:
    explicit Tkulifile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkuliSatz = dictionary::Satz;

// "Bonustabellen", file "bonufile.bt".
class Tbonufile : public dictionary::TableFile
{
public:
    explicit Tbonufile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbonuSatz = dictionary::Satz;

// "Auftragskopf", file "atkfile.bt".
class Tatkfile : public dictionary::TableFile
{
public:
    explicit Tatkfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TatkSatz = dictionary::Satz;

// "Auftragspositionen", file "atpfile.bt".
class Tatpfile : public dictionary::TableFile
{
public:
    explicit Tatpfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TatpSatz = dictionary::Satz;

// "Artikelumsatzdatei", file "aufile.bt".
class Taufile : public dictionary::TableFile
{
public:
    explicit Taufile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TauSatz = dictionary::Satz;

// "Berechnungstabellen", file "betafile.bt".
class Tbetafile : public dictionary::TableFile
{
public:
    explicit Tbetafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbetaSatz = dictionary::Satz;

// "Daten Bondruck", file "bondfile.bt".
class Tbondfile : public dictionary::TableFile
{
public:
    explicit Tbondfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbondSatz = dictionary::Satz;

// "Stichwort-Stamm", file "sstafile.bt".
class Tsstafile : public dictionary::TableFile
{
public:
    explicit Tsstafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsstaSatz = dictionary::Satz;

// "Mails", file "mstafile.bt".
class Tmstafile : public dictionary::TableFile
{
public:
    explicit Tmstafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmstaSatz = dictionary::Satz;

// "Mails-Anhänge", file "manhfile.bt".
class Tmanhfile : public dictionary::TableFile
{
public:
    explicit Tmanhfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmanhSatz = dictionary::Satz;

// "Mail-Empfänger", file "mempfile.bt".
class Tmempfile : public dictionary::TableFile
{
public:
    explicit Tmempfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmempSatz = dictionary::Satz;

// "Mail-Kenntnisnahme", file "mkenfile.bt".
class Tmkenfile : public dictionary::TableFile
{
public:
    explicit Tmkenfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmkenSatz = dictionary::Satz;

// "Mail-Stichworte", file "mstifile.bt".
class Tmstifile : public dictionary::TableFile
{
public:
    explicit Tmstifile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmstiSatz = dictionary::Satz;
