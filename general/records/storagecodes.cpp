// Byte-level building blocks of the record-buffer encodings.
#include "general/records/storagecodes.h"

#include "general/foundation/texthelpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>

namespace storage {

static bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// The digits that a digit string needs: without its leading zeros (a decimal number below 1 comes with them,
// as many as its places ask for).
static std::string_view significantDigits(const std::string &digits)
{
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string_view() : std::string_view(digits).substr(first);
}

int signTypeOf(std::uint8_t speicherArt)
{
    switch (speicherArt) {
    case dsaArrchar:
        return SignNone;
    case dsaArrcharVorzeichenLinks:
        return SignOverpunchFirst;
    case dsaArrcharVorzeichenRechts:
        return SignOverpunchLast;
    case dsaArrcharMitVorzeichenLinks:
        return SignLeading;
    case dsaArrcharMitVorzeichenRechts:
        return SignTrailing;
    default:
        return -1;
    }
}

Fault arrcharToDigitString(const std::uint8_t *buffer, int n, int signType, std::string &digits, bool &negative)
{
    digits.clear();
    negative = false;
    int first = 0; // first digit position in the buffer
    int width = n; // number of digit positions
    if (signType == SignLeading) {
        negative = n >= 1 && buffer[0] == '-';
        first = 1;
        width = n - 1;
    } else if (signType == SignTrailing) {
        width = n - 1;
    }
    if (width < 0)
        width = 0;
    // An empty field may come without a buffer at all.
    std::string text =
        width > 0 ? std::string(reinterpret_cast<const char *>(buffer + first), std::size_t(width)) : std::string();
    if (signType == SignOverpunchFirst && width > 0) {
        const int b = buffer[first];
        if (b < 32 || b > 57)
            return {650, 1};
        if (b <= 41) {
            negative = true;
            text[0] = char(b + 16);
        }
    }
    // Every digit position except the last; an overpunched first byte has been checked above and
    // passes unchanged so that a non-digit in it fails the number conversion.
    for (int i = (signType == SignOverpunchFirst ? 1 : 0); i < width - 1; ++i) {
        if (!isDigit(static_cast<unsigned char>(text[std::size_t(i)])))
            return {650, 2};
    }
    if (width > 0) {
        const int last = width - 1;
        const int b = static_cast<unsigned char>(text[std::size_t(last)]);
        if (signType == SignOverpunchLast) {
            if (b < 32 || b > 57)
                return {650, 3};
            if (b <= 41) {
                negative = true;
                text[std::size_t(last)] = char(b + 16);
            }
        } else if (!(signType == SignOverpunchFirst && last == 0) && !isDigit(b)) {
            return {650, 4};
        }
    }
    if (signType == SignTrailing)
        negative = n >= 1 && buffer[n - 1] == '-';
    digits = std::move(text);
    return {};
}

Fault digitStringToArrchar(const std::string &digits, bool negative, std::uint8_t *buffer, int n, int signType)
{
    const int width = (signType == SignTrailing || signType == SignLeading) ? n - 1 : n;
    if (signType == SignNone && negative)
        return {653, 15};
    const std::string_view needed = significantDigits(digits);
    if (int(needed.size()) > width)
        return {654, 16};
    std::string text(std::size_t(width) - needed.size(), '0');
    text += needed;
    if (negative && width > 0) {
        if (signType == SignOverpunchFirst)
            text.front() = char(text.front() - 16);
        else if (signType == SignOverpunchLast)
            text.back() = char(text.back() - 16);
    }
    std::uint8_t *out = buffer;
    if (signType == SignLeading)
        *out++ = negative ? '-' : '+';
    for (char c : text)
        *out++ = static_cast<std::uint8_t>(c);
    if (signType == SignTrailing)
        *out = negative ? '-' : '+';
    return {};
}

Fault comp3ToDigitString(const std::uint8_t *buffer, int n, bool isSigned, std::string &digits, bool &negative)
{
    digits.clear();
    negative = false;
    if (n <= 0)
        return {};
    std::string text;
    text.reserve(std::size_t(2 * n - 1));
    for (int i = 0; i < n - 1; ++i) {
        const int hi = buffer[i] >> 4, lo = buffer[i] & 0x0F;
        if (hi > 9 || lo > 9)
            return {650, 9};
        text += char('0' + hi);
        text += char('0' + lo);
    }
    const int hi = buffer[n - 1] >> 4, sign = buffer[n - 1] & 0x0F;
    if (hi > 9)
        return {650, 10};
    text += char('0' + hi);
    negative = sign == 0x0D;
    if (negative && !isSigned) {
        negative = false;
        return {653, 11};
    }
    digits = std::move(text);
    return {};
}

Fault digitStringToComp3(const std::string &digits, bool negative, std::uint8_t *buffer, int n, bool isSigned)
{
    if (!isSigned && negative)
        return {653, 17};
    const int width = 2 * n - 1;
    const std::string_view needed = significantDigits(digits);
    if (int(needed.size()) > width)
        return {654, 18};
    std::string text(std::size_t(width) - needed.size(), '0');
    text += needed;
    for (int i = 0; i < n - 1; ++i)
        buffer[i] = std::uint8_t(((text[std::size_t(2 * i)] - '0') << 4) | (text[std::size_t(2 * i + 1)] - '0'));
    const int sign = !isSigned ? 0x0F : (negative ? 0x0D : 0x0C);
    buffer[n - 1] = std::uint8_t(((text.back() - '0') << 4) | sign);
    return {};
}

template <typename T> static bool digitsToInteger(const std::string &digits, bool negative, T &value)
{
    value = 0;
    if (digits.empty())
        return false;
    // The magnitude is built unsigned: a negative value may reach one beyond the highest positive one,
    // so the lowest value, which the encoding writes, reads back.
    using U = std::make_unsigned_t<T>;
    const U limit = U(std::numeric_limits<T>::max()) + (negative ? 1 : 0);
    U magnitude = 0;
    for (char c : digits) {
        if (!isDigit(static_cast<unsigned char>(c)))
            return false;
        const unsigned d = unsigned(c - '0');
        if (magnitude > (limit - d) / 10)
            return false;
        magnitude = U(magnitude * 10 + d);
    }
    value = T(negative ? U(0) - magnitude : magnitude);
    return true;
}

bool digitsToInt32(const std::string &digits, bool negative, std::int32_t &value)
{
    return digitsToInteger(digits, negative, value);
}

bool digitsToInt64(const std::string &digits, bool negative, std::int64_t &value)
{
    return digitsToInteger(digits, negative, value);
}

bool digitsToFloat(const std::string &digits, bool negative, int decimals, long double &value)
{
    value = 0;
    // Digits only: the one decimal point is the one put in below.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return isDigit(c); }))
        return false;
    std::string text = digits;
    if (decimals > 0) {
        if (int(text.size()) < decimals)
            text.insert(0, std::size_t(decimals) - text.size(), '0');
        text.insert(text.size() - std::size_t(decimals), 1, '.');
    }
    // from_chars reads "." whatever the process locale says (strtold would stop at it under a locale
    // with a decimal comma, which a Qt program takes over from its environment).
    long double parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed, std::chars_format::fixed);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    if (negative)
        value = -value;
    return true;
}

