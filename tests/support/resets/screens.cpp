// What the screens keep for the whole process, put back after every test: the focus frame's mode is read
// from the look settings again, and the input history has no store and the running program's name.
#include "general/screens/focusbevel.h"
#include "general/screens/maskkern/persed.h"
#include "tests/support/testenv.h"

namespace {

const bool registered = [] {
    testenv::addReset([] {
        ResetFocusFrameMode();
        ClearPersedInfo();
        SetPersedProgramName(QString());
    });
    return true;
}();

} // namespace
