// The text, number and date routines of the record and input fields.
#include "general/foundation/format.h"
#include "general/foundation/texthelpers.h"

#include <gtest/gtest.h>

#include <cmath>

// Each row keeps its name beside a result that was computed when the array was built. PadLeft
// keeps the rightmost characters of a text that is too long, and PadRight keeps the leftmost ones.
TEST(TextHelpers, Padding)
{
    struct Row
    {
        const char *name;
        QString result;
        QString expected;
    };
    const Row rows[] = {
        {"PadLeftLongerKeepsRight", PadLeft(QStringLiteral("ABCDEFG"), 5, u'0'), QStringLiteral("CDEFG")},
        {"PadRightLongerKeepsLeft", PadRight(QStringLiteral("ABCDEFG"), 5, u'0'), QStringLiteral("ABCDE")},
        {"PadLeftShorter", PadLeft(QStringLiteral("12"), 5, u'0'), QStringLiteral("00012")},
        {"PadRightShorter", PadRight(QStringLiteral("12"), 5, u'*'), QStringLiteral("12***")},
        {"PadLeftBlank", PadLeftBlank(QStringLiteral("x"), 3), QStringLiteral("  x")},
        {"PadRightBlank", PadRightBlank(QStringLiteral("x"), 3), QStringLiteral("x  ")},
        {"ExactLength", PadLeft(QStringLiteral("abc"), 3, u'0'), QStringLiteral("abc")},
        {"ZeroLength", PadRight(QStringLiteral("abc"), 0, u'0'), QString()},
        {"EmptyText", PadLeftBlank(QString(), 2), QStringLiteral("  ")},
    };
    for (const Row &r : rows) {
        // SCOPED_TRACE puts the row's name on any failure, so one loop can check every row.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.result, r.expected);
    }
}

