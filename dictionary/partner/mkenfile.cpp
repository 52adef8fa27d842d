// Tmkenfile "Mail-Kenntnisnahme": the record definition of "mkenfile.bt" (data group STADATA).
// Written by tools/gen_dictionary.py from tools/dictionary/partner.json; change the table, not this file.
#include "dictionary/partner/partner.h"

using namespace dictionary;

const Definition &Tmkenfile::Description()
{
    // The layout of Tmempfile under a name of its own.
    static const Definition d = [] {
        Definition description = Tmempfile::Description();
        description.className = "Tmkenfile";
        description.caption = "Mail-Kenntnisnahme";
        description.fileName = "mkenfile.bt";
        description.dataGroup = "STADATA";
        description.internalName = "mkenfile";
        description.codes = "MKEN";
        description.postingArea = "BU";
        return description;
    }();
    return d;
}

Tmkenfile::Tmkenfile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
