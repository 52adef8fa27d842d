// The imaging library: a picture captured into a caller-owned record prints scaled into a box, and no bad
// argument crashes an entry.
#include "platform/imaging/ltkrn.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cstring>

namespace {

// 4 x 2 pixels: red on the left half, blue on the right.
QImage twoColours()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 2; ++y) {
        image.setPixel(2, y, qRgb(0, 0, 255));
        image.setPixel(3, y, qRgb(0, 0, 255));
    }
    return image;
}

} // namespace

TEST(ImagingLibrary, CapturedRectanglePrintsScaledIntoTheBox)
{
    const QImage source = twoColours();
    LtkBitmap record;
    ASSERT_EQ(L_InitBitmap(&record, 0, 0, 0), LtkOk);
    const LtkRect rightHalf{2, 0, 4, 2};
    ASSERT_EQ(L_ScreenCaptureBitmap(&source, &record, &rightHalf), LtkOk);

    QImage target(40, 40, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    EXPECT_EQ(L_PrintBitmapExt(&painter, &record, 10, 20, 20, 10, 0), LtkOk);
    painter.end();
    EXPECT_EQ(L_FreeBitmap(&record), LtkOk);

    EXPECT_EQ(target.pixel(20, 25), qRgb(0, 0, 255)) << "only the captured half, stretched into the box";
    EXPECT_EQ(target.pixel(10, 20), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(29, 29), qRgb(0, 0, 255));
    EXPECT_EQ(target.pixel(9, 25), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(30, 25), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(20, 30), qRgb(255, 255, 255));
}

TEST(ImagingLibrary, BadArgumentsFailWithoutHarm)
{
    const QImage source = twoColours();
    const QImage empty;
    const LtkRect whole{0, 0, 4, 2};
    QImage canvas(8, 8, QImage::Format_RGB32);
    QPainter idle; // never begun

    LtkBitmap garbage;
    std::memset(&garbage, 0x5A, sizeof garbage);
    EXPECT_EQ(L_InitBitmap(nullptr, 0, 0, 0), LtkBadArgument);
    EXPECT_EQ(L_InitBitmap(&garbage, 4, 2, 24), LtkBadArgument) << "only empty records are made";
    EXPECT_EQ(L_ScreenCaptureBitmap(&source, &garbage, &whole), LtkBadRecord) << "never initialised";
    EXPECT_EQ(L_FreeBitmap(&garbage), LtkBadRecord);
    EXPECT_EQ(L_FreeBitmap(nullptr), LtkBadArgument);

    LtkBitmap record;
    ASSERT_EQ(L_InitBitmap(&record, 0, 0, 0), LtkOk);
    QPainter painter(&canvas);
    EXPECT_EQ(L_PrintBitmapExt(&painter, &record, 0, 0, 8, 8, 0), LtkNoPicture) << "nothing captured yet";
    struct CaptureCase
    {
        const char *name;
        const void *source;
        LtkRect rect;
        int expected;
    };
    const CaptureCase captures[] = {
        {"NullSource", nullptr, whole, LtkBadArgument},
        {"EmptySource", &empty, whole, LtkNoPicture},
        {"EmptyRectangle", &source, {1, 1, 1, 2}, LtkNoPicture},
        {"BeyondTheRight", &source, {0, 0, 5, 2}, LtkNoPicture},
        {"NegativeLeft", &source, {-1, 0, 2, 2}, LtkNoPicture},
        {"TurnedRound", &source, {3, 0, 1, 2}, LtkNoPicture},
    };
    for (const CaptureCase &c : captures) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(L_ScreenCaptureBitmap(c.source, &record, &c.rect), c.expected);
    }
    EXPECT_EQ(L_ScreenCaptureBitmap(&source, &record, nullptr), LtkBadArgument);

    ASSERT_EQ(L_ScreenCaptureBitmap(&source, &record, &whole), LtkOk);
    EXPECT_EQ(L_PrintBitmapExt(nullptr, &record, 0, 0, 8, 8, 0), LtkBadArgument);
    EXPECT_EQ(L_PrintBitmapExt(&idle, &record, 0, 0, 8, 8, 0), LtkIdlePainter);
    EXPECT_EQ(L_PrintBitmapExt(&painter, &record, 0, 0, 0, 8, 0), LtkBadArgument) << "empty box";
    EXPECT_EQ(L_PrintBitmapExt(&painter, nullptr, 0, 0, 8, 8, 0), LtkBadRecord);

    EXPECT_EQ(L_FreeBitmap(&record), LtkOk);
    EXPECT_EQ(L_FreeBitmap(&record), LtkBadRecord) << "freed twice";
    EXPECT_EQ(L_PrintBitmapExt(&painter, &record, 0, 0, 8, 8, 0), LtkBadRecord) << "used after freeing";
    EXPECT_EQ(L_ScreenCaptureBitmap(&source, &record, &whole), LtkBadRecord);
}
