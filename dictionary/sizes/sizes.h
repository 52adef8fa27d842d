// The record definitions of size runs, size-run assignments, re-sortings, season names, seasons and variants.
// Written by tools/gen_dictionary.py from tools/dictionary/sizes.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Größengang", file "ggfile.bt".
class Tggfile : public dictionary::TableFile
{
public:
    explicit Tggfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TggSatz = dictionary::Satz;

// "Größengangzuordnung", file "ggzfile.bt".
class Tggzfile : public dictionary::TableFile
{
public:
    explicit Tggzfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TggzSatz = dictionary::Satz;

// "Nachsortierung", file "nsofile.bt".
class Tnsofile : public dictionary::TableFile
{
public:
    explicit Tnsofile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TnsoSatz = dictionary::Satz;

// "Saisonbezeichnung", file "sbfile.bt".
class Tsbfile : public dictionary::TableFile
{
public:
    explicit Tsbfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TsbSatz = dictionary::Satz;

// "Saison", file "Stfile.bt".
class TStfile : public dictionary::TableFile
{
public:
    explicit TStfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TStSatz = dictionary::Satz;

// "Variante", file "vrfile.bt".
class Tvrfile : public dictionary::TableFile
{
public:
    explicit Tvrfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TvrSatz = dictionary::Satz;
