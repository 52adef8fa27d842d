// The record definitions of the reference files: countries, currencies, languages and VAT rates.
// Written by tools/gen_dictionary.py from tools/dictionary/reference.json; change the table, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Land", file "Ldfile.bt".
class TLdfile : public dictionary::TableFile
{
public:
    explicit TLdfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TLdSatz = dictionary::Satz;

// "Währung", file "whfile.bt".
class Twhfile : public dictionary::TableFile
{
public:
    explicit Twhfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TwhSatz = dictionary::Satz;

// "Sprache", file "Lgfile.bt".
class TLgfile : public dictionary::TableFile
{
public:
    explicit TLgfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TLgSatz = dictionary::Satz;

// "Mehrwertsteuer", file "mwfile.bt".
class Tmwfile : public dictionary::TableFile
{
public:
    explicit Tmwfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TmwSatz = dictionary::Satz;
