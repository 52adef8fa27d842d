// What the record layer keeps for the whole process, put back after every test: scans show no progress.
#include "general/records/scanprogress.h"
#include "tests/support/testenv.h"

namespace {

const bool registered = [] {
    testenv::addReset([] { setScanProgressMaker({}); });
    return true;
}();

} // namespace
