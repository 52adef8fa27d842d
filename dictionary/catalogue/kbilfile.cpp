// TKBilFile "Bild": the record definition of "KBilFile.bt" (data group Bilder).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &TKBilFile::Description()
{
    // The layout of TBildFile under a name of its own.
    static const Definition d = [] {
        Definition description = TBildFile::Description();
        description.className = "TKBilFile";
        description.caption = "Bild";
        description.fileName = "KBilFile.bt";
        description.dataGroup = "Bilder";
        description.internalName = "KBilFile";
        description.codes = "KBIL";
        description.postingArea = "BU";
        return description;
    }();
    return d;
}

TKBilFile::TKBilFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
