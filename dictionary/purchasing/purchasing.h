// The record definitions of supplier orders and order numbers, purchase conditions and discounts, supplier
// article-number formats, fixed assortments, imported dispositions, the price history and collective articles. Written
// by tools/gen_dictionary.py from tools/dictionary/purchasing.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Auftrag", file "Auftfile.bt".
class TAuftfile : public dictionary::TableFile
{
public:
    explicit TAuftfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TAuftSatz = dictionary::Satz;

// "LieferantenAuftrag", file "h2file.bt".
class Th2file : public dictionary::TableFile
{
public:
    explicit Th2file(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Th2Satz = dictionary::Satz;

// "Artikelnummern/Bestellnummern", file "azbfile.bt".
class Tazbfile : public dictionary::TableFile
{
public:
    explicit Tazbfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TazbSatz = dictionary::Satz;

// "Konditionsart", file "kondfile.bt".
class Tkondfile : public dictionary::TableFile
{
public:
    explicit Tkondfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkondSatz = dictionary::Satz;

// "Konditionstyp", file "kontfile.bt".
class Tkontfile : public dictionary::TableFile
{
public:
    explicit Tkontfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TkontSatz = dictionary::Satz;

// "ArtikelRabatte", file "rabafile.bt".
class Trabafile : public dictionary::TableFile
{
public:
    explicit Trabafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrabaSatz = dictionary::Satz;

// "LieferantenRabatte", file "rablfile.bt".
class Trablfile : public dictionary::TableFile
{
public:
    explicit Trablfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrablSatz = dictionary::Satz;

// "Vertragstypen", file "vtfile.bt".
class Tvtfile : public dictionary::TableFile
{
public:
    explicit Tvtfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvtSatz = dictionary::Satz;

// "Formatbeschreibungen für die Lieferantenartikelnummer", file "lfasfile.bt".
class Tlfasfile : public dictionary::TableFile
{
public:
    explicit Tlfasfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TlfasSatz = dictionary::Satz;

// "Konfiguration der Formatprüfung der Lieferantenartikelnummer", file "lfacfile.bt".
class Tlfacfile : public dictionary::TableFile
{
public:
    explicit Tlfacfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};

// "Festsortiments-Stamm", file "fsfile.bt".
class Tfsfile : public dictionary::TableFile
{
public:
    explicit Tfsfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfsSatz = dictionary::Satz;

// "NWR-Festsortimente", file "festfile.bt".
class Tfestfile : public dictionary::TableFile
{
public:
    explicit Tfestfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfestSatz = dictionary::Satz;

// "FS-Anforderungs-Datei", file "fsrfile.bt".
class Tfsrfile : public dictionary::TableFile
{
public:
    explicit Tfsrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfsrSatz = dictionary::Satz;

// "Festsortimentsdaten", file "fsorfile.bt".
class Tfsorfile : public dictionary::TableFile
{
public:
    explicit Tfsorfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfsorSatz = dictionary::Satz;

// "Dispoimporte", file "diimfile.bt".
class Tdiimfile : public dictionary::TableFile
{
public:
    explicit Tdiimfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TdiimSatz = dictionary::Satz;

// "Preis", file "zpfile.bt".
class Tzpfile : public dictionary::TableFile
{
public:
    explicit Tzpfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TzpSatz = dictionary::Satz;

// "Sammel/Postenartikel", file "ps56file.bt".
class Tps56file : public dictionary::TableFile
{
public:
    explicit Tps56file(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using Tps56Satz = dictionary::Satz;
