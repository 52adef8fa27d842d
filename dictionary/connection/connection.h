// The record definitions of the connection settings file.
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#pragma once

#include "dictionary/core/tablefile.h"

// "Verbindung", file "cnctfile.bt".
class Tcnctfile : public dictionary::TableFile
{
public:
    explicit Tcnctfile(QObject *owner = nullptr);
    static const dictionary::Definition &Description();
};
using TcnctSatz = dictionary::Satz;
