// Test main for layers without widgets: private environment, then a QCoreApplication; every test in a station of
// its own.
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testenv::isolate();
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testenv::giveEveryTestItsOwnStation();
    return RUN_ALL_TESTS();
}
