// TAlignment: the horizontal alignment of a text or a glyph in its place (progress dialog lines, button
// captions and glyphs).
#pragma once

#include <cstdint>

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
