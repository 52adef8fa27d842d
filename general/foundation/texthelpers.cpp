// Text, number and date routines for the record fields and the input fields.
#include "general/foundation/texthelpers.h"

#include "general/foundation/format.h"

#include <algorithm>
#include <cmath>

QString PadLeft(const QString &text, int length, QChar fill)
{
    if (length <= 0)
        return QString();
    if (text.size() >= length)
        return text.right(length);
    return QString(length - text.size(), fill) + text;
}

QString PadLeftBlank(const QString &text, int length)
{
    return PadLeft(text, length, u' ');
}

QString PadRight(const QString &text, int length, QChar fill)
{
    if (length <= 0)
        return QString();
    if (text.size() >= length)
        return text.left(length);
    return text + QString(length - text.size(), fill);
}

QString PadRightBlank(const QString &text, int length)
{
    return PadRight(text, length, u' ');
}

long double StrToFloatDef0(const QString &text)
{
    long double v;
    const QString t = text.trimmed();
    if (t.isEmpty() || !TryStrToFloat(t, v))
        return 0;
    return v;
}

int StrToIntDef0(const QString &text)
{
    int v;
    const QString t = text.trimmed();
    if (t.isEmpty() || !TryStrToInt(t, v))
        return 0;
    return v;
}

long double StrToFloatAnySep(const QString &text)
{
    const QChar decimal = formatSettings().DecimalSeparator;
    QString t = text;
    for (QChar &c : t) {
        if (c == u'.' || c == u',')
            c = decimal;
    }
    const int last = t.lastIndexOf(decimal);
    QString s;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == decimal && i != last)
            continue;
        if (t[i] == u' ')
            continue;
        s += t[i];
    }
    return StrToFloat(s);
}

long double Power10(int n)
{
    static const long double table[] = {1.0L,      10.0L,      100.0L,      1000.0L,      10000.0L,
                                        100000.0L, 1000000.0L, 10000000.0L, 100000000.0L, 1000000000.0L,
                                        1.0e10L,   1.0e11L,    1.0e12L,     1.0e13L};
    if (n >= 0 && n <= 13)
        return table[n];
    return std::pow(10.0L, (long double)n);
}

long double RoundDecimals(int decimals, long double value)
{
    const long double b = Power10(std::abs(decimals));
    const long double x = value * b;
    long double i = std::trunc(x);
    const long double f = x - i;
    if (f >= 0.5L)
        i += 1;
    else if (f <= -0.5L)
        i -= 1;
    return i / b;
}

QString ZahlTextPruefen(const QString &text, bool thousandsAllowed, bool isFloat, int &status)
{
    constexpr int Capacity = 28;
    const FormatSettings &fs = formatSettings();
    status = ZahlTextOk;
    QString out;
    int minus = 0;
    int plus = 0;
    int decimals = 0;
    auto put = [&](QChar c) {
        if (out.size() < Capacity)
            out += c;
    };
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if (c == fs.ThousandSeparator) {
            if (!thousandsAllowed)
                status = ZahlTextThousandsNotAllowed;
            continue;
        }
        if (c == u'-') {
            ++minus;
            continue;
        }
        if (c == u'+') {
            ++plus;
            continue;
        }
        if (c == fs.DecimalSeparator) {
            ++decimals;
            if (isFloat && decimals == 1)
                put(c);
            continue;
        }
        if (c < u'0' || c > u'9') {
            status = ZahlTextInvalidChar;
            continue;
        }
        if (isFloat || decimals == 0)
            put(c);
    }
    while (out.endsWith(u' '))
        out.chop(1);
    if (minus > 0 && !out.isEmpty()) {
        out.prepend(u'-');
        out.truncate(Capacity);
    }
    if (minus > 0 && plus > 0)
        status = ZahlTextBothSigns;
    if (!isFloat && decimals > 0)
        status = ZahlTextDecimalInInteger;
    if (isFloat && decimals > 1)
        status = ZahlTextSeveralDecimals;
    return out;
}

QString FloatTextPruefen(const QString &text, bool thousandsAllowed, int &status)
{
    return ZahlTextPruefen(text, thousandsAllowed, true, status);
}

