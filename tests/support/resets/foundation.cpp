// What the foundation keeps for the whole process, put back after every test: a running message service is
// replaced by a fresh one (nothing pending, nothing shown), the presenter, the settings file's cache, the
// look settings, the format settings, the clock and the start-up message go back to their defaults.
#include "general/foundation/datetime.h"
#include "general/foundation/format.h"
#include "general/foundation/looksettings.h"
#include "general/foundation/messagepresenter.h"
#include "general/foundation/qorallg.h"
#include "general/foundation/qorinfo.h"
#include "tests/support/testenv.h"

namespace {

void freshMessageService()
{
    if (!GlobalInfo)
        return;
    GlobalInfo->Clear(); // nothing left to show at the end
    stopMessageService();
    startMessageService();
}

void defaultLook()
{
    for (int typ = sctAnzeigeV; typ <= sctCntBestandVglH; ++typ) {
        ST_ZUBFarbe &row = qorColorRow(TQORColorTyp(typ));
        row.current = row.dflt;
    }
    for (TQORFontNameTyp typ : {sfnDefaultBlock, sfnDefaultProp}) {
        ST_ZUBFontName &row = qorFontNameRow(typ);
        row.current = row.dflt;
    }
    for (int typ = sfsSmall; typ <= sfsExtraLarge; ++typ) {
        ST_ZUBFontSize &row = qorFontSizeRow(TQORFontSizeTyp(typ));
        row.current = row.dflt;
    }
    for (int i = 0; i < FocusRahmenCount; ++i) {
        ST_ZUBFocusRahmen &row = focusRahmenRow(i);
        row.current = row.dflt;
    }
    setMeldungsTypColourLookup(nullptr);
}

const bool registered = [] {
    testenv::addReset([] {
        freshMessageService();
        setMessagePresenter(nullptr);
        stopSettings();
        ProxyAktiv = false;
        defaultLook();
        formatSettings() = FormatSettings();
        setClock(nullptr);
        clearStartMeldung();
    });
    return true;
}();

} // namespace
