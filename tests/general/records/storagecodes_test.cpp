// Record-buffer encodings byte by byte: golden buffers per family, the data errors with their sub-statuses,
// and the rule that a failed encoding leaves the buffer as it was.
#include "general/records/integerdatenfeld.h"
#include "general/records/storagecodes.h"
#include "tests/general/records/recordstest.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

constexpr std::uint8_t Untouched = 0xEE; // prefill: an error row expects every byte still to be this

struct EncodeCase
{
    const char *name;
    int n;
    std::function<std::uint8_t(TDatenFeld &, std::uint8_t *, int)> encode;
    Bytes expected; // the buffer afterwards
    int number = 0; // expected data error (0 = none)
    int subStatus = 0;
};

Bytes fill(int n)
{
    return Bytes(std::size_t(n), Untouched);
}

class StorageCodes : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        field = new TIntegerDatenFeld(menge.get(), "F", "Feld", "", false, true, dsaArrchar, 0, 0, 9, -999, 999);
    }

    void runEncode(const std::vector<EncodeCase> &cases)
    {
        for (const EncodeCase &c : cases) {
            SCOPED_TRACE(c.name);
            menge->ErrorClear();
            Bytes buffer = fill(c.n);
            const std::uint8_t status = c.encode(*field, buffer.data(), c.n);
            EXPECT_EQ(buffer, c.expected);
            EXPECT_EQ(status, c.number ? 1 : 0);
            EXPECT_EQ(error(), (Error{c.number, c.number ? 11000 : 0, c.subStatus}));
            if (c.number) {
                EXPECT_EQ(param(0), QStringLiteral("Feld"));
            }
        }
        menge->ErrorClear();
    }

    TIntegerDatenFeld *field = nullptr;
};

// Digit text, sign types 0..4 as the storage codes 1..5 map them.
int st(std::uint8_t code)
{
    return storage::signTypeOf(code);
}

} // namespace

TEST_F(StorageCodes, DigitTextEncoding)
{
    auto integer = [](std::int32_t v, std::uint8_t code) {
        return [=](TDatenFeld &f, std::uint8_t *b, int n) { return f.IntegerToArrchar(v, b, n, st(code)); };
    };
    auto int64 = [](std::int64_t v, std::uint8_t code) {
        return [=](TDatenFeld &f, std::uint8_t *b, int n) { return f.Int64ToArrchar(v, b, n, st(code)); };
    };
    runEncode({
        {"PositiveUnsigned", 5, integer(42, 1), bytesOf("00042")},
        {"NegativeUnsignedRefused", 5, integer(-42, 1), fill(5), 653, 15},
        {"NegativeOverpunchFirst", 5, integer(-42, 2), bytesOf(" 0042")}, // "0" lowered to a blank
        {"PositiveOverpunchFirst", 5, integer(42, 2), bytesOf("00042")},
        {"NegativeOverpunchLast", 5, integer(-42, 3), bytesOf("0004\"")}, // "2" lowered to byte 34
        {"NegativeOverpunchOneDigit", 1, integer(-7, 3), bytesOf("'")},   // "7" lowered to byte 39
        {"NegativeLeadingSign", 5, integer(-42, 4), bytesOf("-0042")},
        {"PositiveLeadingSign", 5, integer(42, 4), bytesOf("+0042")},
        {"NegativeTrailingSign", 5, integer(-42, 5), bytesOf("0042-")},
        {"PositiveTrailingSign", 5, integer(42, 5), bytesOf("0042+")},
        {"ZeroFillsWithZeros", 3, integer(0, 1), bytesOf("000")},
        {"FullWidth", 5, integer(12345, 1), bytesOf("12345")},
        {"TooManyDigits", 5, integer(123456, 1), fill(5), 654, 16},
        {"SignTakesADigitPlace", 5, integer(-12345, 4), fill(5), 654, 16},
        {"LowestInteger", 11, integer(-2147483647 - 1, 4), bytesOf("-2147483648")},
        {"Int64Largest", 19, int64(9223372036854775807LL, 1), bytesOf("9223372036854775807")},
        {"Int64NegativeOverpunch", 3, int64(-100, 2), bytesOf("!00")}, // "1" lowered to "!"
    });
}

