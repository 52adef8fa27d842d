// TFBilFile "Fremdbilder": the record definition of "FBilFile.bt" (data group Bilder).
// Written by tools/gen_dictionary.py from tools/dictionary/catalogue.json; change the table, not this file.
#include "dictionary/catalogue/catalogue.h"

using namespace dictionary;

const Definition &TFBilFile::Description()
{
    // The layout of TBildFile under a name of its own.
    static const Definition d = [] {
        Definition description = TBildFile::Description();
        description.className = "TFBilFile";
        description.caption = "Fremdbilder";
        description.fileName = "FBilFile.bt";
        description.dataGroup = "Bilder";
        description.internalName = "FBilFile";
        description.codes = "FBIL";
        description.postingArea = "BU";
        return description;
    }();
    return d;
}

TFBilFile::TFBilFile(QObject *owner) : TableFile(owner, Description())
{
    runConstructionStep();
}
