// The maker of the scan progress display.
#include "general/records/scanprogress.h"

#include <utility>

namespace {

ScanProgressMaker &installed()
{
    static ScanProgressMaker maker;
    return maker;
}

} // namespace

ScanProgressMaker setScanProgressMaker(ScanProgressMaker maker)
{
    return std::exchange(installed(), std::move(maker));
}

const ScanProgressMaker &scanProgressMaker()
{
    return installed();
}
