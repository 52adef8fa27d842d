// TDateTime, the date and time value of the system: a double of days since 1899-12-30, the fraction being
// the time of day. This is the one place where it meets QDate and QTime. The current time comes from a
// replaceable clock so that tests see fixed time stamps and a fixed "today".
#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

using TDateTime = double;

// Raises EConvertError for a date or time that does not exist.
TDateTime EncodeDate(int year, int month, int day);
bool TryEncodeDate(int year, int month, int day, TDateTime &date);
void DecodeDate(TDateTime date, int &year, int &month, int &day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &time);
void DecodeTime(TDateTime time, int &hour, int &minute, int &second, int &msec);

// Conversions to and from Qt. A negative value keeps its date in the integer part and its time of day in
// the absolute fraction, as the platform counts it.
QDate toQDate(TDateTime value);
QTime toQTime(TDateTime value);
QDateTime toQDateTime(TDateTime value);
TDateTime fromQDate(const QDate &date);
TDateTime fromQTime(const QTime &time);
TDateTime fromQDateTime(const QDateTime &dateTime);

// The clock: local date and time now, today without time, the time of day.
TDateTime Now();
TDateTime Date();
TDateTime Time();
// Replaces the clock (tests); an empty function restores the system clock.
void setClock(std::function<TDateTime()> clock);

// Date and time text by pattern: d dd ddd dddd, m mm (month; minutes after h), yy yyyy (yyy and longer give
// four digits), h hh, n nn, s ss, z zzz, "/" the date separator, ":" the time separator, text in quotes kept.
QString FormatDateTime(const QString &pattern, TDateTime value);
