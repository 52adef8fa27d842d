// Start and end of the dictionary: every definition's class and links, parents first.
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/dictionary.h"

#include "dictionary/core/registry.h"
#include "dictionary/connection/connection.h"

using dictionary::registerFile;
using dictionary::unregisterFile;

void RegisterDictionary()
{
    registerFile<Tcnctfile>();
}

void UnregisterDictionary()
{
    unregisterFile<Tcnctfile>();
}
