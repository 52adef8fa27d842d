// Start and end of the dictionary: every definition's class and links, parents first.
// Written by tools/gen_dictionary.py; change the order of the domains there, not this file.
#include "dictionary/dictionary.h"

#include "dictionary/connection/connection.h"
#include "dictionary/core/registry.h"
#include "dictionary/reference/reference.h"
#include "dictionary/sizes/sizes.h"

using dictionary::registerFile;
using dictionary::unregisterFile;

void RegisterDictionary()
{
    registerFile<TLdfile>();
    registerFile<Twhfile>();
    registerFile<TLgfile>();
    registerFile<Tmwfile>();
    registerFile<Tggfile>();
    registerFile<Tggzfile>();
    registerFile<Tnsofile>();
    registerFile<Tsbfile>();
    registerFile<TStfile>();
    registerFile<Tvrfile>();
    registerFile<Tcnctfile>();
}

void UnregisterDictionary()
{
    unregisterFile<Tcnctfile>();
    unregisterFile<Tvrfile>();
    unregisterFile<TStfile>();
    unregisterFile<Tsbfile>();
    unregisterFile<Tnsofile>();
    unregisterFile<Tggzfile>();
    unregisterFile<Tggfile>();
    unregisterFile<Tmwfile>();
    unregisterFile<TLgfile>();
    unregisterFile<Twhfile>();
    unregisterFile<TLdfile>();
}
