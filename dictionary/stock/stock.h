// The record definitions of branch stock, movements, branch transfers, shelf assignments, mobile data entry and
// inventory. Written by tools/gen_dictionary.py from tools/dictionary/stock.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Filialbestand", file "bffile.bt".
class Tbffile : public dictionary::TableFile
{
public:
    explicit Tbffile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbfSatz = dictionary::Satz;

// "Bewegungsdatei", file "bnefile.bt".
class Tbnefile : public dictionary::TableFile
{
public:
    explicit Tbnefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TbneSatz = dictionary::Satz;

// "Filialabgaben", file "filafile.bt".
class Tfilafile : public dictionary::TableFile
{
public:
    explicit Tfilafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TfilaSatz = dictionary::Satz;

// "RegalNrArtNrZuordnung", file "renrfile.bt".
class Trenrfile : public dictionary::TableFile
{
public:
    explicit Trenrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TrenrSatz = dictionary::Satz;

// "MDE-Satz", file "MDEFile.bt".
class TMDEFile : public dictionary::TableFile
{
public:
    explicit TMDEFile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TMDESatz = dictionary::Satz;

// "Inventuranforderung", file "iafile.bt".
class Tiafile : public dictionary::TableFile
{
public:
    explicit Tiafile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TiaSatz = dictionary::Satz;

// "Inventurbestand", file "ivfile.bt".
class Tivfile : public dictionary::TableFile
{
public:
    explicit Tivfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TivSatz = dictionary::Satz;

// "Inventurzähldaten", file "iznfile.bt".
class Tiznfile : public dictionary::TableFile
{
public:
    explicit Tiznfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TiznSatz = dictionary::Satz;

// "Inventur-Zählfehlerdatei", file "zfefile.bt".
class Tzfefile : public dictionary::TableFile
{
public:
    explicit Tzfefile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TzfeSatz = dictionary::Satz;