QString IntegerTextPruefen(const QString &text, bool thousandsAllowed, int &status)
{
    return ZahlTextPruefen(text, thousandsAllowed, false, status);
}

QString FloatToStrPad(int width, int decimals, QChar fill, long double value)
{
    QString text;
    if (decimals != 0 || std::fabs(value) >= 1e9L) {
        const int d = std::abs(decimals);
        text = FloatToStrF(RoundDecimals(d, value), ffFixed, 18, d).trimmed();
    } else {
        text = QString::number(qint64(std::nearbyint(value))); // ties to even
    }
    if (decimals < 0)
        text = BlankTrailingZeros(text);
    if (text.size() < width)
        text.prepend(QString(width - text.size(), fill));
    return text;
}

QString FloatToStrBlank(int width, int decimals, long double value)
{
    return FloatToStrPad(width, decimals, u' ', value);
}

QString FloatToStrZero(int width, int decimals, long double value)
{
    return FloatToStrPad(width, decimals, u'0', value);
}

QString BlankTrailingZeros(const QString &text)
{
    QString s = text;
    for (int i = s.size() - 1; i >= 0; --i) {
        if (s[i] == u'0') {
            s[i] = u' ';
            continue;
        }
        if (s[i] == formatSettings().DecimalSeparator)
            s[i] = u' ';
        break;
    }
    return s;
}

QString FormatNumberText(int width, int decimals, TMyNumFlags flags, long double value, long double emptyValue,
                         int &status)
{
    const FormatSettings &fs = formatSettings();
    status = 0;
    if (!flags.contains(mnfShowWhenZero)) {
        if (value == emptyValue || (decimals == 0 && std::nearbyint(value) == std::nearbyint(emptyValue)))
            return QString(std::max(width, 0), u' ');
    }
    const int absDecimals = std::abs(decimals);
    const QString number =
        FloatToStrF(std::fabs(value), flags.contains(mnfThousandSeparator) ? ffNumber : ffFixed, 15, absDecimals)
            .trimmed();
    const int sepAt = number.indexOf(fs.DecimalSeparator);
    QString integerPart = sepAt < 0 ? number : number.left(sepAt);
    const QString fractionPart = sepAt < 0 ? QString() : number.mid(sepAt + 1);

    const bool negative = value < 0;
    const bool signShown = negative || flags.contains(mnfAlwaysSign);
    const bool trailingSign = flags.contains(mnfTrailingSign);
    int field = decimals != 0 ? width - absDecimals - 1 : width;
    int room = field;
    if (signShown) {
        --room;
        if (trailingSign)
            --field;
    }
    if (integerPart.size() > room)
        status = 1;
    QChar sign = u' ';
    if (negative)
        sign = u'-';
    else if (value > 0)
        sign = u'+';
    else if (flags.contains(mnfZeroWithPlus))
        sign = u'+';

    if (flags.contains(mnfShowLeadingZeroes)) {
        // Groups of three count digits only; a separator is due once in front of each full group.
        const bool grouped = flags.contains(mnfThousandSeparator);
        int digits = int(std::count_if(integerPart.cbegin(), integerPart.cend(), [](QChar c) { return c.isDigit(); }));
        while (integerPart.size() < room) {
            if (grouped && digits % 3 == 0 && digits != 0 && integerPart.front() != fs.ThousandSeparator) {
                integerPart.prepend(fs.ThousandSeparator);
            } else {
                integerPart.prepend(u'0');
                ++digits;
            }
        }
    }
    if ((flags.contains(mnfSignOutermost) || flags.contains(mnfSignOutermostPadded)) && !trailingSign) {
        const QChar fill = flags.contains(mnfSignOutermostPadded) ? sign : QChar(u' ');
        if (integerPart.size() < room)
            integerPart.prepend(QString(room - integerPart.size(), fill));
    }
    if (!trailingSign && signShown)
        integerPart.prepend(sign);
    QString text = PadLeftBlank(integerPart, field) + fs.DecimalSeparator + fractionPart;
    if (decimals != 0 && (decimals < 0 || !flags.contains(mnfShowTrailingZeroes))) {
        text = BlankTrailingZeros(text);
        if (flags.contains(mnfShowTrailingZero) && !text.contains(fs.DecimalSeparator)) {
            while (text.endsWith(u' '))
                text.chop(1);
            text += fs.DecimalSeparator;
            text += u'0';
        }
    }
    text = PadRightBlank(text, width);
    if (trailingSign && signShown && !text.isEmpty())
        text[text.size() - 1] = sign;
    return text;
}

