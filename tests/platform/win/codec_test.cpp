#include "platform/win/codec.h"

#include <gtest/gtest.h>

TEST(Win1252, EveryDefinedByteRoundTrips)
{
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const QByteArray in(1, char(b));
        const QString text = win::fromWin1252(in);
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(win::toWin1252(text), in);
    }
}

TEST(Win1252, KnownCharacters)
{
    EXPECT_EQ(win::toWin1252(QStringLiteral("Österreich")).size(), 10);
    EXPECT_EQ(win::toWin1252(QStringLiteral("Österreich")).at(0), char(0xD6));
    EXPECT_EQ(win::toWin1252(QStringLiteral("€ß")), QByteArray("\x80\xDF"));
    EXPECT_EQ(win::fromWin1252(QByteArray("\x9F")), QString(QChar(0x0178)));
    EXPECT_EQ(win::toWin1252(QStringLiteral("\u4E2D")), QByteArray("?")); // not in the set
}

TEST(Win1252, UpperCaseKeepsOneCharacterForOne)
{
    // Every lower-case letter of the set and its capital, as the German code page pairs them.
    const QByteArray lower = "abcdefghijklmnopqrstuvwxyz\x9A\x9C\x9E\xE0\xE4\xE9\xF6\xF8\xFC\xFE\xFF";
    const QByteArray upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8A\x8C\x8E\xC0\xC4\xC9\xD6\xD8\xDC\xDE\x9F";
    EXPECT_EQ(win::toWin1252(win::upperCase1252(win::fromWin1252(lower))), upper);
    // Without a capital in the set, or outside it, a character stays.
    EXPECT_EQ(win::upperCase1252(QStringLiteral("straße µ 1-ł")), QStringLiteral("STRAßE µ 1-ł"));
    const QString capitals = win::fromWin1252(upper);
    EXPECT_EQ(win::upperCase1252(capitals), capitals);
}

TEST(Win1252, FindsTheFirstCharacterTheSetCannotHold)
{
    const struct
    {
        QString text;
        qsizetype expected;
    } rows[] = {
        {QStringLiteral("Zentrale Köln €"), -1},
        {QString(), -1},
        {win::fromWin1252(QByteArray("\x81\x8D\x8F\x90\x9D")), -1}, // undefined bytes round-trip as C1 controls
        {QStringLiteral("Łódź"), 0},
        {QStringLiteral("ab\u4E2D"), 2},
        {QStringLiteral("x\U0001F600"), 1}, // a surrogate pair
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        EXPECT_EQ(win::indexOfNonWin1252(row.text), row.expected);
    }
}
