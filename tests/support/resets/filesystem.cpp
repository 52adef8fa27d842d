// What the file systems keep for the whole process, put back after every test: the ZIP reader asks no one
// for disks and knows nothing about drives.
#include "general/filesystem/zip.h"
#include "tests/support/testenv.h"

namespace {

const bool registered = [] {
    testenv::addReset([] {
        SetMessageBoxCallback({});
        SetZipDriveProbe({});
    });
    return true;
}();

} // namespace
