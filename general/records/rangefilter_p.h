// Not API: the range-filter and key-buffer rules that the field families share.
#pragma once

#include "general/records/datenfeld.h"
#include "general/records/datenfeld_p.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace records {

// Orders characters and texts by their Windows-1252 bytes, as the character and string fields compare.
struct ByteOrder
{
    bool operator()(QChar a, QChar b) const { return byteOf(a) < byteOf(b); }
    bool operator()(QStringView a, QStringView b) const { return compareBytes(a, b) < 0; }
};

// The lower bound becomes v; the upper follows when the filter was inactive or lies below v. Active.
template <typename T, typename Less = std::less<>>
void setFilterLower(T &min, T &max, bool &active, const T &v, Less less = {})
{
    min = v;
    if (!active || less(max, v))
        max = v;
    active = true;
}

// The upper bound becomes v; the lower follows when the filter was inactive or lies above v. Active.
template <typename T, typename Less = std::less<>>
void setFilterUpper(T &min, T &max, bool &active, const T &v, Less less = {})
{
    max = v;
    if (!active || less(v, min))
        min = v;
    active = true;
}

// SetFilterStringMin and SetFilterStringMax of a range filter: the value that `read` takes from the text
// goes to `setBound` (the field's SetFilterMin or SetFilterMax); text that `read` refuses clears the filter.
template <typename Field, typename T>
void setFilterBoundText(Field &field, const QString &text, void (Field::*setBound)(T),
                        bool (*read)(const QString &, T &))
{
    T v{};
    if (read(text, v))
        (field.*setBound)(v);
    else
        field.FilterClear();
}

// Below the range fvSmaller, above fvGreater, inside fvUniqueOk when the bounds are equal, else fvOk.
template <typename T, typename Less = std::less<>>
TFilterValidateResult rangeValidate(const T &value, const T &min, const T &max, Less less = {})
{
    if (less(value, min))
        return fvSmaller;
    if (less(max, value))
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

// The value a key segment encodes: the filter's lower bound in mode 1, its upper bound in mode 2, else
// the key value.
template <typename T> const T &keyBound(std::uint8_t mode, const T &min, const T &max, const T &key)
{
    return mode == 1 ? min : (mode == 2 ? max : key);
}

} // namespace records
