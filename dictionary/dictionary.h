// The dictionary's start and end routines: RegisterDictionary enters every record definition's class and
// foreign keys, parents first, and then starts the modules that go with the definitions (the registry of
// routing-table classes); UnregisterDictionary ends and removes them in the reverse order. Starts and ends are
// counted: only the first start registers, and only the end that balances it removes; an end without a
// start does nothing.
#pragma once

void RegisterDictionary();
void UnregisterDictionary();
