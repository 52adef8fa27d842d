// What the framework grid draws, pixel by pixel, on the shown 5 x 5 grid: column 1 spans x 65..128, row 1
// y 25..48 with the default sizes. Text is found by its ink: the pixels of a cell that differ from the cell's
// background.
#include "general/foundation/looksettings.h"
#include "general/screens/focusbevel.h"
#include "general/screens/inputs/qormaskedit.h"
#include "tests/general/screens/layoutcheck.h"
#include "tests/general/screens/qorgrid_test_support.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>

#include <cmath>

namespace {

QRgb rgb(TColor color)
{
    return look::toQColor(color).rgb() & 0xFFFFFF;
}

QRgb inverted(TColor color)
{
    return ~rgb(color) & 0xFFFFFF;
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// The box of the pixels inside `area` that are (nearly) `colour`; empty when there are none.
QRect pixelsOf(const QImage &image, const QRect &area, QRgb colour, int tolerance = 0)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (distance(image.pixel(x, y) & 0xFFFFFF, colour) <= tolerance)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The box of the ink inside `area`: every pixel that is not the background.
QRect inkOf(const QImage &image, const QRect &area, QRgb background)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != background)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The ink pixel that differs most from the background: the colour the text is drawn in.
QRgb strongestInk(const QImage &image, const QRect &area, QRgb background)
{
    QRgb strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
            if (distance(pixel, background) > distance(strongest, background))
                strongest = pixel;
        }
    }
    return strongest;
}

QImage grabCells(const QORGridForm &f)
{
    return f.viewport()->grab().toImage();
}

} // namespace

TEST(TQORCustomGrid, DrawsACellWithoutStylesInTheDefaultStyle)
{
    QORGridForm f(3, 3); // room right of and below the cells
    f.grid->DefaultStyle().Color().setColor(clAqua);
    f.grid->DefaultStyle().Font().setColor(clRed);
    f.grid->setColor(clSilver); // the grid's own colour no longer matches the default style's
    f.grid->setCells(2, 2, QStringLiteral("HHH"));
    f.grid->setCells(0, 2, QStringLiteral("HHH"));
    f.show();
    const QImage image = grabCells(f);
    const QRect cell = f.grid->CellRect(2, 2);
    EXPECT_EQ(image.pixel(cell.right() - 1, cell.bottom() - 1) & 0xFFFFFF, rgb(clAqua)) << "filled in its colour";
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2) & 0xFFFFFF, rgb(clSilver))
        << "beyond the cells: the grid's colour";
    const QRect ink = inkOf(image, cell, rgb(clAqua));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(distance(strongestInk(image, cell, rgb(clAqua)), rgb(clRed)), 40) << "in its font colour";
    EXPECT_GE(ink.left(), cell.left() + 2) << "two pixels in from the left";
    EXPECT_LT(ink.right(), cell.center().x()) << "left aligned";

    // A fixed cell keeps the fixed colour and takes the style's font.
    const QRect fixed = f.grid->CellRect(0, 2);
    EXPECT_EQ(image.pixel(fixed.center().x(), fixed.bottom() - 2) & 0xFFFFFF, rgb(clBtnFace));
    EXPECT_LT(distance(strongestInk(image, fixed.adjusted(1, 1, -1, -1), rgb(clBtnFace)), rgb(clRed)), 40);
}

TEST(TQORCustomGrid, LayoutMovesTheTextDownByWhatIsLeftBelowIt)
{
    QORGridForm f;
    f.grid->DefaultStyle().Color().setColor(clWhite);
    f.grid->setDefaultRowHeight(60);
    f.grid->resize(320, 250);
    const TTextLayout layouts[] = {tlTop, tlCenter, tlBottom};
    for (int row = 1; row <= 3; ++row) {
        TRowGridStyle style;
        style.setLayout(layouts[row - 1]);
        f.grid->setRowStyles(row, &style);
        f.grid->setCells(2, row, QStringLiteral("X"));
    }
    f.show();
    const QImage image = grabCells(f);
    auto inkTop = [&](int row) {
        const QRect cell = f.grid->CellRect(2, row);
        return inkOf(image, cell, rgb(clWhite)).top() - cell.top();
    };
    // Measured, the text takes one line from 2 pixels below the cell's top; what is left below it is the
    // distance to the bottom (half of it, rounded down, for the centre).
    const QFontMetrics metrics(f.grid->DefaultStyle().InternalFont().toQFont());
    const int line =
        metrics.boundingRect(QRect(0, 0, 60, 56), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("X")).height();
    const int left = 60 - (2 + line);
    EXPECT_EQ(inkTop(2) - inkTop(1), left / 2) << "centre";
    EXPECT_EQ(inkTop(3) - inkTop(1), left) << "bottom";
}

