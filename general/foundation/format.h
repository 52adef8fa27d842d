// The system's text formatting: Format with its "%s", "%d", "%.3d", "%x", "%f" ... rules over a list of
// typed arguments, the process-wide separators, the decimal conversions of numbers to text and back, and
// comma text. Format raises EConvertError when a directive and its argument do not fit, so callers that
// format outside texts (the message service) can fall back to the plain pattern.
#pragma once

#include "general/foundation/exception.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>
#include <vector>

// The conversion error of the platform: invalid number or date text, a Format directive that does not fit
// its argument, a date that does not exist.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EConvertError"); }
};

// The process-wide separators and the short date format. They start with the German defaults and are
// overwritten from section "SYSTEM" of the settings file at start.
struct FormatSettings
{
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'.';
    QString ShortDateFormat = QStringLiteral("dd.MM.yyyy");
    QChar TimeSeparator = u':';
};
FormatSettings &formatSettings();

// One argument of Format, held by value. Strings of every kind are held as QString.
class FormatArg
{
public:
    enum Kind { Integer, Int64, Boolean, Char, Extended, String, Pointer };

    FormatArg(int v) : m_value(std::int32_t(v)) {}
    FormatArg(unsigned v) : m_value(std::int64_t(v)) {}
    FormatArg(long v) : m_value(std::int64_t(v)) {}
    FormatArg(long long v) : m_value(std::int64_t(v)) {}
    FormatArg(unsigned long v) : m_value(std::int64_t(v)) {}
    FormatArg(unsigned long long v) : m_value(std::int64_t(v)) {}
    FormatArg(short v) : m_value(std::int32_t(v)) {}
    FormatArg(unsigned short v) : m_value(std::int32_t(v)) {}
    FormatArg(bool v) : m_value(v) {}
    FormatArg(QChar v) : m_value(v) {}
    FormatArg(char v) : m_value(QChar::fromLatin1(v)) {}
    FormatArg(char16_t v) : m_value(QChar(v)) {}
    FormatArg(float v) : m_value((long double)v) {}
    FormatArg(double v) : m_value((long double)v) {}
    FormatArg(long double v) : m_value(v) {}
    FormatArg(const QString &v) : m_value(v) {}
    FormatArg(const char *v) : m_value(QString::fromUtf8(v)) {}
    FormatArg(const char16_t *v) : m_value(QString::fromUtf16(v)) {}
    FormatArg(const void *v) : m_value(v) {}
    FormatArg(std::nullptr_t) : m_value((const void *)nullptr) {}

    Kind kind() const { return Kind(m_value.index()); }
    std::int32_t toInteger() const { return std::get<Integer>(m_value); }
    std::int64_t toInt64() const { return std::get<Int64>(m_value); }
    bool toBoolean() const { return std::get<Boolean>(m_value); }
    QChar toChar() const { return std::get<Char>(m_value); }
    long double toExtended() const { return std::get<Extended>(m_value); }
    const QString &toString() const { return std::get<String>(m_value); }
    const void *toPointer() const { return std::get<Pointer>(m_value); }

    bool operator==(const FormatArg &other) const = default;

private:
    std::variant<std::int32_t, std::int64_t, bool, QChar, long double, QString, const void *> m_value;
};
using FormatArgs = std::vector<FormatArg>;

// Format: "%" ["index:"] ["-"] [width] ["." precision] type, width and precision also "*" (taken from the
// arguments). Types: d (integers, precision = minimum digits), u, x (upper-case hex, precision = minimum
// digits), s (strings and characters, precision = maximum characters), f, e, g, n (floating-point numbers;
// f and n default to 2 decimals, e and g to 15 digits), p (pointers); "%%" is a percent sign.
// Raises EConvertError for an unknown directive, a missing argument or an argument of the wrong kind.
QString Format(const QString &pattern, const FormatArgs &args);

// Floating-point text with the decimal half rounded away from zero, as the platform does it: the value is
// taken to 18 significant digits first, then rounded to what the format asks for.
enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };
QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits);
QString FloatToStr(long double value); // ffGeneral, precision 15

// Text to number. Integers: leading blanks, a sign, decimal digits or "$"/"0x" hex, nothing after.
// Floating point: blanks around, a sign, digits with the decimal separator, an exponent "E".
int StrToInt(const QString &text);
qint64 StrToInt64(const QString &text);
bool TryStrToInt(const QString &text, int &value);
bool TryStrToInt64(const QString &text, qint64 &value);
int StrToIntDef(const QString &text, int def);
long double StrToFloat(const QString &text);
bool TryStrToFloat(const QString &text, long double &value);

// A string list as comma text: items that contain a blank, a control character, a quote or a comma are
// quoted with doubled inner quotes; a list of one empty item is "\"\"".
QString CommaText(const QStringList &items);
// Comma text back into a list: items separated by commas or by blanks outside quotes, an item in double
// quotes may hold both (a doubled quote stands for one); a comma at the very end adds an empty item.
QStringList CommaTextItems(const QString &text);
