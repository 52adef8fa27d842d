// TCBilFile "Bild": the record definition of "CBilFile.bt" (data group Bilder).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &TCBilFile::Description()
{
    // The layout of TBildFile under a name of its own.
    static const Definition d = [] {
        Definition description = TBildFile::Description();
        description.className = "TCBilFile";
        description.caption = "Bild";
        description.fileName = "CBilFile.bt";
        description.dataGroup = "Bilder";
        description.internalName = "CBilFile";
        description.codes = "";
        description.postingArea = "BU";
        return description;
    }();
    return d;
}

TCBilFile::TCBilFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