TEST(TQORCustomGrid, DisabledTextInHighlightAndShadow)
{
    // The highlight lies one pixel towards the trailing side (right, or left in a right-to-left grid) and down.
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction == Qt::LeftToRight ? "left to right" : "right to left");
        QORGridForm f;
        f.grid->DefaultStyle().Color().setColor(clNavy);
        f.grid->setCells(2, 2, QStringLiteral("HHH"));
        f.form->setLayoutDirection(direction);
        f.show();
        f.grid->setEnabled(false);
        const QImage image = grabCells(f);
        const QRect cell = f.grid->CellRect(2, 2);
        const QRect shadow = pixelsOf(image, cell, rgb(clBtnShadow), 30);
        const QRect highlight = pixelsOf(image, cell, rgb(clBtnHighlight), 30);
        ASSERT_FALSE(shadow.isEmpty());
        ASSERT_FALSE(highlight.isEmpty());
        if (direction == Qt::LeftToRight)
            EXPECT_EQ(highlight.bottomRight(), shadow.bottomRight() + QPoint(1, 1));
        else
            EXPECT_EQ(highlight.bottomLeft(), shadow.bottomLeft() + QPoint(-1, 1));
        EXPECT_TRUE(pixelsOf(image, cell, rgb(clWindowText), 30).isEmpty()) << "not in the font colour";
    }
}

TEST(TQORCustomGrid, TheCurrentCellShowsOneFocusRectangle)
{
    struct Row
    {
        const char *name;
        TGridOptions options;
        bool cellFramed;
    };
    const Row rows[] = {
        {"plain grid", DefaultGridOptions, true},
        {"editing, editor always shown (none is open)", DefaultGridOptions | goEditing | goAlwaysShowEditor, true},
        {"row selection: the row is highlighted and framed, not the cell", DefaultGridOptions | goRowSelect, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QORGridForm f;
        f.grid->DefaultStyle().Color().setColor(clWhite);
        f.grid->setOptions(row.options);
        f.show();
        const QImage image = grabCells(f);
        const TColor background = (row.options & goRowSelect) ? clHighlight : clWhite;
        // Column 1 of row 1: x 65..128, y 25..48. The dots fall where x + y is even.
        EXPECT_EQ(image.pixel(65, 25) & 0xFFFFFF, inverted(background)) << "a dot of the left edge";
        EXPECT_EQ(image.pixel(66, 25) & 0xFFFFFF, rgb(background)) << "between the dots";
        EXPECT_EQ(image.pixel(65, 27) & 0xFFFFFF, inverted(background)) << "the left edge goes on";
        EXPECT_EQ(image.pixel(128, 30) & 0xFFFFFF, row.cellFramed ? inverted(background) : rgb(background))
            << "the cell's right edge";
    }
}

TEST(TQORCustomGrid, TheFocusedGridIsFramed)
{
    QORGridForm f;
    auto *other = new TQORMaskEdit(f.form.get());
    other->move(10, 200);
    f.show();
    TQORFocusBevel *frame = f.grid->FocusFrame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->color(), GetQorColor(sctFocusHighlight));
    EXPECT_EQ(frame->geometry(), f.grid->geometry().adjusted(-3, -3, 3, 3));
    f.grid->resize(200, 100);
    EXPECT_EQ(frame->geometry(), f.grid->geometry().adjusted(-3, -3, 3, 3)) << "follows the grid";

    f.form->setActiveControl(other);
    EXPECT_EQ(f.grid->FocusFrame(), nullptr) << "freed on leaving";
    f.grid->setShowFocusFrame(false);
    f.form->setActiveControl(f.grid);
    EXPECT_EQ(f.grid->FocusFrame(), nullptr);
}

TEST(TQORCustomGrid, Screenshot)
{
    EditGridForm f(8, 12);
    TQORGrid &grid = *f.grid;
    grid.resize(420, 240);
    grid.setColWidths(1, 90);
    grid.setRowHeights(2, 56); // three lines of the wrapped cell
    for (int c = 1; c < 8; ++c)
        grid.setCells(c, 0, QStringLiteral("Spalte %1").arg(c));
    for (int r = 1; r < 12; ++r) {
        grid.setCells(0, r, QString::number(r));
        for (int c = 1; c < 8; ++c)
            grid.setCells(c, r, QStringLiteral("%1-%2").arg(QChar(u'A' + c - 1)).arg(r));
    }
    grid.setCells(1, 2, QStringLiteral("Ein längerer Text, der umbricht"));
    TGridStyle wrap;
    wrap.setWordWrap(true);
    wrap.setLayout(tlCenter);
    wrap.Color().setColor(clYellow);
    grid.setCellStyles(1, 2, &wrap);
    TColGridStyle right;
    right.setAlignment(taRightJustify);
    right.Font().setColor(clBlue);
    grid.setColStyles(2, &right);
    TColGridStyle hidden;
    hidden.setVisible(false);
    grid.setColStyles(4, &hidden);
    grid.setColWidths(4, -grid.GridLineWidth());
    f.form->resize(grid.x() + grid.width() + 10, grid.y() + grid.height() + 10); // the grid whole on its form
    f.show();
    grid.setSelection({2, 3, 3, 4});
    EXPECT_EQ(layoutcheck::problems(f.form.get()), "");
    const QString dir = testenv::artifactDir();
    ASSERT_TRUE(grid.grab().toImage().save(QDir(dir).filePath(QStringLiteral("qorgrid.png"))));

    grid.setCol(3);
    grid.setRow(5);
    QTest::keyClick(f.grid, Qt::Key_F2);
    ASSERT_TRUE(f.editing(3, 5));
    QTest::keyClicks(f.editor, QStringLiteral("neu"));
    EXPECT_EQ(layoutcheck::report(layoutcheck::overlaps(f.form.get())), "");
    ASSERT_TRUE(f.form->grab().toImage().save(QDir(dir).filePath(QStringLiteral("qorgrid_editing.png"))));
}