std::string absDigits(std::int64_t value)
{
    // The magnitude of the lowest value does not fit into int64; build it unsigned.
    std::uint64_t magnitude = value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    std::string text;
    do {
        text.insert(text.begin(), char('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    return text;
}

// Adds one unit in the last place of a digit string; true when it carried out of the first digit
// (the string is then all zeros).
static bool incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

std::optional<std::string> formatFixed(long double value, int decimals)
{
    constexpr int Precision = 18;
    if (!std::isfinite(value))
        return std::nullopt;
    if (decimals < 0)
        decimals = 0;
    value = std::fabs(value);
    // The exact decimal expansion of the binary value: long double prints exactly with enough places.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%.100Le", value);
    std::string mantissa; // d1 d2 d3 ...: value = d1.d2d3... * 10^exponent
    for (const char *p = buf; *p && *p != 'e'; ++p) {
        if (isDigit(*p))
            mantissa += *p;
    }
    const char *e = std::strchr(buf, 'e');
    int exponent = (e && value != 0) ? std::atoi(e + 1) : 0;

    // First the value as 18 significant digits, the rest rounded half away from zero; so a decimal such
    // as 1.005, held in binary a little below it, counts as the exact half it was meant to be.
    std::string digits = mantissa.substr(0, Precision);
    if (mantissa[Precision] >= '5' && incrementDigits(digits)) {
        digits.front() = '1';
        ++exponent;
    }
    // Then those digits rounded at 10^-decimals, an exact half away from zero.
    const int keep = exponent + decimals + 1; // digits from 10^exponent down to 10^-decimals
    std::string units;
    if (keep >= Precision) {
        units = digits + std::string(std::size_t(keep - Precision), '0');
    } else if (keep > 0) {
        units = digits.substr(0, std::size_t(keep));
        if (digits[std::size_t(keep)] >= '5' && incrementDigits(units))
            units.insert(units.begin(), '1');
    } else {
        units = (keep == 0 && digits[0] >= '5') ? "1" : "0";
    }
    // `units` counts units of 10^-decimals.
    while (units.size() > 1 && units[0] == '0')
        units.erase(0, 1);
    if (int(units.size()) <= decimals)
        units.insert(0, std::size_t(decimals) - units.size() + 1, '0');
    const std::size_t intDigits = units.size() - std::size_t(decimals);
    if (intDigits > std::size_t(Precision))
        return std::nullopt; // the fixed format would need an exponent here
    if (decimals == 0)
        return units;
    return units.substr(0, intDigits) + '.' + units.substr(intDigits);
}

std::optional<std::string> floatDigits(long double value, int decimals)
{
    std::optional<std::string> text = formatFixed(value, decimals);
    if (!text)
        return std::nullopt;
    if (text->starts_with("0."))
        return text->substr(2);
    const std::size_t point = text->find('.');
    if (point != std::string::npos)
        text->erase(point, 1);
    return text;
}

bool scaleRoundHalfEven(long double value, int decimals, std::int64_t &result)
{
    result = 0;
    const long double scaled = value * Power10(decimals);
    if (!std::isfinite(scaled))
        return false;
    const long double rounded = std::nearbyintl(scaled); // the default mode rounds ties to even
    // 2^63 is exact in long double; anything at or beyond it does not fit.
    if (rounded >= 9223372036854775808.0L || rounded < -9223372036854775808.0L)
        return false;
    result = static_cast<std::int64_t>(rounded);
    return true;
}

std::int64_t readLittleEndian(const std::uint8_t *buffer, int width, bool isSigned)
{
    std::uint64_t raw = 0;
    for (int i = width - 1; i >= 0; --i)
        raw = (raw << 8) | buffer[i];
    if (isSigned && width < 8 && (raw >> (8 * width - 1)) & 1)
        raw |= ~std::uint64_t(0) << (8 * width);
    return static_cast<std::int64_t>(raw);
}

void writeLittleEndian(std::int64_t value, std::uint8_t *buffer, int width)
{
    auto raw = static_cast<std::uint64_t>(value);
    for (int i = 0; i < width; ++i, raw >>= 8)
        buffer[i] = std::uint8_t(raw & 0xFF);
}

} // namespace storage
