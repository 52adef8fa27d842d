// Not API: the range-filter and key-buffer rules that the decimal, date, time and integer-pair fields share.
#pragma once

#include "general/records/datenfeld.h"

#include <algorithm>
#include <cstring>

namespace records {

// The lower bound becomes v; the upper follows when the filter was inactive or lies below v. Active.
template <typename T> void setFilterLower(T &min, T &max, bool &active, const T &v)
{
    min = v;
    if (!active || max < v)
        max = v;
    active = true;
}

// The upper bound becomes v; the lower follows when the filter was inactive or lies above v. Active.
template <typename T> void setFilterUpper(T &min, T &max, bool &active, const T &v)
{
    max = v;
    if (!active || v < min)
        min = v;
    active = true;
}

// Below the range fvSmaller, above fvGreater, inside fvUniqueOk when the range is one value, else fvOk.
template <typename T> TFilterValidateResult rangeValidate(const T &value, const T &min, const T &max)
{
    if (value < min)
        return fvSmaller;
    if (max < value)
        return fvGreater;
    return min == max ? fvUniqueOk : fvOk;
}

// Key buffer modes 1 and 2 of a segment whose filter is inactive: the n bytes become 0x00 (lower bound)
// or 0xFF (upper bound). Returns whether the buffer was filled; otherwise the caller encodes a value.
inline bool fillOpenKeyBound(std::uint8_t mode, bool filterActive, std::uint8_t *buffer, int length)
{
    if ((mode != 1 && mode != 2) || filterActive)
        return false;
    std::memset(buffer, mode == 1 ? 0x00 : 0xFF, std::size_t(std::max(length, 0)));
    return true;
}

} // namespace records
