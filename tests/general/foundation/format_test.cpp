// Format, float text, number parsing, comma text and TDateTime.
#include "general/foundation/datetime.h"
#include "general/foundation/format.h"

#include <gtest/gtest.h>

#include <limits>

// Format fills the %s and %d directives from the argument list in order and copies the \r\n
// sequences unchanged. The expected text must match character for character.
TEST(Format, ExceptionTextIsExact)
{
    EXPECT_EQ(Format(QStringLiteral("QOR-Exception: %s.%d\r\nDatei: %s\r\nStatus: %d/%d"),
                     {QStringLiteral("DTACLASS"), 1000, QStringLiteral("c:\\x.bt"), 12, 0}),
              QStringLiteral("QOR-Exception: DTACLASS.1000\r\nDatei: c:\\x.bt\r\nStatus: 12/0"));
}

TEST(Format, Directives)
{
    // formatSettings() is global state, and FloatParsingUsesTheDecimalSeparator switches
    // DecimalSeparator to '.'. Resetting it here keeps the comma and dot rows valid whatever order
    // the tests run in.
    formatSettings() = FormatSettings(); // the German separators
    // marker gives the %p row a real address. The expected text is that address in upper-case hex,
    // zero-padded to two digits per pointer byte, so 16 digits with 8-byte pointers.
    int marker = 0;
    // Each row pairs a pattern with its arguments and the exact text it must produce. FormatArgs
    // is built from a braced list, so one list can mix int, qint64, double, QString, QChar and
    // pointer values.
    struct Row
    {
        const char *pattern;
        FormatArgs args;
        QString expected;
    };
    // %.3d pads digits after the sign ("-005") and never cuts digits (12345 stays whole). %*d
    // takes its width from the argument list, so 4 then 7 gives "   7". The hex width follows the
    // argument type: -1 as int gives 8 F digits, and qint64(-1) gives 16. In "%1:s-%0:s-%s" the
    // plain %s continues after the last explicit index, so it takes index 1 and yields "b".
    const Row rows[] = {
        {"%d", {42}, QStringLiteral("42")},
        {"%d", {-42}, QStringLiteral("-42")},
        {"%d", {qint64(1) << 40}, QStringLiteral("1099511627776")},
        {"%.3d", {5}, QStringLiteral("005")},
        {"%.3d", {-5}, QStringLiteral("-005")},
        {"%.3d", {12345}, QStringLiteral("12345")},
        {"%5d|%-5d|", {7, 7}, QStringLiteral("    7|7    |")},
        {"%*d", {4, 7}, QStringLiteral("   7")},
        {"%u", {-1}, QStringLiteral("4294967295")},
        {"%x", {255}, QStringLiteral("FF")},
        {"%.4x", {255}, QStringLiteral("00FF")},
        {"%x", {-1}, QStringLiteral("FFFFFFFF")},
        {"%X", {qint64(-1)}, QStringLiteral("FFFFFFFFFFFFFFFF")},
        {"%s", {QStringLiteral("Größe")}, QStringLiteral("Größe")},
        {"%s", {QChar(u'x')}, QStringLiteral("x")},
        {"%.2s", {QStringLiteral("abc")}, QStringLiteral("ab")},
        {"%s[%s]",
         {QStringLiteral("TDataBereich.Post"), QStringLiteral("dbArt")},
         QStringLiteral("TDataBereich.Post[dbArt]")},
        {"%1:s-%0:s-%s", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("b-a-b")},
        {"%f", {1.5}, QStringLiteral("1,50")},
        {"%.3f", {0.0005}, QStringLiteral("0,001")},
        {"%.2f", {0.125}, QStringLiteral("0,13")},
        {"%.2f", {-0.125}, QStringLiteral("-0,13")},
        {"%.0f", {2.5}, QStringLiteral("3")},
        {"%.2f", {-0.001}, QStringLiteral("0,00")},
        {"%n", {1234567.891}, QStringLiteral("1.234.567,89")},
        {"%e", {1234.5}, QStringLiteral("1,23450000000000E+003")},
        {"%.3e", {-0.000123}, QStringLiteral("-1,23E-004")},
        {"%g", {0.1}, QStringLiteral("0,1")},
        {"%g", {1e20}, QStringLiteral("1E020")},
        {"100%%", {}, QStringLiteral("100%")},
        {"%p",
         {static_cast<const void *>(&marker)},
         QStringLiteral("%1").arg(quintptr(&marker), int(2 * sizeof(void *)), 16, QChar(u'0')).toUpper()},
    };
    // The float rows above round half away from zero: 0.125 gives "0,13" and 2.5 gives "3". A
    // result that rounds to zero loses its sign (-0.001 gives "0,00"). %n adds thousands
    // separators, %e shows three exponent digits, and %g drops trailing zeros.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(Format(QString::fromUtf8(r.pattern), r.args), r.expected);
    }
}

