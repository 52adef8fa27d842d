// The fields of the storage-code target, one per family, shared with the writer of its seeds.
#pragma once

#include "general/records/datenfeld.h"

class TDataMenge;

namespace fuzzing {

constexpr int FieldFamilies = 8;

// The field of family `family` (0 integer, 1 64-bit integer, 2 decimal, 3 date, 4 time, 5 number pair,
// 6 character, 7 text) with storage code `code`, the parameters `a` and `b` and the buffer length `length`.
TDatenFeld *makeField(TDataMenge *set, int family, std::uint8_t code, std::uint8_t a, std::uint8_t b, int length);

} // namespace fuzzing
