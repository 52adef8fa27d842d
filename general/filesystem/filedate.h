// Date-time values of files: the packed date and time of directory entries and archives (DOS form: date in
// the high word, time in the low word, local time, two-second steps, years 1980 to 2107) and the date-time
// number (days since 1899-12-30, the fraction being the time of day).
#pragma once

#include "general/filesystem/virtualfilesystem.h"

#include <optional>

// The packed form of `time`, or nothing when its year lies outside 1980..2107. Seconds are rounded down to
// an even number.
std::optional<quint32> dateTimeToFileDate(TDateTime time);
// The date-time of a packed value; nothing when the packed fields do not form a valid date and time.
std::optional<TDateTime> fileDateToDateTime(quint32 packed);
// The milliseconds since 1970-01-01 UTC of the local date-time `time`; nothing when it names no date. Safe on
// any thread.
std::optional<qint64> msecsSinceEpoch(TDateTime time);