TEST(TextHelpers, LenientParsing)
{
    // formatSettings is shared by all tests. Each test that depends on the separators resets it
    // first, because an earlier test may have changed it.
    formatSettings() = FormatSettings(); // the German separators
    // StrToFloatDef0 and StrToIntDef0 trim surrounding blanks. They return 0 rather than throw for
    // blank, malformed or out-of-range text.
    EXPECT_EQ(StrToFloatDef0(QStringLiteral("  ")), 0);
    EXPECT_EQ(StrToFloatDef0(QStringLiteral("1,5")), 1.5L);
    EXPECT_EQ(StrToFloatDef0(QStringLiteral(" 1,5 ")), 1.5L);
    EXPECT_EQ(StrToFloatDef0(QStringLiteral("1.5")), 0); // the point is no decimal separator here
    EXPECT_EQ(StrToFloatDef0(QStringLiteral("abc")), 0);
    EXPECT_EQ(StrToIntDef0(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(StrToIntDef0(QStringLiteral("4x")), 0);
    EXPECT_EQ(StrToIntDef0(QString()), 0);
    EXPECT_EQ(StrToIntDef0(QStringLiteral("99999999999")), 0); // does not fit
}

TEST(TextHelpers, StrToFloatAnySepTakesEitherSeparator)
{
    formatSettings() = FormatSettings(); // the German separators
    struct Row
    {
        const char *text;
        long double expected;
    };
    const Row rows[] = {
        {"1.234,5", 1234.5L},    {"1,234.5", 1234.5L}, {"12.5", 12.5L}, {"12,5", 12.5L},
        {" 1 000,25", 1000.25L}, {"-3.5", -3.5L},      {"7", 7},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(StrToFloatAnySep(QString::fromUtf8(r.text)), r.expected);
    }
    // Swapping the configured separators changes nothing, so the result never depends on them.
    // Unlike StrToFloatDef0, bad or empty text throws EConvertError.
    formatSettings().DecimalSeparator = u'.';
    formatSettings().ThousandSeparator = u',';
    EXPECT_EQ(StrToFloatAnySep(QStringLiteral("1.234,5")), 1234.5L);
    EXPECT_EQ(StrToFloatAnySep(QStringLiteral("1,234.5")), 1234.5L);
    EXPECT_THROW(StrToFloatAnySep(QStringLiteral("1x")), EConvertError);
    EXPECT_THROW(StrToFloatAnySep(QString()), EConvertError);
}

TEST(TextHelpers, Power10AndRoundDecimals)
{
    // Power10 must match std::pow exactly from 10^0 to 10^13, and also at 10^15. A negative
    // exponent gives a fraction, which is only compared as a double because 0.01 has no exact
    // binary form.
    for (int n = 0; n <= 13; ++n)
        EXPECT_EQ(Power10(n), std::pow(10.0L, (long double)n)) << n;
    EXPECT_EQ(Power10(15), 1e15L);
    EXPECT_DOUBLE_EQ(double(Power10(-2)), 0.01);

    // Exact halves go away from zero; the sign of decimals does not matter.
    struct Row
    {
        int decimals;
        long double value;
        long double expected;
    };
    // The rows use halves that are exact in binary, such as 0.125, 0.25 and 2.5, so that only the
    // rounding rule decides. A decimals of -2 rounds like 2.
    const Row rows[] = {
        {2, 0.125L, 0.13L},  {2, -0.125L, -0.13L}, {0, 2.5L, 3},     {0, -2.5L, -3},  {0, 0.5L, 1},
        {-2, 0.125L, 0.13L}, {1, 0.25L, 0.3L},     {1, 0.24L, 0.2L}, {3, 1.0L, 1.0L}, {0, 1.49L, 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.decimals << " " << double(r.value));
        EXPECT_EQ(RoundDecimals(r.decimals, r.value), r.expected);
    }
}

TEST(TextHelpers, ZahlTextPruefen)
{
    formatSettings() = FormatSettings(); // the German separators
    struct Row
    {
        const char *name;
        const char *text;
        bool thousands;
        bool isFloat;
        const char *expected;
        int status;
    };
    // When two problems occur, the later one sets the status: in "1.x" the x comes after the
    // point. In an integer, a decimal separator drops the digits after it. Extra decimal
    // separators are dropped but their digits kept, so "1,2,3" gives "1,23". The result is cut to
    // 28 characters, sign included.
    const Row rows[] = {
        {"TrailingMinusInteger", "12-", false, false, "-12", 0},
        {"ThousandsNotAllowed", "1.000", false, false, "1000", 1},
        {"ThousandsAllowed", "1.000", true, false, "1000", 0},
        {"InvalidCharacter", "1x2", false, false, "12", 2},
        {"BothSigns", "+-1", false, false, "-1", 3},
        {"DecimalInInteger", "1,5", false, false, "1", 4},
        {"FloatKeepsDecimals", "1,5", false, true, "1,5", 0},
        {"SeveralDecimals", "1,2,3", false, true, "1,23", 5},
        {"BlanksSkipped", " 1 2 ", false, false, "12", 0},
        {"MinusAloneGivesEmpty", "-", false, false, "", 0},
        {"LastProblemWins", "1.x", false, false, "1", 2},
        {"SignAfterDecimal", "-1,5", false, true, "-1,5", 0},
        {"CutAt28", "123456789012345678901234567890", false, false, "1234567890123456789012345678", 0},
        {"CutAt28WithSign", "-123456789012345678901234567890", false, false, "-123456789012345678901234567", 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // Status starts at -1, so a row expecting 0 shows that the call always writes it.
        int status = -1;
        EXPECT_EQ(ZahlTextPruefen(QString::fromUtf8(r.text), r.thousands, r.isFloat, status),
                  QString::fromUtf8(r.expected));
        EXPECT_EQ(status, r.status);
    }
    int status = -1;
    // FloatTextPruefen and IntegerTextPruefen are the float and integer forms. The status checked
    // is the one left by the integer call.
    EXPECT_EQ(FloatTextPruefen(QStringLiteral("2,5"), false, status), QStringLiteral("2,5"));
    EXPECT_EQ(IntegerTextPruefen(QStringLiteral("2,5"), false, status), QStringLiteral("2"));
    EXPECT_EQ(status, 4);
}

TEST(TextHelpers, FloatToStrPadRounding)
{
    formatSettings() = FormatSettings(); // the German separators
    struct Row
    {
        const char *name;
        QString result;
        const char *expected;
    };
    const Row rows[] = {
        // Without decimals an exact half goes to the even neighbour ...
        {"HalfToEvenDown", FloatToStrBlank(0, 0, 2.5L), "2"},
        {"HalfToEvenUp", FloatToStrBlank(0, 0, 3.5L), "4"},
        {"NegativeHalfToEven", FloatToStrBlank(0, 0, -2.5L), "-2"},
        // ... with decimals, or from 1e9 on, away from zero.
        {"DecimalsHalfAway", FloatToStrBlank(0, 2, 0.125L), "0,13"},
        {"NegativeDecimalsHalfAway", FloatToStrBlank(0, 2, -0.125L), "-0,13"},
        {"LargeHalfAway", FloatToStrBlank(0, 0, 1000000002.5L), "1000000003"},
        {"Width", FloatToStrBlank(6, 1, 1.25L), "   1,3"},
        {"ZeroFill", FloatToStrZero(6, 0, 42), "000042"},
        {"OtherFill", FloatToStrPad(5, 0, u'*', 7), "****7"},
        {"WiderThanWidth", FloatToStrZero(2, 0, 12345), "12345"},
        {"NegativeDecimalsBlankZeros", FloatToStrBlank(0, -3, 1.5L), "1,5  "},
        {"NegativeDecimalsAllZeros", FloatToStrBlank(0, -2, 3), "3   "},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.result, QString::fromUtf8(r.expected));
    }
}

TEST(TextHelpers, BlankTrailingZeros)
{
    formatSettings() = FormatSettings(); // the German separators
    EXPECT_EQ(BlankTrailingZeros(QStringLiteral("5,00")), QStringLiteral("5   "));
    EXPECT_EQ(BlankTrailingZeros(QStringLiteral("5,10")), QStringLiteral("5,1 "));
    EXPECT_EQ(BlankTrailingZeros(QStringLiteral("100")), QStringLiteral("1  "));
    EXPECT_EQ(BlankTrailingZeros(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(BlankTrailingZeros(QStringLiteral("5,0 ")), QStringLiteral("5,0 ")); // a blank stops the walk
}

TEST(TextHelpers, FormatNumberText)
{
    formatSettings() = FormatSettings(); // the German separators
    // A row gives width, decimals, flags, value, the value that counts as empty, and the expected
    // text and status. Zero and the empty value print as blanks. The comparison is made after
    // rounding: 0.4 rounds to 0 with no decimals, so it equals the empty value 0.
    struct Row
    {
        const char *name;
        int width;
        int decimals;
        TMyNumFlags flags;
        long double value;
        long double empty;
        const char *expected;
        int status;
    };
    // Without mnfShowTrailingZeroes, the trailing zeros and a bare separator are blanked: -5
    // becomes " -5,00" and then " -5   ". mnfShowTrailingZero keeps one zero. mnfAlwaysSign on
    // zero without mnfZeroWithPlus leaves a blank where the sign would go.
    const Row rows[] = {
        {"NegativeNoFlags", 6, 2, {}, -5, 0, " -5   ", 0},
        {"NegativeTrailingZeroes", 6, 2, {mnfShowTrailingZeroes}, -5, 0, " -5,00", 0},
        {"NegativeTrailingSign", 6, 2, {mnfShowTrailingZeroes, mnfTrailingSign}, -5, 0, " 5,00-", 0},
        {"ZeroIsBlank", 6, 2, {}, 0, 0, "      ", 0},
        {"EmptyValueIsBlank", 4, 0, {}, -1, -1, "    ", 0},
        {"SameIntegerAsEmptyIsBlank", 4, 0, {}, 0.4L, 0, "    ", 0},
        {"ZeroShown", 6, 2, {mnfShowWhenZero, mnfShowTrailingZeroes}, 0, 0, "  0,00", 0},
        {"ZeroWithPlus", 6, 0, {mnfShowWhenZero, mnfAlwaysSign, mnfZeroWithPlus}, 0, 0, "    +0", 0},
        {"ZeroWithoutPlusGivesBlankSign", 6, 0, {mnfShowWhenZero, mnfAlwaysSign}, 0, 0, "     0", 0},
        {"AlwaysSignPositive", 6, 0, {mnfAlwaysSign}, 12, 0, "   +12", 0},
        {"Integer", 5, 0, {}, 42, 0, "   42", 0},
        {"IntegerRoundsHalfAway", 5, 0, {}, 2.5L, 0, "    3", 0},
        {"DecimalsRoundHalfAway", 6, 2, {mnfShowTrailingZeroes}, 0.125L, 0, "  0,13", 0},
        {"LeadingZeroes", 6, 0, {mnfShowLeadingZeroes}, 42, 0, "000042", 0},
        {"LeadingZeroesNegative", 6, 0, {mnfShowLeadingZeroes}, -42, 0, "-00042", 0},
        // A separator goes in front whenever the digits so far are a multiple of 3; separators are no digits.
        {"LeadingZeroesWithThousands", 7, 0, {mnfShowLeadingZeroes, mnfThousandSeparator}, 12, 0, "000.012", 0},
        {"LeadingZeroesWithThousandsNegative",
         8,
         0,
         {mnfShowLeadingZeroes, mnfThousandSeparator},
         -12,
         0,
         "-000.012",
         0},
        {"LeadingZeroesAfterAGroupSeparator",
         9,
         0,
         {mnfShowLeadingZeroes, mnfThousandSeparator},
         1234,
         0,
         "0.001.234",
         0},
        {"ThousandSeparator", 10, 2, {mnfThousandSeparator, mnfShowTrailingZeroes}, 1234567.5L, 0, "234.567,50", 1},
        {"ThousandSeparatorFits",
         12,
         2,
         {mnfThousandSeparator, mnfShowTrailingZeroes},
         1234567.5L,
         0,
         "1.234.567,50",
         0},
        {"SignOutermost", 6, 0, {mnfSignOutermost}, -42, 0, "-   42", 0},
        {"SignOutermostPadded", 6, 0, {mnfSignOutermostPadded}, -42, 0, "----42", 0},
        {"SignOutermostPaddedPositive", 6, 0, {mnfSignOutermostPadded, mnfAlwaysSign}, 42, 0, "++++42", 0},
        {"SignOutermostIgnoredWithTrailingSign", 6, 0, {mnfSignOutermost, mnfTrailingSign}, -42, 0, "   42-", 0},
        {"TrailingZeroKept", 6, 2, {mnfShowTrailingZero}, 5, 0, "  5,0 ", 0},
        {"TrailingZeroNotNeeded", 6, 2, {mnfShowTrailingZero}, 5.5L, 0, "  5,5 ", 0},
        {"NegativeDecimalsBlankZeros", 6, -2, {mnfShowTrailingZeroes}, 5.5L, 0, "  5,5 ", 0},
        {"TooLong", 3, 0, {}, 12345, 0, "345", 1},
        {"TooLongNegative", 3, 0, {}, -123, 0, "123", 1},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        int status = -1;
        EXPECT_EQ(FormatNumberText(r.width, r.decimals, r.flags, r.value, r.empty, status),
                  QString::fromUtf8(r.expected));
        EXPECT_EQ(status, r.status);
    }
    int status = -1;
    // FormatIntegerText takes the value first and the width second, unlike FormatNumberText and
    // FormatFloatText. A zero equal to the empty value again prints as blanks.
    EXPECT_EQ(FormatIntegerText(-7, 4, {}, 0, status), QStringLiteral("  -7"));
    EXPECT_EQ(FormatIntegerText(0, 4, {}, 0, status), QStringLiteral("    "));
    EXPECT_EQ(FormatFloatText(6, 1, {}, 1.5L, status), QStringLiteral("   1,5"));
}

TEST(TextHelpers, WildcardMatch)
{
    struct Row
    {
        const char *text;
        const char *pattern;
        bool match;
    };
    const Row rows[] = {
        {"ABC", "A*", true},     {"ABC", "a*", false},  {"ABC", "A?", false},   {"ABC", "A??", true},
        {"ABC", "*", true},      {"", "*", true},       {"", "", true},         {"A", "", false},
        {"ABC", "*C", true},     {"ABC", "*B", false},  {"ABC", "A*B*C", true}, {"AXBXC", "A*B*C", true},
        {"ABCBD", "A*B?", true}, {"ABC", "ABC*", true}, {"AB", "A?C", false},   {"mississippi", "m*iss*pi", true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.text << " ~ " << r.pattern);
        EXPECT_EQ(WildcardMatch(QString::fromUtf8(r.text), QString::fromUtf8(r.pattern)), r.match);
    }
    // WildcardMatchP takes UTF-16 literals directly instead of QStrings.
    EXPECT_TRUE(WildcardMatchP(u"Datei.bt", u"*.bt"));
}

TEST(TextHelpers, DatumTeileLesen)
{
    // Only the date separator is set here; the other separators stay as the last test left them.
    formatSettings().DateSeparator = u'/';
    struct Row
    {
        const char *text;
        int day, month, year;
    };
    // Digits without a separator are read as ddmmyy or ddmmyyyy. In "1/1299", the part after the
    // first separator holds the month and year: the year takes the last two or four digits, and
    // the month takes what is left. "0102/99" and "102/99" read the day and month from one part.
    // Two-digit years from 50 on fall in the 1900s, and those below 50 in the 2000s.
    const Row rows[] = {
        {"010299", 1, 2, 1999},     {"1/1299", 1, 12, 1999},  {"5/3", 5, 3, 2000},
        {"1/299", 1, 2, 1999},      {"1/12003", 1, 1, 2003},  {"1/122003", 1, 12, 2003},
        {"0102/99", 1, 2, 1999},    {"102/99", 10, 2, 1999},  {"31/12/49", 31, 12, 2049},
        {"31/12/50", 31, 12, 1950}, {"1/1/2024", 1, 1, 2024}, {" 24/12/2026 ", 24, 12, 2026},
        {"01022026", 1, 2, 2026},   {"x/2/99", 0, 2, 99},     {"1/2/99999", 1, 2, 2000},
        {"1/2/3/4", 1, 2, 2000},    {"12", 12, 0, 0},         {"", 0, 0, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text);
        // Starting at -1 shows that every output is written, even for empty text.
        int d = -1, m = -1, y = -1;
        DatumTeileLesen(QString::fromUtf8(r.text), d, m, y);
        EXPECT_EQ(d, r.day);
        EXPECT_EQ(m, r.month);
        EXPECT_EQ(y, r.year);
    }
}

TEST(TextHelpers, DateTextChecksAndFormats)
{
    formatSettings() = FormatSettings(); // the German separators
    // StrToDatumDMY checks the calendar: 29 February passes in 2024, while the 2023 date, day 32
    // and month 13 all throw.
    EXPECT_EQ(StrToDatumDMY(QStringLiteral("010299")), EncodeDate(1999, 2, 1));
    EXPECT_EQ(StrToDatumDMY(QStringLiteral("29.2.2024")), EncodeDate(2024, 2, 29));
    EXPECT_THROW(StrToDatumDMY(QStringLiteral("29.2.2023")), EConvertError);
    EXPECT_THROW(StrToDatumDMY(QStringLiteral("32.1.2023")), EConvertError);
    EXPECT_THROW(StrToDatumDMY(QStringLiteral("1.13.2023")), EConvertError);
    EXPECT_THROW(StrToDatumDMY(QStringLiteral("abc")), EConvertError);
    // Width 8 gives a two-digit year and width 10 a four-digit one. DatumUmformatieren fills in
    // the missing year as 2000 and pads the day and month to two places.
    EXPECT_EQ(DatumToStrDMY(8, EncodeDate(2026, 3, 5)), QStringLiteral("05.03.26"));
    EXPECT_EQ(DatumToStrDMY(10, EncodeDate(2026, 3, 5)), QStringLiteral("05.03.2026"));
    EXPECT_EQ(DatumUmformatieren(QStringLiteral("5.3"), 10), QStringLiteral("05.03.2000"));
    formatSettings().DateSeparator = u'/';
    EXPECT_EQ(DatumToStrDMY(8, EncodeDate(1999, 12, 1)), QStringLiteral("01/12/99"));
}

TEST(TextHelpers, TimeToStrHundredths)
{
    formatSettings() = FormatSettings(); // the German separators
    // 470 milliseconds is 47 hundredths. Width 11 adds them after a fourth time separator, and
    // width 8 leaves them off. A zero time prints as blanks.
    const TDateTime t = EncodeTime(13, 5, 9, 470);
    EXPECT_EQ(TimeToStrHundredths(11, t), QStringLiteral("13:05:09:47"));
    EXPECT_EQ(TimeToStrHundredths(8, t), QStringLiteral("13:05:09"));
    EXPECT_EQ(TimeToStrHundredths(5, 0), QStringLiteral("     "));
    formatSettings().TimeSeparator = u'.';
    // 5 milliseconds is half a hundredth, and it prints as 00, not rounded up.
    EXPECT_EQ(TimeToStrHundredths(11, EncodeTime(0, 0, 1, 5)), QStringLiteral("00.00.01.00"));
}

TEST(TextHelpers, ReverseBytes)
{
    // ReverseBytes reverses only the first n bytes in place, so the fifth byte keeps its value.
    unsigned char b[] = {1, 2, 3, 4, 5};
    ReverseBytes(b, 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<char *>(b), 5), QByteArray("\x04\x03\x02\x01\x05", 5));
    // Counts of 0 and 1 leave the buffer as it was.
    ReverseBytes(b, 0);
    ReverseBytes(b, 1);
    EXPECT_EQ(b[0], 4);
}

TEST(QorTyco, FlagsAreBitsByOrdinal)
{
    // Each flag is the bit at its enumerator's position, so these three are bits 0, 12 and 27.
    // fromInt(toInt()) returns the same set.
    const TMyNumFlags f{mnfNextWhenNumPlus, mnfTrailingSign, mnfShowPreviewInDesigner};
    EXPECT_EQ(f.toInt(), (1u << 0) | (1u << 12) | (1u << 27));
    EXPECT_TRUE(f.contains(mnfTrailingSign));
    EXPECT_FALSE(f.contains(mnfAlwaysSign));
    EXPECT_EQ(TMyNumFlags::fromInt(f.toInt()), f);
}

// The domain tables spelled as the merchandise system spells them: a wrong letter would reach a user's list.
TEST(QorTyco, DomainTables)
{
    // quoted wraps each item in double quotes, and list joins a whole table. StockMovements pairs
    // a name with a code, and the "Leer" entry has an empty code. The rows of CardNumberPrefixes
    // are joined with "; ".
    const auto quoted = [](QStringView text) { return u'"' + text.toString() + u'"'; };
    const auto list = [&](const auto &table, const QString &separator) {
        QStringList items;
        for (const auto &item : table)
            items << quoted(item);
        return items.join(separator);
    };
    QStringList movements;
    for (const StockMovement &m : StockMovements)
        movements << quoted(m.name) + u' ' + quoted(m.code);
    QStringList prefixes;
    for (const auto &row : CardNumberPrefixes)
        prefixes << list(row, QStringLiteral(", "));

    struct Row
    {
        const char *name;
        QString actual;
        QString expected;
    };
    const Row rows[] = {
        {"MonthAbbreviations", list(MonthAbbreviations, QStringLiteral(", ")),
         QStringLiteral(R"t("Jan.", "Feb.", "März", "April", "Mai", "Juni", "Juli", "Aug.", "Sep.", "Okt.", "Nov.", )t"
                        R"t("Dez.")t")},
        {"StockKinds", list(StockKinds, QStringLiteral(", ")),
         QStringLiteral(
             R"t("Gesamt", "Realbest.", "AvisBest.", "Reservierung", "Auswahl", "Reklamation", "Retoure")t")},
        {"StockMovements", movements.join(u", "),
         QStringLiteral(R"t("Reservierung" "AN", "Bestandsabgang" "BA", "Bestandszugang" "BZ", )t"
                        R"t("Veranlasster Filialaustausch" "FA", "Filialempfang" "FE", )t"
                        R"t("Vollzogener Filialaustausch" "FL", "FA Differenz" "FZ", "Inventurdifferenz" "ID", )t"
                        R"t("Reklamation Lager" "LA", "Auswahl" "MI", "Rücknahme Reservierung" "RA", )t"
                        R"t("Rücknahme Reklamation Lager" "RL", "Rücknahme Auswahl" "RM", "Retoure" "RP", )t"
                        R"t("Rücknahme Retoure" "RR", "Leer" "", "Disposition" "DI", "Preisveränderung" "PV", )t"
                        R"t("Wareneingang" "WE", "Bestände PS2" "BE", "Etikettensatz(UVP)" "ET", )t"
                        R"t("Gleitender EK" "GE", "Löschen einer Prämierung" "MH", "Scharfe Prämierung" "MS", )t"
                        R"t("Veranlasste Prämierung" "MV", "Löschen einer Reduzierung" "PH", )t"
                        R"t("Scharfe Reduzierung" "PR", "Veranlasste Reduzierung" "RE")t")},
        {"CardNumberPrefixes", prefixes.join(u"; "),
         QStringLiteral(R"t("4"; "51", "52", "53", "54", "55"; "30", "36", "38"; "34", "37")t")},
        {"ComputerRoles", list(ComputerRoles, QStringLiteral(", ")),
         QStringLiteral(R"t("Haupt-PC", "Externer PC", "Dispo-PC", "Grosse Kasse", "Standardkasse", )t"
                        R"t("Ersatzstandardkasse", "PLU-Kasse", "Ersatz-PLU-Kasse", "QOR-Rechner", "Inventur-PC")t")},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.actual, r.expected);
    }
}
