// The record definitions of the connection settings file.
// Written by tools/gen_dictionary.py from tools/dictionary/connection.json; change the table, not this file.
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
