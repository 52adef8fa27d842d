// The record definitions of bank accounts, movements and statements, the general ledger, the accounting export, open
// items and exchange rates. Written by tools/gen_dictionary.py from tools/dictionary/finance.json; change the table,
// not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Bankverbindungen", file "bkvfile.bt".
class Tbkvfile : public dictionary::TableFile
{
public:
    explicit Tbkvfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbkvSatz = dictionary::Satz;

// "Bankbewegungen", file "bankfile.bt".
class Tbankfile : public dictionary::TableFile
{
public:
    explicit Tbankfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbankSatz = dictionary::Satz;

// "Bankauszugsdaten", file "bazfile.bt".
class Tbazfile : public dictionary::TableFile
{
public:
    explicit Tbazfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbazSatz = dictionary::Satz;

// "Sachkonten", file "skfile.bt".
class Tskfile : public dictionary::TableFile
{
public:
    explicit Tskfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TskSatz = dictionary::Satz;

// "Sachkontenhistorie", file "skhfile.bt".
class Tskhfile : public dictionary::TableFile
{
public:
    explicit Tskhfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TskhSatz = dictionary::Satz;

// "Sachkontenzuordnung", file "skzfile.bt".
class Tskzfile : public dictionary::TableFile
{
public:
    explicit Tskzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TskzSatz = dictionary::Satz;

// "Bilanzpositionen", file "bilfile.bt".
class Tbilfile : public dictionary::TableFile
{
public:
    explicit Tbilfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbilSatz = dictionary::Satz;

// "Gewinn und Verlust", file "guvfile.bt".
class Tguvfile : public dictionary::TableFile
{
public:
    explicit Tguvfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TguvSatz = dictionary::Satz;

// "Srv-Typ", file "srvtfile.bt".
class Tsrvtfile : public dictionary::TableFile
{
public:
    explicit Tsrvtfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrvtSatz = dictionary::Satz;

// "Sachkontenzuordnung", file "srvfile.bt".
class Tsrvfile : public dictionary::TableFile
{
public:
    explicit Tsrvfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsrvSatz = dictionary::Satz;

// "Exportverwaltung", file "expofile.bt".
class Texpofile : public dictionary::TableFile
{
public:
    explicit Texpofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TexpoSatz = dictionary::Satz;

// "FiBu Detaildaten", file "fbdefile.bt".
class Tfbdefile : public dictionary::TableFile
{
public:
    explicit Tfbdefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfbdeSatz = dictionary::Satz;

// "FiBu Exportverwaltung", file "fbexfile.bt".
class Tfbexfile : public dictionary::TableFile
{
public:
    explicit Tfbexfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfbexSatz = dictionary::Satz;

// "Offene Posten", file "opfile.bt".
class Topfile : public dictionary::TableFile
{
public:
    explicit Topfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TopSatz = dictionary::Satz;

// "Selektierte Offene Posten", file "opsfile.bt".
class Topsfile : public dictionary::TableFile
{
public:
    explicit Topsfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TopsSatz = dictionary::Satz;

// "Kurse", file "ksfile.bt".
class Tksfile : public dictionary::TableFile
{
public:
    explicit Tksfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TksSatz = dictionary::Satz;
