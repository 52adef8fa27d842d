// What the Qt layer keeps for the whole process, put back after every test: the presenter, the fixed screen,
// the idle handler, the clock, the modal driver, the printer and the printers standing in for installed ones.
#include "platform/vcl/form.h"
#include "platform/vcl/printer.h"
#include "platform/vcl/system.h"
#include "tests/support/testenv.h"

namespace {

const bool registered = [] {
    testenv::addReset([] {
        vcl::setPresenter(nullptr);
        vcl::setScreenOverride(std::nullopt);
        vcl::setIdleHandler({});
        vcl::setClock({});
        vcl::setModalDriver({});
        vcl::resetPrinter();
        vcl::setStandInPrinters({}, {});
    });
    return true;
}();

} // namespace