TEST_F(StorageCodes, DigitTextDecoding)
{
    struct Case
    {
        const char *name;
        const char *buffer;
        std::uint8_t code;
        std::int32_t value;
        int number = 0, subStatus = 0;
    };
    const Case cases[] = {
        {"OverpunchLast", "0004\"", 3, -42},
        {"OverpunchFirst", " 0042", 2, -42},
        {"OverpunchFirstPositive", "00042", 2, 42},
        {"BlankIsNoDigit", " 0042", 1, 0, 650, 2},
        {"AllBlank", "     ", 1, 0, 650, 2},
        {"OneBlank", " ", 1, 0, 650, 4},
        {"LeadingMinus", "-0042", 4, -42},
        {"LeadingPlus", "+0042", 4, 42},
        {"LeadingOtherByteIsPositive", "x0042", 4, 42},
        {"TrailingMinus", "0042-", 5, -42},
        {"TrailingOtherByteIsPositive", "0042 ", 5, 42},
        {"OverpunchFirstOutOfRange", "A042", 2, 0, 650, 1},
        {"OverpunchFirstNonDigitPassesToConversion", "*042", 2, 0, 652, 7},
        {"OverpunchLastOutOfRange", "004:", 3, 0, 650, 3},
        {"OverpunchLastNonDigitPassesToConversion", "004*", 3, 0, 652, 7},
        {"LastNotDigit", "004A", 1, 0, 650, 4},
        {"MiddleNotDigit", "0A04", 1, 0, 650, 2},
        {"Overflow", "99999999999", 1, 0, 652, 7},
        // Everything the encoding writes reads back, the lowest integer too; one beyond it does not.
        {"LowestInteger", "-2147483648", 4, -2147483647 - 1},
        {"BelowLowestInteger", "-2147483649", 4, 0, 652, 7},
        {"HighestInteger", "+2147483647", 4, 2147483647},
        {"AboveHighestInteger", "+2147483648", 4, 0, 652, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        menge->ErrorClear();
        const Bytes buffer = bytesOf(c.buffer);
        const Bytes before = buffer;
        std::int32_t value = 4711;
        const std::uint8_t status = field->ArrcharToInteger(buffer.data(), int(buffer.size()), st(c.code), value);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(status, c.number ? 1 : 0);
        EXPECT_EQ(error(), (Error{c.number, c.number ? 11000 : 0, c.subStatus}));
        EXPECT_EQ(buffer, before);
    }

    menge->ErrorClear();
    std::int64_t big = 0;
    const Bytes max = bytesOf("9223372036854775807");
    EXPECT_EQ(field->ArrcharToInt64(max.data(), 19, st(1), big), 0);
    EXPECT_EQ(big, 9223372036854775807LL);
    const Bytes over = bytesOf("9223372036854775808");
    EXPECT_EQ(field->ArrcharToInt64(over.data(), 19, st(1), big), 1);
    EXPECT_EQ(big, 0);
    EXPECT_EQ(error(), (Error{652, 11000, 6}));
    menge->ErrorClear();
    const Bytes lowest = bytesOf("-9223372036854775808");
    EXPECT_EQ(field->ArrcharToInt64(lowest.data(), 20, st(4), big), 0);
    EXPECT_EQ(big, std::numeric_limits<std::int64_t>::min());
    const Bytes belowLowest = bytesOf("-9223372036854775809");
    EXPECT_EQ(field->ArrcharToInt64(belowLowest.data(), 20, st(4), big), 1);
    EXPECT_EQ(error(), (Error{652, 11000, 6}));
}

TEST_F(StorageCodes, PackedDecimal)
{
    auto comp3 = [](std::int32_t v, bool isSigned) {
        return [=](TDatenFeld &f, std::uint8_t *b, int n) { return f.IntegerToComp3(v, b, n, isSigned); };
    };
    runEncode({
        {"SignedPositive", 3, comp3(12345, true), {0x12, 0x34, 0x5C}},
        {"SignedNegative", 3, comp3(-12345, true), {0x12, 0x34, 0x5D}},
        {"Unsigned", 3, comp3(12345, false), {0x12, 0x34, 0x5F}},
        {"LeftPadded", 3, comp3(7, false), {0x00, 0x00, 0x7F}},
        {"OneByte", 1, comp3(-9, true), {0x9D}},
        {"TooManyDigits", 3, comp3(123456, true), fill(3), 654, 18},
        {"NegativeUnsigned", 3, comp3(-1, false), fill(3), 653, 17},
        {"Int64",
         10,
         [](TDatenFeld &f, std::uint8_t *b, int n) { return f.Int64ToComp3(-9223372036854775807LL, b, n, true); },
         {0x92, 0x23, 0x37, 0x20, 0x36, 0x85, 0x47, 0x75, 0x80, 0x7D}}, // 19 digits fill 10 bytes
    });

    struct Case
    {
        const char *name;
        Bytes buffer;
        bool isSigned;
        std::int32_t value;
        int number = 0, subStatus = 0;
    };
    const Case cases[] = {
        {"AnyOtherNibbleIsPositive", {0x12, 0x34, 0x5A}, false, 12345},
        {"SignedNegative", {0x12, 0x34, 0x5D}, true, -12345},
        {"SignedC", {0x12, 0x34, 0x5C}, true, 12345},
        {"NegativeInUnsigned", {0x12, 0x34, 0x5D}, false, 0, 653, 11},
        {"NibbleAboveNine", {0x1A, 0x34, 0x5C}, true, 0, 650, 9},
        {"LastHighNibbleAboveNine", {0x12, 0x34, 0xAC}, true, 0, 650, 10},
        {"Overflow", {0x99, 0x99, 0x99, 0x99, 0x99, 0x9C}, true, 0, 652, 14},
        {"LowestInteger", {0x02, 0x14, 0x74, 0x83, 0x64, 0x8D}, true, -2147483647 - 1},
        {"BelowLowestInteger", {0x02, 0x14, 0x74, 0x83, 0x64, 0x9D}, true, 0, 652, 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        menge->ErrorClear();
        std::int32_t value = 4711;
        EXPECT_EQ(field->Comp3ToInteger(c.buffer.data(), int(c.buffer.size()), c.isSigned, value), c.number ? 1 : 0);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(error(), (Error{c.number, c.number ? 11000 : 0, c.subStatus}));
    }
    menge->ErrorClear();
    std::int64_t big = 1;
    const Bytes over = {0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9C};
    EXPECT_EQ(field->Comp3ToInt64(over.data(), int(over.size()), true, big), 1);
    EXPECT_EQ(error(), (Error{652, 11000, 13}));
}

TEST_F(StorageCodes, FixedWidthIntegers)
{
    using F = TDatenFeld;
    auto call = [](std::uint8_t (F::*routine)(std::int32_t, std::uint8_t *, int), std::int32_t v) {
        return [=](F &f, std::uint8_t *b, int n) { return (f.*routine)(v, b, n); };
    };
    auto call64 = [](std::uint8_t (F::*routine)(std::int64_t, std::uint8_t *, int), std::int64_t v) {
        return [=](F &f, std::uint8_t *b, int n) { return (f.*routine)(v, b, n); };
    };
    runEncode({
        {"Byte", 1, call(&F::IntegerToByte, 255), {0xFF}},
        {"ByteOutOfRangeWritesZero", 1, call(&F::IntegerToByte, 300), {0x00}, 657, 36},
        {"ByteNegativeWritesZero", 1, call(&F::IntegerToByte, -1), {0x00}, 657, 36},
        {"ByteWrongLength", 2, call(&F::IntegerToByte, 1), fill(2), 656, 35},
        {"SmallintLittleEndian", 2, call(&F::IntegerToSmallint, -2), {0xFE, 0xFF}},
        {"SmallintBigEndian", 2, call(&F::IntegerToSmallComp4, 0x1234), {0x12, 0x34}},
        {"SmallintOutOfRangeWritesZero", 2, call(&F::IntegerToSmallint, 40000), {0x00, 0x00}, 657, 36},
        {"SmallintWrongLength", 4, call(&F::IntegerToSmallComp4, 1), fill(4), 656, 35},
        {"LongintLittleEndian", 4, call(&F::IntegerToLongint, 1), {0x01, 0x00, 0x00, 0x00}},
        {"LongintBigEndian", 4, call(&F::IntegerToLongComp4, 1), {0x00, 0x00, 0x00, 0x01}},
        {"LongintNegative", 4, call(&F::IntegerToLongint, -2), {0xFE, 0xFF, 0xFF, 0xFF}},
        {"LongintWrongLength", 2, call(&F::IntegerToLongint, 1), fill(2), 656, 34},
        {"Int64LittleEndian",
         8,
         call64(&F::Int64ToInteger64, 0x0102030405060708LL),
         {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"Int64BigEndian",
         8,
         call64(&F::Int64ToInt64Comp4t, 0x0102030405060708LL),
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
        {"Int64WrongLength", 4, call64(&F::Int64ToInt64Comp4t, 1), fill(4), 656, 31},
    });

    using Decode = std::function<std::uint8_t(F &, const std::uint8_t *, int, std::int32_t &)>;
    struct Case
    {
        const char *name;
        Bytes buffer;
        Decode routine;
        std::int32_t value;
        int number = 0, subStatus = 0;
    };
    const Decode byte = [](F &f, const std::uint8_t *b, int n, std::int32_t &v) { return f.ByteToInteger(b, n, v); };
    const Decode small = [](F &f, const std::uint8_t *b, int n, std::int32_t &v) {
        return f.SmallintToInteger(b, n, v);
    };
    const Decode smallBe = [](F &f, const std::uint8_t *b, int n, std::int32_t &v) {
        return f.SmallComp4ToInteger(b, n, v);
    };
    const Decode longint = [](F &f, const std::uint8_t *b, int n, std::int32_t &v) {
        return f.LongintToInteger(b, n, v);
    };
    const Decode longBe = [](F &f, const std::uint8_t *b, int n, std::int32_t &v) {
        return f.LongComp4ToInteger(b, n, v);
    };
    const Case cases[] = {
        {"ByteIsUnsigned", {0xFF}, byte, 255},
        {"ByteWrongLength", {0xFF, 0x00}, byte, 0, 656, 45},
        {"SmallintSigned", {0xFF, 0xFF}, small, -1},
        {"SmallComp4", {0x12, 0x34}, smallBe, 0x1234},
        {"SmallintWrongLength", {0x01}, smallBe, 0, 656, 45},
        {"Longint", {0x01, 0x00, 0x00, 0x80}, longint, -2147483647},
        {"LongComp4", {0x00, 0x00, 0x00, 0x01}, longBe, 1},
        {"LongintWrongLength", {0x00, 0x00, 0x01}, longint, 0, 656, 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        menge->ErrorClear();
        const Bytes before = c.buffer;
        std::int32_t value = 4711;
        EXPECT_EQ(c.routine(*field, c.buffer.data(), int(c.buffer.size()), value), c.number ? 1 : 0);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(error(), (Error{c.number, c.number ? 11000 : 0, c.subStatus}));
        EXPECT_EQ(c.buffer, before); // big-endian decoding leaves the record buffer as it is
    }
    menge->ErrorClear();
    std::int64_t big = 0;
    const Bytes be = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE};
    EXPECT_EQ(field->Int64Comp4ToInt64(be.data(), 8, big), 0);
    EXPECT_EQ(big, -2);
    EXPECT_EQ(field->Integer64ToInt64(be.data(), 7, big), 1);
    EXPECT_EQ(error(), (Error{656, 11000, 32}));
}

TEST_F(StorageCodes, DecimalNumbers)
{
    using F = TDatenFeld;
    auto text = [](long double v, int decimals, std::uint8_t code) {
        return [=](F &f, std::uint8_t *b, int n) { return f.FloatToArrchar(v, decimals, b, n, st(code)); };
    };
    auto fixed = [](std::uint8_t (F::*routine)(long double, int, std::uint8_t *, int), long double v, int decimals) {
        return [=](F &f, std::uint8_t *b, int n) { return (f.*routine)(v, decimals, b, n); };
    };
    runEncode({
        {"TextTwoDecimals", 6, text(12.5L, 2, 1), bytesOf("001250")},
        {"TextExactHalfAwayFromZero", 3, text(0.125L, 2, 1), bytesOf("013")},
        {"TextExactHalfAwayFromZero2", 3, text(0.625L, 2, 1), bytesOf("063")},
        {"TextNegativeHalfAwayFromZero", 4, text(-0.125L, 2, 4), bytesOf("-013")},
        {"TextBelowHalfRoundsDown", 3, text(0.124L, 2, 1), bytesOf("012")},
        // Decimal halves that binary holds a little below: their 18 digits are the exact half.
        {"TextDecimalHalf", 3, text(1.005L, 2, 1), bytesOf("101")},
        {"TextDecimalHalf2", 3, text(0.145L, 2, 1), bytesOf("015")},
        {"TextRoundsUpToNextPower", 4, text(9.995L, 2, 1), bytesOf("1000")},
        {"TextNoDecimals", 3, text(7.5L, 0, 1), bytesOf("008")},
        {"TextNegativeZeroOverpunched", 3, text(-0.001L, 2, 2), bytesOf(" 00")},
        {"TextNegativeZeroInUnsigned", 3, text(-0.001L, 2, 1), fill(3), 653, 15},
        // At most 18 significant digits: places beyond them are zeros.
        {"TextPrecisionCap", 19, text(1234567890123456.789L, 3, 1), bytesOf("1234567890123456790")},
        {"TextBeyondPrecision", 20, text(1e18L, 0, 1), fill(20), 655, 19},
        {"TextNotFinite", 5, text(std::numeric_limits<long double>::infinity(), 0, 1), fill(5), 655, 19},
        {"TextTooWide", 3, text(12.5L, 2, 1), fill(3), 654, 16},
        // More decimals than places: the value's leading zeros are no digits it needs.
        {"TextFewerPlacesThanDecimals", 2, text(0.012L, 3, 1), bytesOf("12")},
        {"TextFewerPlacesThanDecimalsSigned", 3, text(-0.012L, 3, 4), bytesOf("-12")},
        {"Comp3",
         3,
         [](F &f, std::uint8_t *b, int n) { return f.FloatToComp3(-12.5L, 2, b, n, true); },
         {0x01, 0x25, 0x0D}}, // digits 01250
        {"Comp3FewerDigitsThanDecimals",
         1,
         [](F &f, std::uint8_t *b, int n) { return f.FloatToComp3(0.02L, 2, b, n, false); },
         {0x2F}},
        {"Comp3NotFinite", 3,
         [](F &f, std::uint8_t *b, int n) {
             return f.FloatToComp3(std::numeric_limits<long double>::quiet_NaN(), 2, b, n, true);
         },
         fill(3), 655, 20},
        {"LongintScaled", 4, fixed(&F::FloatToLongint, 12.5L, 2), {0xE2, 0x04, 0x00, 0x00}},        // 1250
        {"LongintHalfToEven", 4, fixed(&F::FloatToLongint, 0.125L, 2), {0x0C, 0x00, 0x00, 0x00}},   // 12
        {"LongintHalfToEvenUp", 4, fixed(&F::FloatToLongint, 0.375L, 2), {0x26, 0x00, 0x00, 0x00}}, // 38
        {"LongComp4Scaled", 4, fixed(&F::FloatToLongComp4, -0.01L, 2), {0xFF, 0xFF, 0xFF, 0xFF}},
        {"LongintOutOfRange", 4, fixed(&F::FloatToLongint, 3e9L, 0), fill(4), 655, 26},
        {"LongComp4OutOfRange", 4, fixed(&F::FloatToLongComp4, -3e9L, 0), fill(4), 655, 24},
        {"LongintUnrepresentable", 4, fixed(&F::FloatToLongint, 1e30L, 0), fill(4), 655, 25},
        {"LongComp4Unrepresentable", 4, fixed(&F::FloatToLongComp4, 1e30L, 0), fill(4), 655, 23},
        {"SmallintScaled", 2, fixed(&F::FloatToSmallint, -1.5L, 1), {0xF1, 0xFF}},    // -15
        {"SmallComp4Scaled", 2, fixed(&F::FloatToSmallComp4, 2.5L, 0), {0x00, 0x02}}, // half to even
        {"SmallintOutOfRange", 2, fixed(&F::FloatToSmallint, 40000.0L, 0), fill(2), 655, 30},
        {"SmallComp4OutOfRange", 2, fixed(&F::FloatToSmallComp4, 40000.0L, 0), fill(2), 655, 28},
        {"SmallintUnrepresentable", 2, fixed(&F::FloatToSmallint, 1e30L, 0), fill(2), 655, 29},
        {"SmallComp4Unrepresentable", 2, fixed(&F::FloatToSmallComp4, 1e30L, 0), fill(2), 655, 27},
        {"SmallintWrongLength", 4, fixed(&F::FloatToSmallint, 1.0L, 0), fill(4), 656, 35},
        {"Int64Scaled", 8, fixed(&F::FloatToInt64, 1.25L, 2), {0x7D, 0, 0, 0, 0, 0, 0, 0}},
        {"Int64Comp4Scaled", 8, fixed(&F::FloatToInt64Comp4, 1.25L, 2), {0, 0, 0, 0, 0, 0, 0, 0x7D}},
        {"Int64Unrepresentable", 8, fixed(&F::FloatToInt64, 1e19L, 0), fill(8), 655, 21},
        {"Int64Comp4Unrepresentable", 8, fixed(&F::FloatToInt64Comp4, -1e19L, 0), fill(8), 655, 22},
    });

    long double value = 1;
    const Bytes digits = bytesOf("001250");
    EXPECT_EQ(field->ArrcharToFloat(digits.data(), 6, st(1), 2, value), 0);
    EXPECT_EQ(value, 12.5L);
    const Bytes shortDigits = bytesOf("12");
    EXPECT_EQ(field->ArrcharToFloat(shortDigits.data(), 2, st(1), 3, value), 0); // 0.012
    EXPECT_EQ(value, 12.0L / 1000.0L);
    const Bytes packed = {0x01, 0x25, 0x0D};
    EXPECT_EQ(field->Comp3ToFloat(packed.data(), 3, true, 2, value), 0);
    EXPECT_EQ(value, -12.5L);
    const Bytes longint = {0xE2, 0x04, 0x00, 0x00};
    EXPECT_EQ(field->LongintToFloat(longint.data(), 4, 2, value), 0);
    EXPECT_EQ(value, 12.5L);
    const Bytes bad = bytesOf("12A");
    EXPECT_EQ(field->ArrcharToFloat(bad.data(), 3, st(1), 2, value), 1);
    EXPECT_EQ(value, 0.0L);
    EXPECT_EQ(error(), (Error{650, 11000, 4}));

    // A first byte that may carry the sign passes to the conversion; no byte of the buffer is a decimal point.
    struct Bad
    {
        const char *name;
        const char *buffer;
        int decimals;
    };
    const Bad points[] = {{"PointAsFirstByte", ".0001234", 0}, {"PointAsFirstByteWithDecimals", ".0001234", 2}};
    for (const Bad &c : points) {
        SCOPED_TRACE(c.name);
        menge->ErrorClear();
        const Bytes buffer = bytesOf(c.buffer);
        value = 1;
        EXPECT_EQ(field->ArrcharToFloat(buffer.data(), int(buffer.size()), st(2), c.decimals, value), 1);
        EXPECT_EQ(value, 0.0L);
        EXPECT_EQ(error(), (Error{651, 11000, 5}));
    }
}

TEST_F(StorageCodes, DatesAndTimes)
{
    const TDateTime christmas = EncodeDate(2026, 12, 24);
    const TDateTime empty = EncodeDate(1900, 1, 1);
    using F = TDatenFeld;
    runEncode({
        {"DateLongint",
         4,
         [&](F &f, std::uint8_t *b, int n) { return f.DateToLongint(christmas, empty, false, b, n); },
         {0x68, 0x29, 0x35, 0x01}}, // 20261224
        {"DateInverted",
         4,
         [&](F &f, std::uint8_t *b, int n) { return f.DateToLongint(christmas, empty, true, b, n); },
         {0x98, 0xB7, 0xC0, 0x04}}, // 79738776
        {"EmptyDateInverted",
         4,
         [&](F &f, std::uint8_t *b, int n) { return f.DateToLongint(empty, empty, true, b, n); },
         {0, 0, 0, 0}},
        {"DateBigEndian",
         4,
         [&](F &f, std::uint8_t *b, int n) { return f.DateToLongComp4(christmas, empty, false, b, n); },
         {0x01, 0x35, 0x29, 0x68}},
        {"DateDigits", 8, [&](F &f, std::uint8_t *b, int n) { return f.DateToArrchar(christmas, empty, false, b, n); },
         bytesOf("20261224")},
        {"DatePacked",
         5,
         [&](F &f, std::uint8_t *b, int n) { return f.DateToComp3(christmas, empty, false, b, n); },
         {0x02, 0x02, 0x61, 0x22, 0x4F}},
        {"TimeHundredths",
         4,
         [](F &f, std::uint8_t *b, int n) { return f.TimeToLongint(EncodeTime(14, 30, 25, 500), 0, b, n); },
         {0x56, 0x3D, 0xDA, 0x00}}, // 14302550
        {"TimeInverted",
         4,
         [](F &f, std::uint8_t *b, int n) { return f.TimeToLongint(EncodeTime(14, 30, 25, 500), 1, b, n); },
         {0xAA, 0xA3, 0x1B, 0x05}}, // 85697450
        {"TimeSeconds",
         4,
         [](F &f, std::uint8_t *b, int n) { return f.TimeToLongint(EncodeTime(14, 30, 25, 500), 2, b, n); },
         {0xB1, 0x2E, 0x02, 0x00}}, // 143025
        {"TimeSecondsInverted",
         4,
         [](F &f, std::uint8_t *b, int n) { return f.TimeToLongint(EncodeTime(14, 30, 25, 500), 3, b, n); },
         {0x8F, 0x13, 0x0D, 0x00}}, // 856975
        {"TimeDigits", 6,
         [](F &f, std::uint8_t *b, int n) { return f.TimeToArrchar(EncodeTime(14, 30, 25, 500), 2, b, n); },
         bytesOf("143025")},
    });

    struct Case
    {
        const char *name;
        std::int32_t number;
        bool invers;
        TDateTime value;
        int error = 0, subStatus = 0;
    };
    const TDateTime previous = EncodeDate(2000, 1, 1);
    const Case cases[] = {
        {"ZeroIsEmptyDate", 0, false, empty},
        {"ZeroIsEmptyDateInverted", 0, true, empty},
        {"Date", 20261224, false, christmas},
        {"Inverted", 79738776, true, christmas},
        {"InvertedToZeroIsDateZero", 100000000, true, 0},
        {"InvertedOverflowKeepsValue", -2100000000, true, previous, 658, 401},
        {"OutOfRangeKeepsValue", 100000000, false, previous, 658, 402},
        {"NegativeKeepsValue", -5, false, previous, 658, 402},
        {"NoSuchDateGivesDateZero", 20261332, false, 0, 658, 41},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        menge->ErrorClear();
        Bytes buffer(4);
        storage::writeLittleEndian(c.number, buffer.data(), 4);
        TDateTime value = previous;
        EXPECT_EQ(field->LongintToDate(buffer.data(), 4, empty, c.invers, value), c.error ? 1 : 0);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(error(), (Error{c.error, c.error ? 11000 : 0, c.subStatus}));
    }
    // Digit text starts from 0: a failure there leaves the date 0, not the previous value.
    TDateTime value = previous;
    const Bytes bad = bytesOf("2026122X");
    EXPECT_EQ(field->ArrcharToDate(bad.data(), 8, empty, false, value), 1);
    EXPECT_EQ(value, 0);

    struct TimeCase
    {
        const char *name;
        std::int32_t number;
        int zeitArt;
        TDateTime value;
        int error = 0, subStatus = 0;
    };
    const TDateTime before = EncodeTime(1, 2, 3, 40);
    const TimeCase timeCases[] = {
        {"Hundredths", 14302550, 0, EncodeTime(14, 30, 25, 500)},
        {"Inverted", 85697450, 1, EncodeTime(14, 30, 25, 500)},
        {"Seconds", 143025, 2, EncodeTime(14, 30, 25, 0)},
        {"SecondsInverted", 856975, 3, EncodeTime(14, 30, 25, 0)},
        {"ZeroIsTimeZero", 0, 0, 0},
        {"OverflowGivesTimeZero", 2147483647, 2, 0, 660, 431},
        {"NegativeKeepsValue", -5, 0, before, 660, 432},
        {"NoSuchTimeGivesTimeZero", 25000000, 0, 0, 660, 44},
    };
    for (const TimeCase &c : timeCases) {
        SCOPED_TRACE(c.name);
        menge->ErrorClear();
        Bytes buffer(4);
        storage::writeLittleEndian(c.number, buffer.data(), 4);
        TDateTime time = before;
        EXPECT_EQ(field->LongintToTime(buffer.data(), 4, c.zeitArt, time), c.error ? 1 : 0);
        EXPECT_NEAR(time, c.value, 1e-9);
        EXPECT_EQ(error(), (Error{c.error, c.error ? 11000 : 0, c.subStatus}));
    }
}

TEST_F(StorageCodes, IntegerPairs)
{
    using F = TDatenFeld;
    runEncode({
        {"LittleEndian",
         6,
         [](F &f, std::uint8_t *b, int n) { return f.IntPairToIntegerPair(3, -7, b, n); },
         {0x03, 0x00, 0xF9, 0xFF, 0xFF, 0xFF}},
        {"BigEndian",
         6,
         [](F &f, std::uint8_t *b, int n) { return f.IntPairToIntPairComp4(3, -7, b, n); },
         {0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xF9}},
        {"FirstOutOfRangeWritesZeroAndSecond",
         6,
         [](F &f, std::uint8_t *b, int n) { return f.IntPairToIntegerPair(40000, 1, b, n); },
         {0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
         657,
         36},
        {"WrongLength", 5, [](F &f, std::uint8_t *b, int n) { return f.IntPairToIntegerPair(1, 1, b, n); }, fill(5),
         656, 38},
        {"WrongLengthBigEndian", 7, [](F &f, std::uint8_t *b, int n) { return f.IntPairToIntPairComp4(1, 1, b, n); },
         fill(7), 656, 39},
    });
    std::int32_t first = 1, second = 1;
    const Bytes be = {0x00, 0x03, 0xFF, 0xFF, 0xFF, 0xF9};
    EXPECT_EQ(field->IntPairComp4ToIntPair(be.data(), 6, first, second), 0);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, -7);
    EXPECT_EQ(field->IntegerPairToIntPair(be.data(), 5, first, second), 1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(error(), (Error{656, 11000, 33}));
}

TEST_F(StorageCodes, FirstErrorWinsAcrossRoutines)
{
    Bytes buffer(5);
    EXPECT_EQ(field->IntegerToArrchar(-1, buffer.data(), 5, st(1)), 1);
    EXPECT_EQ(field->IntegerToLongint(1, buffer.data(), 5), 1);
    EXPECT_EQ(error(), (Error{653, 11000, 15}));
}

// A Qt program takes the number format of its environment (a decimal comma in German); reading digit text
// into a decimal number must not depend on it.
TEST_F(StorageCodes, DecimalDigitsReadWhateverTheProcessLocale)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile source(dir.filePath("comma.src"));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n");
    source.close();
    QProcess::execute("localedef", {"-c", "-i", source.fileName(), "-f", "UTF-8", dir.filePath("comma.UTF-8")});
    setenv("LOCPATH", dir.path().toLocal8Bit().constData(), 1);
    if (!std::setlocale(LC_NUMERIC, "comma.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma could be made";

    struct Case
    {
        Bytes buffer;
        bool packed;
        long double value;
    };
    const Case cases[] = {
        {bytesOf("001250"), false, 12.5L},
        {bytesOf("12"), false, 0.12L},
        {{0x01, 0x25, 0x0D}, true, -12.5L},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(double(c.value));
        long double value = 0;
        const int n = int(c.buffer.size());
        EXPECT_EQ(c.packed ? field->Comp3ToFloat(c.buffer.data(), n, true, 2, value)
                           : field->ArrcharToFloat(c.buffer.data(), n, st(1), 2, value),
                  0);
        EXPECT_EQ(double(value), double(c.value));
    }
    Bytes out(6);
    EXPECT_EQ(field->FloatToArrchar(12.5L, 2, out.data(), 6, st(1)), 0);
    EXPECT_EQ(out, bytesOf("001250"));
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_TRUE(menge->errorStateEmpty());
}