// Each row must raise EConvertError. The cases are: an argument whose type does not fit the
// directive (an int is not widened for %f or %s, and a bool is not taken for %d); too few
// arguments; an unknown directive letter; a lone % at the end; and a non-integer width for %*.
TEST(Format, MismatchRaisesConvertError)
{
    struct Row
    {
        const char *pattern;
        FormatArgs args;
    };
    const Row rows[] = {
        {"%d", {QStringLiteral("x")}},
        {"%d", {1.5}},
        {"%d", {true}},
        {"%s", {42}},
        {"%f", {42}},
        {"%x", {1.0}},
        {"%p", {42}},
        {"%d", {}},
        {"%d %d", {1}},
        {"%k", {1}},
        {"abc %", {}},
        {"%*d", {QStringLiteral("x"), 1}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_THROW(Format(QString::fromUtf8(r.pattern), r.args), EConvertError);
    }
}

// FloatToStrF takes the value, the format, the precision (significant digits) and the digit count.
// With ffExponent the digit count is the minimum exponent width, so 12345 with 3 and 2 gives
// "1,23E+04".
TEST(Format, FloatToStrF)
{
    formatSettings() = FormatSettings(); // the German separators
    struct Row
    {
        const char *name;
        QString result;
        const char *expected;
    };
    // 9.995 carries into a new integer digit ("10,00"). Precision 15 rounds away the binary error
    // of the double 0.1. 123456.789 has six integer digits, which exceeds precision 4, so ffFixed
    // falls back to exponent form; 1e19 does the same at precision 18. FloatToStr writes 0.0001
    // plainly but switches to exponent form at 0.00001.
    const Row rows[] = {
        {"FixedHalfAway", FloatToStrF(0.125L, ffFixed, 18, 2), "0,13"},
        {"FixedHalfAwayNegative", FloatToStrF(-2.5L, ffFixed, 18, 0), "-3"},
        {"FixedCarry", FloatToStrF(9.995L, ffFixed, 18, 2), "10,00"},
        {"FixedSmall", FloatToStrF(0.6L, ffFixed, 15, 0), "1"},
        {"FixedZero", FloatToStrF(0, ffFixed, 15, 3), "0,000"},
        {"FixedDoubleInput", FloatToStrF((long double)0.1, ffFixed, 15, 20), "0,100000000000000000"},
        {"FixedMoreDigitsThanPrecision", FloatToStrF(123456.789L, ffFixed, 4, 2), "1,235E5"},
        {"FixedTooLargeGivesExponent", FloatToStrF(1e19L, ffFixed, 18, 2), "1E19"},
        {"Number", FloatToStrF(-1234.5L, ffNumber, 15, 1), "-1.234,5"},
        {"NumberSmall", FloatToStrF(123, ffNumber, 15, 0), "123"},
        {"General", FloatToStr(0.1L), "0,1"},
        {"GeneralInteger", FloatToStr(100), "100"},
        {"GeneralSmall", FloatToStr(0.0001L), "0,0001"},
        {"GeneralTiny", FloatToStr(0.00001L), "1E-5"},
        {"GeneralLarge", FloatToStr(1.5e20L), "1,5E20"},
        {"GeneralDoubleThird", FloatToStr((long double)(1.0 / 3.0)), "0,333333333333333"},
        {"Exponent", FloatToStrF(12345, ffExponent, 3, 2), "1,23E+04"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.result, QString::fromUtf8(r.expected));
    }
}

// TryStrToInt64 allows leading blanks, a sign, and the '$' and '0x' hex prefixes. It rejects
// trailing blanks or letters, empty or blank text, and a sign with no digits. The value range is
// exact: INT64_MAX and INT64_MIN parse, and one past INT64_MAX does not.
TEST(Format, IntegerParsing)
{
    struct Row
    {
        const char *text;
        bool ok;
        qint64 value;
    };
    const Row rows[] = {
        {"12", true, 12},
        {" 12", true, 12},
        {"-12", true, -12},
        {"+12", true, 12},
        {"$FF", true, 255},
        {"0x1f", true, 31},
        {"12 ", false, 0},
        {"12a", false, 0},
        {"", false, 0},
        {" ", false, 0},
        {"-", false, 0},
        {"9223372036854775807", true, INT64_MAX},
        {"9223372036854775808", false, 0},
        {"-9223372036854775808", true, INT64_MIN},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        qint64 v = 0;
        EXPECT_EQ(TryStrToInt64(QString::fromUtf8(r.text), v), r.ok);
        // v is checked only on success, because its content after a failed parse is not part of
        // the contract tested here.
        if (r.ok) {
            EXPECT_EQ(v, r.value);
        }
    }
    int i = 0;
    // The 32-bit variants keep their own range: 2^31 fails while INT32_MIN parses. On bad text
    // StrToInt throws, but StrToIntDef returns the given default.
    EXPECT_FALSE(TryStrToInt(QStringLiteral("2147483648"), i));
    EXPECT_EQ(StrToInt(QStringLiteral("-2147483648")), INT32_MIN);
    EXPECT_THROW(StrToInt(QStringLiteral("x")), EConvertError);
    EXPECT_EQ(StrToIntDef(QStringLiteral("x"), 7), 7);
}

TEST(Format, FloatParsingUsesTheDecimalSeparator)
{
    formatSettings() = FormatSettings(); // the German separators
    // StrToFloat trims blanks on both sides, accepts an exponent and a missing integer part, and
    // uses only the configured separator. '.' is rejected while ',' is the separator, as are two
    // separators, an exponent without digits, and a lone separator.
    EXPECT_EQ(StrToFloat(QStringLiteral(" 1,25 ")), 1.25L);
    EXPECT_EQ(StrToFloat(QStringLiteral("-1,5E2")), -150);
    EXPECT_EQ(StrToFloat(QStringLiteral(",5")), 0.5L);
    EXPECT_THROW(StrToFloat(QStringLiteral("1.25")), EConvertError);
    EXPECT_THROW(StrToFloat(QStringLiteral("1,2,3")), EConvertError);
    EXPECT_THROW(StrToFloat(QStringLiteral("1E")), EConvertError);
    EXPECT_THROW(StrToFloat(QStringLiteral(",")), EConvertError);
    // This change stays in formatSettings() after the test ends, which is why the other float
    // tests reset it first.
    formatSettings().DecimalSeparator = u'.';
    EXPECT_EQ(StrToFloat(QStringLiteral("1.25")), 1.25L);
}

// CommaText quotes an item that contains a blank, a comma or a double quote, and doubles any inner
// quotes. Dots alone do not trigger quoting. A single empty item gives "\"\"", but an empty item
// after others gives nothing after its comma, and an empty list gives empty text.
TEST(Format, CommaText)
{
    EXPECT_EQ(CommaText({QStringLiteral("A"), QStringLiteral("B C"), QStringLiteral("D,E")}),
              QStringLiteral("A,\"B C\",\"D,E\""));
    EXPECT_EQ(CommaText({QStringLiteral("TBtrFile.Open"), QStringLiteral("TQORInfo.ShowMeldung")}),
              QStringLiteral("TBtrFile.Open,TQORInfo.ShowMeldung"));
    EXPECT_EQ(CommaText({QStringLiteral("say \"hi\"")}), QStringLiteral("\"say \"\"hi\"\"\""));
    EXPECT_EQ(CommaText({QString()}), QStringLiteral("\"\""));
    EXPECT_EQ(CommaText({}), QString());
    EXPECT_EQ(CommaText({QStringLiteral("a"), QString()}), QStringLiteral("a,"));
}

// TDateTime counts days from 1899-12-30 as 0, so 1900-01-01 is 2. An impossible date such as 30
// February throws EConvertError instead of rolling over.
TEST(TDateTime, EpochAndRoundTrip)
{
    EXPECT_EQ(toQDate(0), QDate(1899, 12, 30));
    EXPECT_EQ(EncodeDate(2026, 12, 24), fromQDate(QDate(2026, 12, 24)));
    int y, m, d;
    DecodeDate(EncodeDate(2026, 12, 24), y, m, d);
    EXPECT_EQ(QDate(y, m, d), QDate(2026, 12, 24));
    EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
    EXPECT_THROW(EncodeDate(2026, 2, 30), EConvertError);
    // Before the epoch the time of day is the absolute fraction.
    const TDateTime before = fromQDateTime(QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // 1899-12-29 is day -1 and 06:00 is 0.25 of a day. The fraction is subtracted with the sign,
    // giving -1.25 rather than -0.75, and toQDateTime reverses this exactly.
    EXPECT_DOUBLE_EQ(before, -1.25);
    EXPECT_EQ(toQDateTime(before), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // Milliseconds survive the trip through EncodeTime and back.
    EXPECT_EQ(toQTime(EncodeTime(23, 59, 59, 999)), QTime(23, 59, 59, 999));
}

// setClock replaces the time source used by Date() and Now(), and Date() drops the time of day.
// The three-letter "yyy" still prints the four-digit year. setClock(nullptr) restores the real
// clock, which is checked only loosely, as later than 2020.
TEST(TDateTime, ReplaceableClock)
{
    setClock([] { return EncodeDate(2026, 12, 12) + EncodeTime(13, 54, 28, 0); });
    EXPECT_EQ(Date(), EncodeDate(2026, 12, 12));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyymmdd hhnnss"), Now()), QStringLiteral("20261212 135428"));
    setClock(nullptr);
    EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

// v is Thursday 2026-03-05 at 07:08:09.045. '/' prints as the date separator '.', and "mm" after
// "hh" means minutes. zzz pads milliseconds to three digits, quoted text is copied literally, and
// ddd/dddd give the short and long German day names.
TEST(TDateTime, FormatDateTime)
{
    formatSettings() = FormatSettings(); // the German separators
    const TDateTime v = EncodeDate(2026, 3, 5) + EncodeTime(7, 8, 9, 45);
    struct Row
    {
        const char *pattern;
        const char *expected;
    };
    const Row rows[] = {
        {"dd/mm/yy", "05.03.26"},     {"d/m/yyyy", "5.3.2026"},
        {"dd.mm.yyyy", "05.03.2026"}, {"hh:nn:ss", "07:08:09"},
        {"hh:mm", "07:08"},           {"h:n:s.zzz", "7:8:9.045"},
        {"yyyy\"-Q\"", "2026-Q"},     {"ddd dddd", "Do Donnerstag"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(r.pattern), v), QString::fromUtf8(r.expected));
    }
}

// Infinity and NaN print as INF, -INF and NAN, ignoring the requested format, precision and
// digits.
TEST(Format, SpecialValues)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(FloatToStr(inf), QStringLiteral("INF"));
    EXPECT_EQ(FloatToStrF(-inf, ffFixed, 15, 2), QStringLiteral("-INF"));
    EXPECT_EQ(FloatToStrF(std::numeric_limits<long double>::quiet_NaN(), ffExponent, 15, 2), QStringLiteral("NAN"));
}
