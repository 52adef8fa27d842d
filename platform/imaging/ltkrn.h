// The imaging library the page printer loads at run time (libltkrn80n.so, "LTKRN80N.DLL" to the program): four
// C entries that copy a picture into a caller-owned bitmap record and print that record on a device.
//
//   L_InitBitmap          (record, width, height, bitsPerPixel)   an empty record; only 0, 0, 0 is accepted
//   L_ScreenCaptureBitmap (source, record, rectangle)             copies the rectangle of a picture
//   L_PrintBitmapExt      (target, record, x, y, width, height, flags)  draws the record scaled into the box
//   L_FreeBitmap          (record)                                releases what the record holds
//
// Devices are opaque pointers: the capture source is a `const QImage *`, the print target a `QPainter *` that
// is active. Every entry returns LtkOk or a negative error and never throws or crashes on bad arguments (null
// pointers, a record that was never initialised or was already freed, an empty or outside rectangle, an idle
// painter). A record that was captured into must be freed, also when printing failed.
#pragma once

#include <cstdint>

extern "C" {

// Results.
enum {
    LtkOk = 1,
    LtkBadArgument = -1, // null pointer, negative or unsupported size, empty box
    LtkBadRecord = -2,   // not initialised, of another size, or already freed
    LtkNoPicture = -3,   // the source is empty, the rectangle lies outside it, or the record holds nothing
    LtkIdlePainter = -4, // the print target is not painting
    LtkNoMemory = -5,
};

// The caller owns the record (stack or heap); its layout is private to the library. It has room for 104
// bytes so callers may keep it in a fixed buffer.
struct LtkBitmap
{
    std::uint32_t structSize; // sizeof(LtkBitmap), written by L_InitBitmap
    std::uint32_t magic;      // non-zero while the record is initialised
    std::int32_t width;
    std::int32_t height;
    std::int32_t bytesPerLine;
    std::int32_t reserved0;
    unsigned char *pixels; // 32-bit ARGB rows, owned by the record
    unsigned char reserved[64];
};
static_assert(sizeof(LtkBitmap) <= 104, "the record must fit 104 bytes");

struct LtkRect
{
    std::int32_t left, top, right, bottom; // right and bottom exclusive
};

using L_InitBitmapProc = int (*)(LtkBitmap *bitmap, int width, int height, int bitsPerPixel);
using L_FreeBitmapProc = int (*)(LtkBitmap *bitmap);
using L_ScreenCaptureBitmapProc = int (*)(const void *source, LtkBitmap *bitmap, const LtkRect *rect);
using L_PrintBitmapExtProc = int (*)(void *target, LtkBitmap *bitmap, int x, int y, int width, int height,
                                     unsigned flags);

int L_InitBitmap(LtkBitmap *bitmap, int width, int height, int bitsPerPixel);
int L_FreeBitmap(LtkBitmap *bitmap);
int L_ScreenCaptureBitmap(const void *source, LtkBitmap *bitmap, const LtkRect *rect);
int L_PrintBitmapExt(void *target, LtkBitmap *bitmap, int x, int y, int width, int height, unsigned flags);
}
