// Glyph control: image count and size from the bitmap, the up, down and disabled images in pixels, and the
// sharing of glyph lists through the program-wide cache.
#include "general/screens/buttons/btnglyph.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

const QColor Fuchsia(255, 0, 255);

QImage filled(int width, int height, const QColor &color = Fuchsia)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Colours compared as 8-bit RGB (palette colours carry more precision).
QRgb shown(TBtnGlyph &glyph, int x, int y)
{
    return glyph.grab().toImage().pixel(x, y) & 0xFFFFFF;
}

QRgb sys(TColor color)
{
    return look::toQColor(color).rgb() & 0xFFFFFF;
}

QRgb rgb(Qt::GlobalColor color)
{
    return QColor(color).rgb() & 0xFFFFFF;
}

} // namespace

TEST(TBtnGlyph, BitmapSetsImageCountAndSize)
{
    struct Row
    {
        const char *name;
        QSize bitmap; // empty: no bitmap
        int presetCount;
        int count;
        QSize control;
    };
    const Row rows[] = {
        {"four images", {100, 25}, 1, 4, {25, 25}},
        {"quotient above four is one image", {125, 25}, 1, 1, {125, 25}},
        {"no whole multiple keeps the count", {30, 20}, 2, 2, {15, 20}},
        {"no whole multiple, one image", {30, 20}, 1, 1, {30, 20}},
        {"two images", {32, 16}, 1, 2, {16, 16}},
        {"empty bitmap", {}, 3, 1, {25, 25}},
        {"width 0", {0, 25}, 2, 1, {25, 25}},
        {"height 0", {50, 0}, 2, 1, {25, 25}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TBtnGlyph glyph;
        glyph.setNumGlyphs(row.presetCount);
        int changes = 0;
        glyph.OnChange = [&](QObject *) { ++changes; };
        glyph.setBitmap(row.bitmap.isEmpty() ? QImage() : filled(row.bitmap.width(), row.bitmap.height()));
        EXPECT_EQ(glyph.NumGlyphs(), row.count);
        EXPECT_EQ(glyph.size(), row.control);
        EXPECT_EQ(changes, 1);
    }
}

TEST(TBtnGlyph, CountsThatLeaveNoImageDrawNothing)
{
    // A count of 0 or below, or more images than pixels, must not divide by zero: no image is made.
    for (int count : {0, -2, 40}) {
        SCOPED_TRACE(count);
        TBtnGlyph glyph;
        glyph.setBitmap(filled(32, 16, Qt::red));
        glyph.setMaskColor(clLime);
        glyph.setNumGlyphs(count);
        EXPECT_EQ(glyph.NumGlyphs(), count);
        for (TGlyphState state : {gsUp, gsDisabled, gsDown, gsClicked})
            EXPECT_EQ(glyph.GetStateImage(state), -1);
        glyph.resize(16, 16);
        EXPECT_NE(shown(glyph, 4, 4), rgb(Qt::red)); // nothing painted
    }
    TBtnGlyph empty;
    EXPECT_EQ(empty.GetStateImage(gsUp), -1);
    EXPECT_EQ(empty.GlyphList(), nullptr);
}

TEST(TBtnGlyph, UpImageShowsMaskColourWhereTransparent)
{
    QImage strip = filled(32, 16);
    QPainter(&strip).fillRect(4, 4, 4, 4, Qt::red);   // first image
    QPainter(&strip).fillRect(20, 4, 4, 4, Qt::blue); // second image
    TBtnGlyph glyph;
    glyph.setBitmap(strip);
    glyph.setMaskColor(clLime);
    ASSERT_EQ(glyph.NumGlyphs(), 2);
    EXPECT_EQ(shown(glyph, 5, 5), rgb(Qt::red));
    EXPECT_EQ(shown(glyph, 0, 15), rgb(Qt::green)); // transparent -> MaskColor (lime)
    EXPECT_EQ(shown(glyph, 12, 2), rgb(Qt::green));

    // With fewer than three images the down state shows the first one.
    glyph.setState(gsDown);
    EXPECT_EQ(shown(glyph, 5, 5), rgb(Qt::red));
    EXPECT_EQ(glyph.GetStateImage(gsDown), glyph.GetStateImage(gsUp));
}

TEST(TBtnGlyph, DisabledImageOfTwoIsTheSecondRecoloured)
{
    QImage strip = filled(32, 16);
    QPainter painter(&strip);
    painter.fillRect(4, 4, 4, 4, Qt::red);
    painter.fillRect(16, 0, 4, 4, Qt::white);
    painter.fillRect(20, 0, 4, 4, QColor(0x80, 0x80, 0x80));
    painter.fillRect(24, 0, 4, 4, Qt::blue);
    painter.end();
    TBtnGlyph glyph;
    glyph.setBitmap(strip);
    glyph.setMaskColor(clLime);
    glyph.setEnabled(false);
    ASSERT_EQ(glyph.State(), gsDisabled);
    EXPECT_EQ(shown(glyph, 1, 1), sys(clBtnHighlight)); // white
    EXPECT_EQ(shown(glyph, 5, 1), sys(clBtnShadow));    // grey
    EXPECT_EQ(shown(glyph, 9, 1), rgb(Qt::blue));       // other colours stay
    EXPECT_EQ(shown(glyph, 5, 10), sys(clBtnFace));     // transparent -> face, not MaskColor
}

TEST(TBtnGlyph, DisabledImageOfOneIsEmbossed)
{
    QImage bitmap = filled(16, 16);
    bitmap.setPixelColor(5, 5, Qt::black);
    bitmap.setPixelColor(10, 10, Qt::red); // not black: no ink
    TBtnGlyph glyph;
    glyph.setBitmap(bitmap);
    glyph.setMaskColor(clLime);
    glyph.setState(gsDisabled);
    EXPECT_EQ(shown(glyph, 5, 5), sys(clBtnShadow));
    EXPECT_EQ(shown(glyph, 6, 6), sys(clBtnHighlight));
    EXPECT_EQ(shown(glyph, 10, 10), sys(clBtnFace));
    EXPECT_EQ(shown(glyph, 0, 0), sys(clBtnFace));
}

TEST(TBtnGlyph, EnablingShowsUpEvenAfterDown)
{
    TBtnGlyph glyph;
    glyph.setEnabled(false);
    EXPECT_EQ(glyph.State(), gsDisabled);
    glyph.setEnabled(true);
    EXPECT_EQ(glyph.State(), gsUp);
    glyph.setState(gsDown);
    glyph.setEnabled(false);
    glyph.setEnabled(true);
    EXPECT_EQ(glyph.State(), gsUp);
}

TEST(TGlyphCache, GlyphsOfOneSizeShareAListAndSlotsAreReused)
{
    {
        auto a = std::make_unique<TBtnGlyph>();
        auto b = std::make_unique<TBtnGlyph>();
        TBtnGlyph other;
        ASSERT_NE(TGlyphCache::Shared(), nullptr);
        a->setBitmap(filled(16, 16, Qt::red));
        b->setBitmap(filled(16, 16, Qt::blue));
        other.setBitmap(filled(20, 10));
        EXPECT_EQ(a->GetStateImage(gsUp), 0);
        EXPECT_EQ(b->GetStateImage(gsUp), 1);
        other.GetStateImage(gsUp);
        EXPECT_EQ(a->GlyphList(), b->GlyphList());
        EXPECT_NE(a->GlyphList(), other.GlyphList());
        EXPECT_EQ(TGlyphCache::Shared()->ListCount(), 2);
        TGlyphList *list = a->GlyphList();
        EXPECT_EQ(list->UsedCount(), 2);

        // A released slot is handed out again.
        a->setMaskColor(clRed); // throws the images away
        EXPECT_EQ(list->UsedCount(), 1);
        EXPECT_EQ(a->GetStateImage(gsUp), 0);
        EXPECT_EQ(list->SlotCount(), 2);

        // Both release their images: the list is freed.
        a->setBitmap(QImage());
        b->setBitmap(QImage());
        EXPECT_EQ(TGlyphCache::Shared()->ListCount(), 1);
        a.reset();
        b.reset();
        EXPECT_NE(TGlyphCache::Shared(), nullptr); // `other` still holds a list
    }
    EXPECT_EQ(TGlyphCache::Shared(), nullptr);
}

TEST(TGlyphList, ReleasingAFreeSlotChangesNothing)
{
    TGlyphList list(8, 8);
    EXPECT_EQ(list.AddMaskedImage(filled(8, 8), clFuchsia), 0);
    list.ReleaseSlot(0);
    list.ReleaseSlot(0);
    list.ReleaseSlot(7);
    EXPECT_EQ(list.UsedCount(), 0);
    EXPECT_EQ(list.AllocateSlot(), 0);
    EXPECT_EQ(list.Image(0).pixel(3, 3), 0u); // fuchsia was masked out
}
