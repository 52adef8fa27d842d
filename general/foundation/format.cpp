// The system's Format, float text and number parsing.
#include "general/foundation/format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale.h>

FormatSettings &formatSettings()
{
    static FormatSettings settings;
    return settings;
}

// ---------------------------------------------------------------------------------------------------------
// Decimal digits of a floating-point value.

namespace {

// Value = 0.d1d2d3... x 10^exponent; digits without trailing zeros, empty for zero.
struct DecimalDigits
{
    bool negative = false;
    int exponent = 0;
    QByteArray digits;
    bool special = false; // NaN or infinity
};

// The value to 18 significant digits (the exact binary value rounded once), then rounded half away from
// zero to `count` significant digits.
DecimalDigits toDecimal(long double value, int count)
{
    DecimalDigits d;
    if (std::isnan(value) || std::isinf(value)) {
        d.special = true;
        return d;
    }
    d.negative = value < 0;
    if (value == 0) {
        d.negative = false;
        return d;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(value));
    QByteArray all;
    all.append(buf[0]);
    const char *p = buf + 2;
    while (*p >= '0' && *p <= '9')
        all.append(*p++);
    // p at 'e'
    d.exponent = std::atoi(p + 1) + 1;
    if (count < 18) {
        if (count < 0) {
            all.clear();
        } else {
            const bool up = all.at(count) >= '5';
            all.truncate(count);
            if (up) {
                int i = count - 1;
                while (i >= 0 && all[i] == '9') {
                    all[i] = '0';
                    --i;
                }
                if (i < 0) {
                    all.prepend('1');
                    all.truncate(std::max(count, 1));
                    ++d.exponent;
                } else {
                    all[i] = char(all[i] + 1);
                }
            }
        }
    }
    while (!all.isEmpty() && all.endsWith('0'))
        all.chop(1);
    if (all.isEmpty()) {
        d.exponent = 0;
        d.negative = false;
    }
    d.digits = all;
    return d;
}

QString specialText(long double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return std::signbit(value) ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QChar digitAt(const DecimalDigits &d, int i)
{
    return (i >= 0 && i < d.digits.size()) ? QChar::fromLatin1(d.digits.at(i)) : QChar(u'0');
}

QString exponentText(int exponent, int minDigits, bool plusSign)
{
    QString s = QStringLiteral("E");
    if (exponent < 0)
        s += u'-';
    else if (plusSign)
        s += u'+';
    QString n = QString::number(std::abs(exponent));
    while (n.size() < minDigits)
        n.prepend(u'0');
    return s + n;
}

QString exponentFormat(long double value, int precision, int digits, bool general)
{
    DecimalDigits d = toDecimal(value, precision);
    if (d.special)
        return specialText(value);
    QString s;
    if (d.negative)
        s += u'-';
    s += digitAt(d, 0);
    const int shown = general ? int(d.digits.size()) : precision;
    if (shown > 1) {
        s += formatSettings().DecimalSeparator;
        for (int i = 1; i < shown; ++i)
            s += digitAt(d, i);
    }
    const int exponent = d.digits.isEmpty() ? 0 : d.exponent - 1;
    return s + exponentText(exponent, digits, !general);
}

QString generalFormat(long double value, int precision, int digits)
{
    DecimalDigits d = toDecimal(value, precision);
    if (d.special)
        return specialText(value);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    if (d.exponent > precision || d.exponent < -3)
        return exponentFormat(value, precision, digits, /*general=*/true);
    QString s;
    if (d.negative)
        s += u'-';
    if (d.exponent <= 0) {
        s += u'0';
    } else {
        for (int i = 0; i < d.exponent; ++i)
            s += digitAt(d, i);
    }
    if (d.digits.size() > d.exponent) {
        s += formatSettings().DecimalSeparator;
        for (int i = d.exponent; i < d.digits.size(); ++i)
            s += digitAt(d, i);
    }
    return s;
}

QString fixedFormat(long double value, int precision, int decimals, bool thousands)
{
    if (precision > 18)
        precision = 18;
    if (decimals > 18)
        decimals = 18;
    if (decimals < 0)
        decimals = 0;
    DecimalDigits probe = toDecimal(value, precision);
    if (probe.special)
        return specialText(value);
    if (probe.exponent > precision)
        return generalFormat(value, precision, 0);
    // Round once more from the 18-digit value to the decimals asked for.
    DecimalDigits d = toDecimal(value, std::min(precision, probe.exponent + decimals));
    QString integer;
    if (d.exponent <= 0) {
        integer = QStringLiteral("0");
    } else {
        for (int i = 0; i < d.exponent; ++i)
            integer += digitAt(d, i);
    }
    if (thousands) {
        const QChar sep = formatSettings().ThousandSeparator;
        for (int pos = integer.size() - 3; pos > 0; pos -= 3)
            integer.insert(pos, sep);
    }
    QString s;
    if (d.negative)
        s += u'-';
    s += integer;
    if (decimals > 0) {
        s += formatSettings().DecimalSeparator;
        for (int i = 0; i < decimals; ++i)
            s += digitAt(d, d.exponent + i);
    }
    return s;
}

} // namespace

QString FloatToStrF(long double value, TFloatFormat format, int precision, int digits)
{
    if (precision < 2)
        precision = 2;
    if (precision > 18)
        precision = 18;
    switch (format) {
    case ffExponent:
        return exponentFormat(value, precision, std::clamp(digits, 0, 4), /*general=*/false);
    case ffFixed:
        return fixedFormat(value, precision, digits, false);
    case ffNumber:
        return fixedFormat(value, precision, digits, true);
    case ffGeneral:
        break;
    }
    return generalFormat(value, precision, std::clamp(digits, 0, 4));
}

QString FloatToStr(long double value)
{
    return FloatToStrF(value, ffGeneral, 15, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Format.

namespace {

[[noreturn]] void invalidFormat(const QString &pattern)
{
    throw EConvertError(QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit dem Argument").arg(pattern));
}

QString unsignedHex(quint64 v, int minDigits)
{
    QString s = QString::number(v, 16).toUpper();
    while (s.size() < minDigits)
        s.prepend(u'0');
    return s;
}

QString paddedDecimal(qint64 v, int minDigits)
{
    QString digits = QString::number(v < 0 ? -(quint64)v : (quint64)v);
    while (digits.size() < minDigits)
        digits.prepend(u'0');
    return v < 0 ? u'-' + digits : digits;
}

} // namespace

QString Format(const QString &pattern, const FormatArgs &args)
{
    QString out;
    int argIndex = 0;
    const int n = pattern.size();
    auto nextArg = [&]() -> const FormatArg & {
        if (argIndex >= int(args.size()))
            invalidFormat(pattern);
        return args[argIndex++];
    };
    auto readNumber = [&](int &i, int &value) -> bool { // digits or "*"
        if (i < n && pattern[i] == u'*') {
            const FormatArg &a = nextArg();
            if (a.kind() != FormatArg::Integer)
                invalidFormat(pattern);
            value = a.toInteger();
            ++i;
            return true;
        }
        bool any = false;
        value = 0;
        while (i < n && pattern[i].isDigit() && pattern[i].unicode() < 128) {
            value = value * 10 + (pattern[i].unicode() - '0');
            if (value > 100000)
                invalidFormat(pattern);
            any = true;
            ++i;
        }
        return any;
    };

    for (int i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        ++i;
        if (i >= n)
            invalidFormat(pattern);
        if (pattern[i] == u'%') {
            out += u'%';
            continue;
        }
        // ["index:"]
        {
            int j = i;
            int index = 0;
            while (j < n && pattern[j] >= u'0' && pattern[j] <= u'9' && index <= 100000)
                index = index * 10 + (pattern[j++].unicode() - u'0');
            if (j > i && j < n && pattern[j] == u':') {
                argIndex = index;
                i = j + 1;
            }
        }
        bool left = false;
        if (i < n && pattern[i] == u'-') {
            left = true;
            ++i;
        }
        int width = 0;
        readNumber(i, width);
        if (width < 0) {
            left = true;
            width = -width;
        }
        int precision = -1;
        if (i < n && pattern[i] == u'.') {
            ++i;
            if (!readNumber(i, precision))
                precision = 0;
        }
        if (i >= n)
            invalidFormat(pattern);
        const char16_t type = pattern[i].toLower().unicode();
        QString text;
        switch (type) {
        case u'd':
        case u'u': {
            const FormatArg &a = nextArg();
            qint64 v;
            if (a.kind() == FormatArg::Integer)
                v = type == u'u' ? qint64(quint32(a.toInteger())) : a.toInteger();
            else if (a.kind() == FormatArg::Int64)
                v = a.toInt64();
            else
                invalidFormat(pattern);
            if (type == u'u' && v < 0) {
                text = QString::number(quint64(v));
                while (text.size() < precision)
                    text.prepend(u'0');
            } else {
                text = paddedDecimal(v, precision);
            }
            break;
        }
        case u'x': {
            const FormatArg &a = nextArg();
            if (a.kind() == FormatArg::Integer)
                text = unsignedHex(quint32(a.toInteger()), precision);
            else if (a.kind() == FormatArg::Int64)
                text = unsignedHex(quint64(a.toInt64()), precision);
            else
                invalidFormat(pattern);
            break;
        }
        case u's': {
            const FormatArg &a = nextArg();
            if (a.kind() == FormatArg::String)
                text = a.toString();
            else if (a.kind() == FormatArg::Char)
                text = a.toChar();
            else
                invalidFormat(pattern);
            if (precision >= 0 && text.size() > precision)
                text.truncate(precision);
            break;
        }
        case u'f':
        case u'n':
        case u'e':
        case u'g': {
            const FormatArg &a = nextArg();
            if (a.kind() != FormatArg::Extended)
                invalidFormat(pattern);
            const long double v = a.toExtended();
            if (type == u'f')
                text = FloatToStrF(v, ffFixed, 18, precision < 0 ? 2 : precision);
            else if (type == u'n')
                text = FloatToStrF(v, ffNumber, 18, precision < 0 ? 2 : precision);
            else if (type == u'e')
                text = FloatToStrF(v, ffExponent, precision < 0 ? 15 : precision, 3);
            else
                text = FloatToStrF(v, ffGeneral, precision < 0 ? 15 : precision, 3);
            break;
        }
        case u'p': {
            const FormatArg &a = nextArg();
            if (a.kind() != FormatArg::Pointer)
                invalidFormat(pattern);
            text = unsignedHex(quint64(reinterpret_cast<quintptr>(a.toPointer())), int(2 * sizeof(void *)));
            break;
        }
        default:
            invalidFormat(pattern);
        }
        if (text.size() < width) {
            const QString fill(width - text.size(), u' ');
            text = left ? text + fill : fill + text;
        }
        out += text;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Parsing.

bool TryStrToInt64(const QString &text, qint64 &value)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    quint64 v = 0;
    const quint64 limit =
        negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        if (v > (limit - digit) / base)
            return false;
        v = v * base + digit;
    }
    value = negative ? qint64(0 - v) : qint64(v);
    return true;
}

bool TryStrToInt(const QString &text, int &value)
{
    qint64 v;
    if (!TryStrToInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

qint64 StrToInt64(const QString &text)
{
    qint64 v;
    if (!TryStrToInt64(text, v))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return v;
}

int StrToInt(const QString &text)
{
    int v;
    if (!TryStrToInt(text, v))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(text));
    return v;
}

int StrToIntDef(const QString &text, int def)
{
    int v;
    return TryStrToInt(text, v) ? v : def;
}

bool TryStrToFloat(const QString &text, long double &value)
{
    const QChar decimal = formatSettings().DecimalSeparator;
    const QString t = text.trimmed();
    QByteArray c;
    int i = 0;
    const int n = t.size();
    if (i < n && (t[i] == u'-' || t[i] == u'+'))
        c += char(t[i++].unicode());
    int mantissaDigits = 0;
    while (i < n && t[i] >= u'0' && t[i] <= u'9') {
        c += char(t[i++].unicode());
        ++mantissaDigits;
    }
    if (i < n && t[i] == decimal) {
        c += '.';
        ++i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            c += char(t[i++].unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        c += 'e';
        ++i;
        if (i < n && (t[i] == u'-' || t[i] == u'+'))
            c += char(t[i++].unicode());
        int expDigits = 0;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') {
            c += char(t[i++].unicode());
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    // Independent of the C locale that the application object installs.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char *end = nullptr;
    const long double v = strtold_l(c.constData(), &end, cLocale);
    if (end != c.constData() + c.size() || std::isinf(v))
        return false;
    value = v;
    return true;
}

long double StrToFloat(const QString &text)
{
    long double v;
    if (!TryStrToFloat(text, v))
        throw EConvertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(text));
    return v;
}

QString CommaText(const QStringList &items)
{
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\"");
    QString out;
    for (int k = 0; k < items.size(); ++k) {
        if (k > 0)
            out += u',';
        const QString &s = items[k];
        bool quote = false;
        for (QChar c : s) {
            if (c.unicode() <= u' ' || c == u'"' || c == u',') {
                quote = true;
                break;
            }
        }
        if (quote) {
            QString q = s;
            q.replace(u'"', QStringLiteral("\"\""));
            out += u'"' + q + u'"';
        } else {
            out += s;
        }
    }
    return out;
}

QStringList CommaTextItems(const QString &text)
{
    QStringList items;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= u' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            const qsizetype start = i;
            while (i < n && text[i].unicode() > u' ' && text[i] != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        items.append(item);
        skipBlanks();
        if (i < n && text[i] == u',') {
            if (i + 1 == n)
                items.append(QString());
            ++i;
            skipBlanks();
        }
    }
    return items;
}
