// The dictionary's start and end routines: RegisterDictionary enters every record definition's class and
// foreign keys, parents first; UnregisterDictionary removes them in the reverse order. A program calls
// them once at its start and end.
#pragma once

void RegisterDictionary();
void UnregisterDictionary();