TEST(TQORCustomGrid, RightToLeftGridIsDrawnMirrored)
{
    // Four columns on a wider grid: column 0 (fixed) at the right edge, the room after the last column at the
    // left. Column 1 is left justified, column 2 right justified, column 3 centred.
    QORGridForm f(4, 8);
    f.grid->resize(320, 150);
    f.grid->DefaultStyle().Color().setColor(clWhite);
    f.grid->setColor(clSilver);
    const QStringList captions = {QStringLiteral("Nr"), QStringLiteral("Links"), QStringLiteral("Rechts"),
                                  QStringLiteral("Mitte")};
    for (int c = 0; c < 4; ++c)
        f.grid->setCells(c, 0, captions[c]);
    for (int r = 1; r < 8; ++r) {
        f.grid->setCells(0, r, QString::number(r));
        for (int c = 1; c < 4; ++c)
            f.grid->setCells(c, r, QStringLiteral("%1%2").arg(captions[c].left(1)).arg(r));
    }
    TColGridStyle right;
    right.setAlignment(taRightJustify);
    f.grid->setColStyles(2, &right);
    TColGridStyle centre;
    centre.setAlignment(taCenter);
    f.grid->setColStyles(3, &centre);
    f.form->setLayoutDirection(Qt::RightToLeft);
    f.show();
    ASSERT_TRUE(
        f.grid->grab().toImage().save(QDir(testenv::artifactDir()).filePath(QStringLiteral("qorgrid_rtl.png"))));

    const QImage image = grabCells(f);
    const int width = f.viewport()->width();
    const QRect fixed = f.grid->CellRect(0, 2);
    EXPECT_EQ(fixed.right(), width - 1) << "the first column at the right edge";
    EXPECT_EQ(f.grid->CellRect(1, 2).right(), fixed.left() - 2) << "the next one left of it, past one line";
    EXPECT_EQ(f.grid->CellRect(3, 2).left(), width - 4 * 65 + 1);
    EXPECT_EQ(image.pixel(width - 3, fixed.bottom() - 1) & 0xFFFFFF, rgb(clBtnFace));
    EXPECT_EQ(image.pixel(fixed.left() - 1, fixed.center().y()) & 0xFFFFFF, rgb(clBlack))
        << "the fixed line on the column's far side, its left";
    EXPECT_EQ(image.pixel(2, fixed.center().y()) & 0xFFFFFF, rgb(clSilver)) << "the room after the last column";
    EXPECT_EQ(f.grid->MouseCoord(fixed.center().x(), fixed.center().y()), (TGridCoord{0, 2}));

    // Texts: left justified stands at the cell's leading edge, its right; right justified at its left.
    const QRect leading = f.grid->CellRect(1, 2);
    const QRect leadingInk = inkOf(image, leading, rgb(clWhite));
    ASSERT_FALSE(leadingInk.isEmpty());
    EXPECT_LE(leadingInk.right(), leading.right() - 2);
    EXPECT_GT(leadingInk.left(), leading.center().x()) << "left justified: on the right";
    const QRect trailing = f.grid->CellRect(2, 2);
    const QRect trailingInk = inkOf(image, trailing, rgb(clWhite));
    ASSERT_FALSE(trailingInk.isEmpty());
    EXPECT_GE(trailingInk.left(), trailing.left() + 2);
    EXPECT_LT(trailingInk.right(), trailing.center().x()) << "right justified: on the left";
    const QRect middle = f.grid->CellRect(3, 2);
    const QRect middleInk = inkOf(image, middle, rgb(clWhite));
    EXPECT_LE(std::abs(middleInk.center().x() - middle.center().x()), 2) << "centred";

    // The current cell (1, 1) is framed where it shows: dots on both of its sides.
    const QRect current = f.grid->CellRect(1, 1);
    for (const int x : {current.left(), current.right()}) {
        const bool dots[] = {(image.pixel(x, current.top() + 2) & 0xFFFFFF) == inverted(clWhite),
                             (image.pixel(x, current.top() + 3) & 0xFFFFFF) == inverted(clWhite)};
        EXPECT_NE(dots[0], dots[1]) << "x " << x;
    }
}
