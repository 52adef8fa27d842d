// Start and end of the dictionary: every definition's class and links, parents first.
// Written by tools/gen_dictionary.py; change the generator or its input, not this file.
#include "dictionary/dictionary.h"

#include "dictionary/core/registry.h"
#include "dictionary/connection/connection.h"
#include "dictionary/reference/reference.h"
#include "dictionary/sizes/sizes.h"

using dictionary::registerFile;
using dictionary::unregisterFile;

// Not started until the record layer has their field classes: Tmwfile (Datum/Float), TStfile (Datum).
void RegisterDictionary()
{
    registerFile<TLdfile>();
    registerFile<Twhfile>();
    registerFile<TLgfile>();
    registerFile<Tggfile>();
    registerFile<Tggzfile>();
    registerFile<Tnsofile>();
    registerFile<Tsbfile>();
    registerFile<Tvrfile>();
    registerFile<Tcnctfile>();
}

void UnregisterDictionary()
{
    unregisterFile<Tcnctfile>();
    unregisterFile<Tvrfile>();
    unregisterFile<Tsbfile>();
    unregisterFile<Tnsofile>();
    unregisterFile<Tggzfile>();
    unregisterFile<Tggfile>();
    unregisterFile<TLgfile>();
    unregisterFile<Twhfile>();
    unregisterFile<TLdfile>();
}
