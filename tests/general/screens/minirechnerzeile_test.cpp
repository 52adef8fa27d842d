// The calculator's line arithmetic: values and error codes of lines, with the decimal comma, and the two
// normal forms of a line's text.
#include "general/screens/popups/minirechnerzeile.h"
#include "tests/general/screens/maskkern_fakehost.h"

#include <gtest/gtest.h>

namespace {

// German separators.
using MiniRechnerZeile = maskkern_test::MaskKernTest;

// A = 100 (line 1), B = 0,5 (line 2), C has an error (line 3).
const MiniRechnerVariables Variables = {{{100, true}, {0.5L, true}, {7, false}}};

} // namespace

TEST_F(MiniRechnerZeile, ValuesOfLines)
{
    struct Row
    {
        const char *text;
        int line;
        long double value;
    };
    const Row rows[] = {
        {"", 1, 0},
        {"   ", 1, 0},
        {"12,5", 1, 12.5L},
        {"2 + 3 * 4", 1, 14},
        {"(2 + 3) * 4", 1, 20},
        {"10 - 4 - 3", 1, 3},
        {"100 / 4 / 5", 1, 5},
        {"-5 * 2", 1, -10},
        {"2 * (-3)", 1, -6},
        {"2 x 3", 1, 6},
        {"9 : 3", 1, 3},
        {"((1+2)*(3+4))", 1, 21},
        {"7=", 1, 7},
        {"1=+2", 1, 3},
        // percentages
        {"100 + 10 %", 1, 110},
        {"100 - 10 %", 1, 90},
        {"200 * 15 %", 1, 30},
        {"50 / 200 %", 1, 25},
        {"10 %", 1, 0.1L},
        {"(10 %)", 1, 0.1L},
        {"2*(10%)", 1, 0.2L},
        {"100 * 10 %+", 1, 110},
        {"100 * 10 %-", 1, 90},
        {"10 % + 5", 1, 5.1L}, // a blank between % and + keeps them apart
        {"1 + 2 * 50 %", 1, 2},
        // variables of the lines above
        {"A * 2", 2, 200},
        {"a + b", 3, 100.5L},
        {"A * B %", 4, 0.5L},
        // the largest result that is shown
        {"9999999998", 1, 9999999998.0L},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const MiniRechnerResult result = MiniRechnerEvaluate(QString::fromUtf8(row.text), row.line, Variables);
        EXPECT_EQ(result.code, 0);
        EXPECT_NEAR(double(result.value), double(row.value), 1e-9);
    }
}

TEST_F(MiniRechnerZeile, ErrorCodesOfLines)
{
    struct Row
    {
        const char *text;
        int line;
        int code;
    };
    const Row rows[] = {
        {"*5", 1, 1},
        {",5", 1, 1},
        {"5*", 1, 2},
        {"(5))", 1, 3},
        {"5)+(1", 1, 3},
        {"(5", 1, 4},
        {"1,2,3", 1, 6},
        {"5/0", 1, 8},
        {"5/(2-2)", 1, 8},
        {"5/0%", 1, 8},
        {"10000000000", 1, 12},
        {"-100000*100000", 1, 12},
        {"1000000000000000*10", 1, 12},
        {"10000000000000000*1", 1, 13},
        {"C", 4, 16},
        {"A+C", 4, 16},
        {"5+*3", 1, 21},
        {"(*3)", 1, 22},
        {"(3)4", 1, 23},
        {"2(3)", 1, 24},
        {"5%(3)", 1, 24},
        {"5%3", 1, 26},
        {"(%5)", 1, 22},
        {"5+%", 1, 21},
        {"100+10%+", 1, 40},
        {"100/10%-", 1, 41},
        {"10%+", 1, 42},
        {"(10%-)", 1, 43},
        {"AB", 3, 50},
        {"2A", 2, 51},
        {"A2", 2, 52},
        {"5,A", 2, 51},
        {"A,5", 2, 52},
        {"A", 1, 61},
        {"B", 2, 62},
        {"A+C", 3, 63},
        // what the calculator does not know
        {"1=2", 1, MiniRechnerNoSingleResult},
        {"5=(3)", 1, MiniRechnerNoSingleResult},
        {"1.234,50", 1, MiniRechnerUnknownCharacter},
        {"5?", 1, MiniRechnerUnknownCharacter},
        {"5D", 1, MiniRechnerUnknownCharacter},
        {"5P", 1, MiniRechnerUnknownCharacter},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(MiniRechnerEvaluate(QString::fromUtf8(row.text), row.line, Variables).code, row.code);
    }
}

TEST_F(MiniRechnerZeile, TooManyTokensIsAnErrorOfTheLine)
{
    QString text = QStringLiteral("1");
    for (int i = 0; i < 29; ++i)
        text += QStringLiteral("+1");
    EXPECT_EQ(MiniRechnerEvaluate(text, 1, Variables).code, 0) << "59 tokens";
    text += QStringLiteral("+1");
    EXPECT_EQ(MiniRechnerEvaluate(text, 1, Variables).code, MiniRechnerTooManyTokens) << "61 tokens";
}

TEST_F(MiniRechnerZeile, AResultTooLargeKeepsItsValue)
{
    const MiniRechnerResult result = MiniRechnerEvaluate(QStringLiteral("100000*100000"), 1, Variables);
    EXPECT_EQ(result.code, 12);
    EXPECT_EQ(double(result.value), 1e10);
}

TEST_F(MiniRechnerZeile, ErrorTexts)
{
    EXPECT_EQ(MiniRechnerErrorText(15), "Die verwendete Variable B ist nicht fehlerfrei");
    EXPECT_EQ(MiniRechnerErrorText(63), "Variable C hier nicht erlaubt - nur vorhergehende Variablen sind möglich "
                                        "(z.B. A in B oder C etc.)");
    EXPECT_EQ(MiniRechnerErrorText(40),
              "Der Operator %+ ist nur in der Form  ... * ... %+  zulässig (entspricht  ... + ... %)");
    for (int code : {5, MiniRechnerUnknownCharacter, MiniRechnerTooManyTokens, MiniRechnerNoSingleResult})
        EXPECT_EQ(MiniRechnerErrorText(code), "Unbekannter Fehler") << code;
}

TEST_F(MiniRechnerZeile, NormalForms)
{
    struct Row
    {
        const char *text;
        const char *evaluation;
        const char *display;
    };
    const Row rows[] = {
        {"1  +   2", "1+2", "1 + 2"},      {"1 2", "12", "12"},           {" -5 * 2", "0-5*2", "-5 * 2"},
        {"5 x 2", "5*2", "5* 2"}, // only an operator as typed keeps the blank before it
        {"2*( -3)", "2*(0-3)", "2*( -3)"}, {"10 %+ 5", "10P5", "10%+ 5"}, {"10 % + 5", "10%+5", "10% + 5"},
        {"a / b", "A/B", "A / B"},         {"(1 ) 2", "(1)2", "(1) 2"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(MiniRechnerEvaluationForm(QString::fromUtf8(row.text)), QString::fromUtf8(row.evaluation));
        EXPECT_EQ(MiniRechnerDisplayForm(QString::fromUtf8(row.text)), QString::fromUtf8(row.display));
    }
}
