// Format, float text and parsing.
#include "general/foundation/format.h"

#include <gtest/gtest.h>

TEST(Format, ExceptionTextIsExact)
{
    EXPECT_EQ(Format(QStringLiteral("QOR-Exception: %s.%d\r\nDatei: %s\r\nStatus: %d/%d"),
                     {QStringLiteral("DTACLASS"), 1000, QStringLiteral("c:\\x.bt"), 12, 0}),
              QStringLiteral("QOR-Exception: DTACLASS.1000\r\nDatei: c:\\x.bt\r\nStatus: 12/0"));
}
