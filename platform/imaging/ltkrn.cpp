// The imaging library over Qt: a record holds a private copy of the captured pixels; printing draws them
// scaled with QPainter. No exception leaves an entry.
#include "platform/imaging/ltkrn.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <cstring>

#define LTK_EXPORT __attribute__((visibility("default")))

namespace {
constexpr std::uint32_t RecordMagic = 0x4C544B31; // "LTK1"
} // namespace

static bool isInitialised(const LtkBitmap *bitmap)
{
    return bitmap && bitmap->structSize == sizeof(LtkBitmap) && bitmap->magic == RecordMagic;
}

static void releasePixels(LtkBitmap *bitmap)
{
    std::free(bitmap->pixels);
    bitmap->pixels = nullptr;
    bitmap->width = bitmap->height = bitmap->bytesPerLine = 0;
}

extern "C" LTK_EXPORT int L_InitBitmap(LtkBitmap *bitmap, int width, int height, int bitsPerPixel)
{
    if (!bitmap)
        return LtkBadArgument;
    // Only the empty record is made here; its pixels come from a capture.
    if (width != 0 || height != 0 || bitsPerPixel != 0)
        return LtkBadArgument;
    std::memset(bitmap, 0, sizeof(LtkBitmap));
    bitmap->structSize = sizeof(LtkBitmap);
    bitmap->magic = RecordMagic;
    return LtkOk;
}

extern "C" LTK_EXPORT int L_FreeBitmap(LtkBitmap *bitmap)
{
    if (!bitmap)
        return LtkBadArgument;
    if (!isInitialised(bitmap))
        return LtkBadRecord;
    releasePixels(bitmap);
    bitmap->magic = 0;
    return LtkOk;
}

extern "C" LTK_EXPORT int L_ScreenCaptureBitmap(const void *source, LtkBitmap *bitmap, const LtkRect *rect)
{
    if (!source || !rect)
        return LtkBadArgument;
    if (!isInitialised(bitmap))
        return LtkBadRecord;
    try {
        const QImage &picture = *static_cast<const QImage *>(source);
        if (picture.isNull() || rect->left < 0 || rect->top < 0 || rect->left >= rect->right ||
            rect->top >= rect->bottom || rect->right > picture.width() || rect->bottom > picture.height())
            return LtkNoPicture;
        const QRect area(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
        const QImage copy = picture.copy(area).convertToFormat(QImage::Format_ARGB32);
        if (copy.isNull())
            return LtkNoMemory;
        const auto size = std::size_t(copy.sizeInBytes());
        auto *pixels = static_cast<unsigned char *>(std::malloc(size));
        if (!pixels)
            return LtkNoMemory;
        std::memcpy(pixels, copy.constBits(), size);
        releasePixels(bitmap);
        bitmap->pixels = pixels;
        bitmap->width = copy.width();
        bitmap->height = copy.height();
        bitmap->bytesPerLine = int(copy.bytesPerLine());
        return LtkOk;
    } catch (...) {
        return LtkNoMemory;
    }
}

extern "C" LTK_EXPORT int L_PrintBitmapExt(void *target, LtkBitmap *bitmap, int x, int y, int width, int height,
                                           unsigned flags)
{
    if (!target || width <= 0 || height <= 0 || flags != 0)
        return LtkBadArgument;
    if (!isInitialised(bitmap))
        return LtkBadRecord;
    if (!bitmap->pixels)
        return LtkNoPicture;
    auto *painter = static_cast<QPainter *>(target);
    if (!painter->isActive())
        return LtkIdlePainter;
    try {
        const QImage picture(bitmap->pixels, bitmap->width, bitmap->height, bitmap->bytesPerLine,
                             QImage::Format_ARGB32);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(QRect(x, y, width, height), picture);
        painter->restore();
        return LtkOk;
    } catch (...) {
        return LtkNoMemory;
    }
}
