#include "general/filesystem/filedate.h"

#include <QTimeZone>

#include <cmath>

// Archives carry date-times as raw bytes: only numbers of days that a date can hold are converted.
static bool namesADay(TDateTime time)
{
    return std::isfinite(time) && std::fabs(time) <= 3.0e6;
}

std::optional<quint32> dateTimeToFileDate(TDateTime time)
{
    if (!namesADay(time))
        return std::nullopt;
    const QDateTime dt = toQDateTime(time);
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (!d.isValid() || d.year() < 1980 || d.year() > 2107)
        return std::nullopt;
    const quint32 date = quint32((d.year() - 1980) << 9 | d.month() << 5 | d.day());
    const quint32 clock = quint32(t.hour() << 11 | t.minute() << 5 | t.second() / 2);
    return date << 16 | clock;
}

std::optional<qint64> msecsSinceEpoch(TDateTime time)
{
    if (!namesADay(time))
        return std::nullopt;
    // The zone's own rules rather than the C library's local time: they need neither its lock nor a look at
    // the system's settings per call, so files are stamped on any thread.
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    const QDateTime local(toQDate(time), toQTime(time), zone);
    if (!local.isValid())
        return std::nullopt;
    return local.toMSecsSinceEpoch();
}

std::optional<TDateTime> fileDateToDateTime(quint32 packed)
{
    const quint32 date = packed >> 16;
    const quint32 clock = packed & 0xFFFF;
    const QDate d(int(date >> 9) + 1980, int(date >> 5 & 0x0F), int(date & 0x1F));
    const int hour = int(clock >> 11), minute = int(clock >> 5 & 0x3F), second = int(clock & 0x1F) * 2;
    if (!d.isValid() || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The fields as they stand: a date-time of the local clock, with no look at the time zone (that costs a
    // call into the C library per file).
    return fromQDate(d) + fromQTime(QTime(hour, minute, second));
}
