// Test main for layers with widgets: private environment, then a QApplication on the offscreen platform with
// Qt's German texts, as the program has them; every test in a station of its own.
#include "platform/vcl/system.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testenv::isolate();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vcl::installQtTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    testenv::giveEveryTestItsOwnStation();
    return RUN_ALL_TESTS();
}
