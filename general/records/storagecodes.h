// Byte-level building blocks of the record-buffer encodings: digit text with its sign placements, packed
// decimal, fixed-width integers in either byte order, and the decimal formatting that turns a decimal number
// into digits. Nothing here records errors: each routine answers with a Fault that the field routines of
// TDatenFeld turn into the record set's data error (number, status 11000, sub-status, caption).
//
// Every routine checks before it writes: a routine that returns a fault has not touched the buffer.
// The byte layouts are those of the system's database files and transfer messages; they never change.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The storage codes of a field: how its value is encoded in the record buffer (stored in every file).
enum TDatenFeldSpeicherArt : std::uint8_t {
    dsaArrchar = 1,                    // unsigned digits, right-aligned, zero-padded
    dsaArrcharVorzeichenLinks = 2,     // digits, a negative value overpunched into the first digit
    dsaArrcharVorzeichenRechts = 3,    // digits, a negative value overpunched into the last digit
    dsaArrcharMitVorzeichenLinks = 4,  // "+" or "-", then n-1 digits
    dsaArrcharMitVorzeichenRechts = 5, // n-1 digits, then "+" or "-"
    dsaByte = 6,                       // one unsigned byte
    dsaSmallint = 7,                   // signed 16-bit, little-endian
    dsaSmallComp4 = 8,                 // signed 16-bit, big-endian
    dsaLongint = 9,                    // signed 32-bit, little-endian
    dsaLongComp4 = 10,                 // signed 32-bit, big-endian
    dsaInteger64 = 11,                 // signed 64-bit, little-endian
    dsaInt64Comp4 = 12,                // signed 64-bit, big-endian
    dsaComp3 = 13,                     // packed decimal, sign nibble F
    dsaComp3Signed = 14,               // packed decimal, sign nibble C or D
    dsaIntPair = 15,                   // signed 16-bit then signed 32-bit, little-endian
    dsaIntPairComp4 = 16,              // signed 16-bit then signed 32-bit, big-endian
};

namespace storage {

// A data error found by a routine: message number (650..660) and the sub-status naming the place.
struct Fault
{
    int number = 0;
    int subStatus = 0;
    explicit operator bool() const { return number != 0; }
};

// Sign types of the digit-text routines.
enum SignType : int {
    SignNone = 0, // negative values are rejected
    SignOverpunchFirst = 1,
    SignOverpunchLast = 2,
    SignTrailing = 3, // separate trailing "+"/"-"
    SignLeading = 4,  // separate leading "+"/"-"
};

// The sign type of digit-text storage codes 1..5 (1->0, 2->1, 3->2, 4->4, 5->3); -1 for other codes.
int signTypeOf(std::uint8_t speicherArt);

// Digit text. `digits` is the unsigned decimal text of the value.
Fault arrcharToDigitString(const std::uint8_t *buffer, int n, int signType, std::string &digits, bool &negative);
Fault digitStringToArrchar(const std::string &digits, bool negative, std::uint8_t *buffer, int n, int signType);

// Packed decimal: 2n-1 digits and a sign nibble.
Fault comp3ToDigitString(const std::uint8_t *buffer, int n, bool isSigned, std::string &digits, bool &negative);
Fault digitStringToComp3(const std::string &digits, bool negative, std::uint8_t *buffer, int n, bool isSigned);

// A digit string (digits only) as an integer, negated when negative. Fails on an empty string and on a
// value that does not fit; the lowest value (-2147483648 in 32 bits) converts.
bool digitsToInt32(const std::string &digits, bool negative, std::int32_t &value);
bool digitsToInt64(const std::string &digits, bool negative, std::int64_t &value);
// The digit string read as value times 10^decimals.
bool digitsToFloat(const std::string &digits, bool negative, int decimals, long double &value);

// Decimal text of the magnitude of an integer (no sign).
std::string absDigits(std::int64_t value);

// Fixed notation of |value| with `decimals` places: the value is taken to 18 significant digits, which are
// then rounded to `decimals` places, an exact half away from zero (0.125 -> "0.13", and 1.005, held a
// little below it in binary, -> "1.01"). Places beyond the 18 digits are zeros. nullopt when the result
// would need an exponent (|value| rounds to 1e18 or more) or the value is not finite.
std::optional<std::string> formatFixed(long double value, int decimals);
// The digit string of a decimal number for the digit-text and packed codes: formatFixed with "0." or "."
// removed. nullopt where formatFixed has none.
std::optional<std::string> floatDigits(long double value, int decimals);

// value * 10^decimals rounded to the nearest integer, an exact half to the even neighbour; false when the
// result does not fit into 64 bits.
bool scaleRoundHalfEven(long double value, int decimals, std::int64_t &result);

// Little-endian integers of 1, 2, 4 or 8 bytes.
std::int64_t readLittleEndian(const std::uint8_t *buffer, int width, bool isSigned);
void writeLittleEndian(std::int64_t value, std::uint8_t *buffer, int width);

} // namespace storage
