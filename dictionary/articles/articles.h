// The record definitions of articles and their descriptions, article attributes and labels, main groups, product groups
// and product types, article groups, write-downs and disposition codes. Written by tools/gen_dictionary.py from
// tools/dictionary/articles.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Artikel", file "aafile.bt".
class Taafile : public dictionary::TableFile
{
public:
    explicit Taafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TaaSatz = dictionary::Satz;

// "Selektierte Artikel", file "aastfile.bt".
class Taastfile : public dictionary::TableFile
{
public:
    explicit Taastfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TaastSatz = dictionary::Satz;

// "Statistik Artikellöschen", file "astafile.bt".
class Tastafile : public dictionary::TableFile
{
public:
    explicit Tastafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TastaSatz = dictionary::Satz;

// "Bezeichnungsdatei", file "bzfile.bt".
class Tbzfile : public dictionary::TableFile
{
public:
    explicit Tbzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbzSatz = dictionary::Satz;

// "Artikeltexte", file "artefile.bt".
class Tartefile : public dictionary::TableFile
{
public:
    explicit Tartefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TarteSatz = dictionary::Satz;

// "Verwandte Artikel", file "vartfile.bt".
class Tvartfile : public dictionary::TableFile
{
public:
    explicit Tvartfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvartSatz = dictionary::Satz;

// "Artikel-SWG", file "SWGFile.bt".
class TSWGFile : public dictionary::TableFile
{
public:
    explicit TSWGFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TSWGSatz = dictionary::Satz;

// "Farbe", file "farbfile.bt".
class Tfarbfile : public dictionary::TableFile
{
public:
    explicit Tfarbfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfarbSatz = dictionary::Satz;

// "Material", file "matfile.bt".
class Tmatfile : public dictionary::TableFile
{
public:
    explicit Tmatfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmatSatz = dictionary::Satz;

// "Mengeneinheit", file "metfile.bt".
class Tmetfile : public dictionary::TableFile
{
public:
    explicit Tmetfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmetSatz = dictionary::Satz;

// "Produktmerkmal", file "mmfile.bt".
class Tmmfile : public dictionary::TableFile
{
public:
    explicit Tmmfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmmSatz = dictionary::Satz;

// "Merkmalswert", file "WertFile.bt".
class TWertFile : public dictionary::TableFile
{
public:
    explicit TWertFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TWertSatz = dictionary::Satz;

// "EAN-Code", file "eanfile.bt".
class Teanfile : public dictionary::TableFile
{
public:
    explicit Teanfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TeanSatz = dictionary::Satz;

// "Eigenetikett", file "eietfile.bt".
class Teietfile : public dictionary::TableFile
{
public:
    explicit Teietfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TeietSatz = dictionary::Satz;

// "Fremdetikett", file "fretfile.bt".
class Tfretfile : public dictionary::TableFile
{
public:
    explicit Tfretfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfretSatz = dictionary::Satz;

// "Hauptgruppen", file "hgfile.bt".
class Thgfile : public dictionary::TableFile
{
public:
    explicit Thgfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using ThgSatz = dictionary::Satz;

// "Warengruppenschlüssel", file "wgsfile.bt".
class Twgsfile : public dictionary::TableFile
{
public:
    explicit Twgsfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TwgsSatz = dictionary::Satz;

// "Warengruppen", file "wgnfile.bt".
class Twgnfile : public dictionary::TableFile
{
public:
    explicit Twgnfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TwgnSatz = dictionary::Satz;

// "Produkttypen", file "ptypfile.bt".
class Tptypfile : public dictionary::TableFile
{
public:
    explicit Tptypfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TptypSatz = dictionary::Satz;

// "Warengruppenmerkmalswert", file "wgwefile.bt".
class Twgwefile : public dictionary::TableFile
{
public:
    explicit Twgwefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TwgweSatz = dictionary::Satz;

// "Zurordnung Artikel/Warengruppen", file "awgsfile.bt".
class Tawgsfile : public dictionary::TableFile
{
public:
    explicit Tawgsfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TawgsSatz = dictionary::Satz;

// "Artikelgruppen-Stamm", file "agrsfile.bt".
class Tagrsfile : public dictionary::TableFile
{
public:
    explicit Tagrsfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TagrsSatz = dictionary::Satz;

// "Artikelgruppen", file "agrfile.bt".
class Tagrfile : public dictionary::TableFile
{
public:
    explicit Tagrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TagrSatz = dictionary::Satz;

// "Abwertungskennzeichen", file "abkzfile.bt".
class Tabkzfile : public dictionary::TableFile
{
public:
    explicit Tabkzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TabkzSatz = dictionary::Satz;

// "Abwertungskennzeichen", file "agfile.bt".
class Tagfile : public dictionary::TableFile
{
public:
    explicit Tagfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TagSatz = dictionary::Satz;

// "Dispokennzeichen", file "dikzfile.bt".
class Tdikzfile : public dictionary::TableFile
{
public:
    explicit Tdikzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TdikzSatz = dictionary::Satz;
