// What the extended grid paints, pixel by pixel, on the shown 5 x 5 test grid: with the default sizes
// column 0 spans x 0..63 (line at 64), column 1 65..128 (line 129), column 2 130..193; row 0 spans y 0..23
// (line 24), row 1 25..48 (line 49), row 2 50..73. The cells' own text sits in their middle, away from
// the pixels checked here.
#include "tests/general/screens/grid_test_support.h"
#include "tests/general/screens/layoutcheck.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QImage>

#include <functional>

namespace {

QRgb rgb(TColor color)
{
    return look::toQColor(color).rgb() & 0xFFFFFF;
}

QRgb inverted(TColor color)
{
    return ~rgb(color) & 0xFFFFFF;
}

} // namespace

TEST(TExtCustomGrid, PaintsLinesCellsSelectionAndFocus)
{
    struct Pixel
    {
        int x, y;
        QRgb expected;
        const char *what;
    };
    struct Row
    {
        const char *name;
        std::function<void(TestGrid &)> setup;
        std::vector<Pixel> pixels;
    };
    const Row rows[] = {
        {"defaults",
         [](TestGrid &) {},
         {
             {3, 28, rgb(clBtnFace), "fixed cell in the fixed colour"},
             {0, 36, rgb(clBtnHighlight), "raised left edge of a fixed cell"},
             {30, 25, rgb(clBtnHighlight), "raised top edge"},
             {63, 36, rgb(clBtnShadow), "right edge in shadow"},
             {30, 48, rgb(clBtnShadow), "bottom edge in shadow"},
             {64, 36, rgb(clBlack), "fixed vertical line"},
             {96, 24, rgb(clBlack), "fixed horizontal line"},
             {129, 60, rgb(clSilver), "data vertical line"},
             {150, 49, rgb(clSilver), "data horizontal line"},
             {70, 52, rgb(clWindow), "data cell in the grid colour"},
             {65, 25, inverted(clWindow), "focus rectangle of the current cell: an inverted dot"},
             {66, 25, rgb(clWindow), "and a pixel between the dots"},
         }},
        {"own fixed colour and a silver grid",
         [](TestGrid &g) {
             g.setFixedColor(clAqua);
             g.setColor(clSilver);
         },
         {
             {3, 28, rgb(clAqua), "fixed cell"},
             {129, 60, rgb(clGray), "data lines grey on silver"},
             {70, 52, rgb(clSilver), "data cell"},
         }},
        {"range selection",
         [](TestGrid &g) {
             g.setSelection({1, 1, 2, 2});
         },
         {
             {70, 28, rgb(clHighlight), "selected cell"},
             {133, 28, rgb(clHighlight), "selected cell"},
             {70, 52, rgb(clHighlight), "selected cell"},
             {133, 52, rgb(clWindow), "the focused cell is not filled as selected"},
             {130, 50, inverted(clWindow), "its focus rectangle"},
             {131, 50, rgb(clWindow), "between the dots"},
             {200, 28, rgb(clWindow), "outside the selection"},
         }},
        {"focused cell drawn selected",
         [](TestGrid &g) {
             g.setOptions(DefaultGridOptions | goDrawFocusSelected);
             g.setSelection({1, 1, 2, 2});
         },
         {
             {133, 52, rgb(clHighlight), "the focused cell is filled as selected"},
             {130, 50, inverted(clHighlight), "with its focus rectangle inverting the highlight"},
         }},
        {"no lines without their options",
         [](TestGrid &g) { g.setOptions(DefaultGridOptions & ~(goVertLine | goHorzLine)); },
         {
             {63, 60, rgb(clBtnShadow), "the fixed column ends at 63"},
             {64, 60, rgb(clWindow), "and the data begins at 64: no line between"},
             {127, 60, rgb(clWindow), "no vertical line in the data"},
             {128, 60, rgb(clWindow), "no vertical line in the data"},
             {150, 71, rgb(clWindow), "no horizontal line in the data"},
             {150, 72, rgb(clWindow), "no horizontal line in the data"},
         }},
        {"fixed lines off",
         [](TestGrid &g) { g.setOptions(DefaultGridOptions & ~(goFixedVertLine | goFixedHorzLine)); },
         {
             {64, 36, rgb(clBtnFace), "fixed line in the fixed colour"},
             {0, 36, rgb(clBtnFace), "no raised edges without fixed lines"},
             {129, 60, rgb(clSilver), "data lines stay"},
         }},
        {"grid line width 3",
         [](TestGrid &g) { g.setGridLineWidth(3); },
         {
             {64, 36, rgb(clBlack), "fixed line"},
             {66, 36, rgb(clBlack), "three pixels wide"},
             {67, 60, rgb(clWindow), "column 1 begins after it"},
             {131, 60, rgb(clSilver), "data line"},
             {133, 60, rgb(clSilver), "three pixels wide"},
             {130, 60, rgb(clWindow), "cell before it"},
             {134, 60, rgb(clWindow), "cell after it"},
         }},
        {"row marks, mode 2, two fixed columns",
         [](TestGrid &g) {
             g.setFixedCols(2);
             g.setMarkMode(2);
             g.SetRowMark(2, true);
         },
         {
             {3, 52, rgb(clHighlight), "indicator in fixed column 0"},
             {68, 52, rgb(clHighlight), "indicator in fixed column 1"},
             {133, 52, rgb(clWindow), "never in a data cell"},
             {3, 28, rgb(clBtnFace), "unmarked row"},
         }},
        {"row marks, mode 1",
         [](TestGrid &g) {
             g.setMarkMode(1);
             g.SetRowMark(3, true);
             g.setSelection({1, 1, 2, 2});
         },
         {
             {70, 77, rgb(clHighlight), "a marked row is drawn selected"},
             {3, 77, rgb(clBtnFace), "but not its fixed cell"},
             {70, 28, rgb(clWindow), "the range selection draws nothing"},
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GridForm f;
        f.show();
        row.setup(*f.grid);
        const QImage image = f.viewport()->grab().toImage();
        for (const Pixel &pixel : row.pixels) {
            EXPECT_EQ(image.pixel(pixel.x, pixel.y) & 0xFFFFFF, pixel.expected)
                << pixel.what << " at " << pixel.x << "," << pixel.y << std::hex << " got "
                << image.pixel(pixel.x, pixel.y);
        }
    }
}

TEST(TExtCustomGrid, PaintsTheDragLines)
{
    GridForm f;
    f.grid->setOptions(DefaultGridOptions | goColSizing | goRowMoving);
    f.show();
    QWidget *viewport = f.viewport();

    // Sizing column 1 to x 120: a dotted line one pixel wide.
    QTest::mousePress(viewport, Qt::LeftButton, {}, {129, 10});
    QMouseEvent move(QEvent::MouseMove, QPointF(120, 10), viewport->mapToGlobal(QPointF(120, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QImage image = viewport->grab().toImage();
    EXPECT_EQ(image.pixel(120, 10) & 0xFFFFFF, inverted(clBtnFace));
    EXPECT_EQ(image.pixel(120, 11) & 0xFFFFFF, rgb(clBtnFace));
    EXPECT_EQ(image.pixel(121, 10) & 0xFFFFFF, rgb(clBtnFace));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, {120, 10});

    // Moving row 1 below row 3: a dotted line five pixels wide at the bottom of row 3 (y 99).
    const QImage before = viewport->grab().toImage();
    QTest::mousePress(viewport, Qt::LeftButton, {}, f.centre(0, 1));
    const QPoint target = f.centre(0, 3);
    QMouseEvent drag(QEvent::MouseMove, target, viewport->mapToGlobal(target), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &drag);
    image = viewport->grab().toImage();
    for (int y = 97; y <= 101; ++y)
        EXPECT_EQ(image.pixel(140, y) & 0xFFFFFF, ~before.pixel(140, y) & 0xFFFFFF) << y;
    EXPECT_EQ(image.pixel(141, 99), before.pixel(141, 99)) << "dotted along the line";
    EXPECT_EQ(image.pixel(140, 96), before.pixel(140, 96)) << "five pixels, no more";
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, target);
}

TEST(TExtCustomGrid, Screenshot)
{
    GridForm f(10, 20);
    f.grid->setOptions(DefaultGridOptions | goColSizing | goRowSizing);
    f.grid->resize(380, 260);
    f.grid->setColWidths(2, 90);
    f.grid->setRowHeights(3, 36);
    f.grid->setMarkMode(2);
    f.show();
    f.grid->SetRowMark(2, true);
    f.grid->SetRowMark(5, true);
    f.grid->setSelection({1, 1, 3, 4});
    // The grid whole on its form. This grid marks its focus by its focused cell; the frame is the framework grid's.
    EXPECT_EQ(layoutcheck::report(layoutcheck::cutTexts(f.form.get()) + layoutcheck::overlaps(f.form.get())), "");
    const QImage image = f.grid->grab().toImage();
    const QString path = QDir(testenv::artifactDir()).filePath(QStringLiteral("extgrid.png"));
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}