QString FormatFloatText(int width, int decimals, TMyNumFlags flags, long double value, int &status)
{
    return FormatNumberText(width, decimals, flags, value, 0, status);
}

QString FormatIntegerText(qint64 value, int width, TMyNumFlags flags, qint64 emptyValue, int &status)
{
    return FormatNumberText(width, 0, flags, (long double)value, (long double)emptyValue, status);
}

bool WildcardMatchP(const char16_t *text, const char16_t *pattern)
{
    // Greedy matching with one backtrack point: the last "*" seen.
    const char16_t *starPattern = nullptr;
    const char16_t *starText = nullptr;
    while (*text) {
        if (*pattern == u'*') {
            starPattern = ++pattern;
            starText = text;
        } else if (*pattern == u'?' || *pattern == *text) {
            ++pattern;
            ++text;
        } else if (starPattern) {
            pattern = starPattern;
            text = ++starText;
        } else {
            return false;
        }
    }
    while (*pattern == u'*')
        ++pattern;
    return *pattern == 0;
}

bool WildcardMatch(const QString &text, const QString &pattern)
{
    return WildcardMatchP(reinterpret_cast<const char16_t *>(text.utf16()),
                          reinterpret_cast<const char16_t *>(pattern.utf16()));
}

static int datePart(const QString &part)
{
    int v;
    if (!TryStrToInt(part, v) || v < -32768 || v > 32767)
        return 0;
    return v;
}

void DatumTeileLesen(const QString &text, int &day, int &month, int &year)
{
    const QChar sep = formatSettings().DateSeparator;
    QString t = text.trimmed();
    const int count = t.count(sep);
    if (count == 1) {
        const int p = t.indexOf(sep) + 1; // counting from 1
        if (p == 2 || p == 3) {
            const int after = t.size() - p;
            int before = 0; // insert before this position (from 1)
            if (after == 3 || after == 5)
                before = p + 2;
            else if (after == 4 || after == 6)
                before = p + 3;
            if (before > 0)
                t.insert(before - 1, sep);
        } else if (p > 3) {
            const int len = p - 1;
            if (len == 3 || len == 4)
                t.insert(2, sep);
        }
    } else if (count == 0 && t.size() > 5) {
        t.insert(2, sep);
        t.insert(5, sep);
    }
    const int first = t.indexOf(sep);
    const QString dayText = first < 0 ? t : t.left(first);
    const QString rest = first < 0 ? QString() : t.mid(first + 1);
    const int second = rest.indexOf(sep);
    const QString monthText = second < 0 ? rest : rest.left(second);
    const QString yearText = second < 0 ? QString() : rest.mid(second + 1);
    day = datePart(dayText);
    month = datePart(monthText);
    year = datePart(yearText);
    if (day != 0 && month != 0 && year >= 0 && year < 100)
        year += year >= 50 ? 1900 : 2000;
}

TDateTime StrToDatumDMY(const QString &text)
{
    int day, month, year;
    DatumTeileLesen(text, day, month, year);
    return EncodeDate(year, month, day);
}

QString DatumToStrDMY(int length, TDateTime date)
{
    return FormatDateTime(length == 8 ? QStringLiteral("dd/mm/yy") : QStringLiteral("dd/mm/yyyy"), date);
}

QString DatumUmformatieren(const QString &text, int length)
{
    return DatumToStrDMY(length, StrToDatumDMY(text));
}

QString TimeToStrHundredths(int length, TDateTime time)
{
    if (time == 0)
        return QString(std::max(length, 0), u' ');
    int h, m, s, ms;
    DecodeTime(time, h, m, s, ms);
    const QChar sep = formatSettings().TimeSeparator;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    const QString text = two(h) + sep + two(m) + sep + two(s) + sep + two(ms / 10);
    return text.left(std::max(length, 0));
}

void ReverseBytes(void *buffer, std::size_t n)
{
    auto *b = static_cast<unsigned char *>(buffer);
    std::reverse(b, b + n);
}
