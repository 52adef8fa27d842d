// TDateTime and its conversions.
#include "general/foundation/datetime.h"

#include "general/foundation/format.h"

#include <cmath>

namespace {

const QDate &epoch()
{
    static const QDate d(1899, 12, 30);
    return d;
}

std::function<TDateTime()> &clockFunction()
{
    static std::function<TDateTime()> clock;
    return clock;
}

} // namespace

bool TryEncodeDate(int year, int month, int day, TDateTime &date)
{
    if (year < 1 || year > 9999 || !QDate::isValid(year, month, day))
        return false;
    date = TDateTime(epoch().daysTo(QDate(year, month, day)));
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime d;
    if (!TryEncodeDate(year, month, day, d))
        throw EConvertError(QStringLiteral("Ungültiges Datum: %1.%2.%3").arg(day).arg(month).arg(year));
    return d;
}

void DecodeDate(TDateTime date, int &year, int &month, int &day)
{
    const QDate d = toQDate(date);
    year = d.year();
    month = d.month();
    day = d.day();
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &time)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    time = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime t;
    if (!TryEncodeTime(hour, minute, second, msec, t))
        throw EConvertError(QStringLiteral("Ungültige Uhrzeit: %1:%2:%3").arg(hour).arg(minute).arg(second));
    return t;
}

void DecodeTime(TDateTime time, int &hour, int &minute, int &second, int &msec)
{
    const QTime t = toQTime(time);
    hour = t.hour();
    minute = t.minute();
    second = t.second();
    msec = t.msec();
}

QDate toQDate(TDateTime value)
{
    return epoch().addDays(qint64(std::trunc(value)));
}

QTime toQTime(TDateTime value)
{
    double frac = std::fabs(value - std::trunc(value));
    qint64 ms = qint64(std::llround(frac * 86400000.0));
    if (ms >= 86400000)
        ms = 86400000 - 1;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime toQDateTime(TDateTime value)
{
    return QDateTime(toQDate(value), toQTime(value));
}

TDateTime fromQDate(const QDate &date)
{
    return TDateTime(epoch().daysTo(date));
}

TDateTime fromQTime(const QTime &time)
{
    return time.msecsSinceStartOfDay() / 86400000.0;
}

TDateTime fromQDateTime(const QDateTime &dateTime)
{
    const TDateTime d = fromQDate(dateTime.date());
    const TDateTime t = fromQTime(dateTime.time());
    return d < 0 ? d - t : d + t;
}

TDateTime Now()
{
    if (clockFunction())
        return clockFunction()();
    return fromQDateTime(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return std::trunc(Now());
}

TDateTime Time()
{
    const TDateTime now = Now();
    return std::fabs(now - std::trunc(now));
}

void setClock(std::function<TDateTime()> clock)
{
    clockFunction() = std::move(clock);
}

QString FormatDateTime(const QString &pattern, TDateTime value)
{
    static const char16_t *const shortDays[] = {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"};
    static const char16_t *const longDays[] = {u"Sonntag",    u"Montag",  u"Dienstag", u"Mittwoch",
                                               u"Donnerstag", u"Freitag", u"Samstag"};
    const QDate date = toQDate(value);
    const QTime time = toQTime(value);
    const FormatSettings &fs = formatSettings();
    QString out;
    const int n = pattern.size();
    bool lastWasHour = false;
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); };
    for (int i = 0; i < n;) {
        const QChar c = pattern[i];
        const char16_t lc = c.toLower().unicode();
        int run = 1;
        while (i + run < n && pattern[i + run].toLower() == c.toLower())
            ++run;
        if (c == u'"' || c == u'\'') {
            int j = i + 1;
            while (j < n && pattern[j] != c)
                out += pattern[j++];
            i = j + 1;
            continue;
        }
        switch (lc) {
        case u'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += two(date.day());
            else if (run == 3)
                out += QString::fromUtf16(shortDays[date.dayOfWeek() % 7]);
            else
                out += QString::fromUtf16(longDays[date.dayOfWeek() % 7]);
            lastWasHour = false;
            break;
        case u'm':
            if (lastWasHour) {
                out += run >= 2 ? two(time.minute()) : QString::number(time.minute());
                run = std::min(run, 2);
            } else {
                run = std::min(run, 2);
                out += run == 2 ? two(date.month()) : QString::number(date.month());
            }
            lastWasHour = false;
            break;
        case u'y':
            out += run <= 2 ? two(date.year() % 100) : QStringLiteral("%1").arg(date.year(), 4, 10, QChar(u'0'));
            lastWasHour = false;
            break;
        case u'h':
            run = std::min(run, 2);
            out += run == 2 ? two(time.hour()) : QString::number(time.hour());
            lastWasHour = true;
            break;
        case u'n':
            run = std::min(run, 2);
            out += run == 2 ? two(time.minute()) : QString::number(time.minute());
            lastWasHour = false;
            break;
        case u's':
            run = std::min(run, 2);
            out += run == 2 ? two(time.second()) : QString::number(time.second());
            lastWasHour = false;
            break;
        case u'z':
            run = run >= 3 ? 3 : 1;
            out += run == 3 ? QStringLiteral("%1").arg(time.msec(), 3, 10, QChar(u'0')) : QString::number(time.msec());
            break;
        case u'/':
            run = 1;
            out += fs.DateSeparator;
            break;
        case u':':
            run = 1;
            out += fs.TimeSeparator;
            break;
        default:
            out += QString(pattern.mid(i, run));
            break;
        }
        i += run;
    }
    return out;
}
