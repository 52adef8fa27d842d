// TQORFeldTyp: the display kind of a field, one byte. The record model gives every typed field one, and the
// input fields show and edit their text by it.
#pragma once

#include <cstdint>

enum TQORFeldTyp : std::uint8_t {
    QOR_Uppercase = 0, // text, entered in upper case
    QOR_Character = 1, // text
    QOR_Ziffern = 2,   // text of digits
    QOR_Datum = 3,     // date
    QOR_Zeit = 4,      // time
    QOR_Float = 5,     // decimal number
    QOR_Integer = 6,   // integer
    QOR_Int64 = 7,     // 64-bit integer
};
