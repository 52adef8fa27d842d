// The extended grid under real key, mouse and wheel events and its scroll bars. Every test works on a shown
// 320 x 120 grid whose client area (inside the frame and the scroll bars) is 302 x 102 pixels: with the
// default sizes columns 1..3 and rows 1..3 are fully visible, column 4 and row 4 partly.
#include "tests/general/screens/grid_test_support.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>

#include <functional>

namespace {

void press(QWidget *viewport, QPoint pos, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(viewport, Qt::LeftButton, modifiers, pos);
}

void release(QWidget *viewport, QPoint pos, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, pos);
}

void moveTo(QWidget *viewport, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

void gridWheel(QWidget *viewport, int delta)
{
    const QPoint pos(100, 60);
    QWheelEvent event(pos, viewport->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

TEST(TExtCustomGrid, KeysMoveTheCurrentCellAndTheView)
{
    struct Row
    {
        const char *name;
        TGridOptions options;
        TGridCoord start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TGridCoord current;
        TGridCoord topLeft;
        TGridRect selection;
        std::function<void(TestGrid &)> setup = {};
    };
    const TGridOptions tabs = DefaultGridOptions | goTabs;
    const TGridOptions rowSelect = DefaultGridOptions | goRowSelect;
    const Qt::KeyboardModifiers none;
    const Row rows[] = {
        {"Down", DefaultGridOptions, {1, 1}, Qt::Key_Down, none, {1, 2}, {1, 1}, {1, 2, 1, 2}},
        {"Right", DefaultGridOptions, {1, 1}, Qt::Key_Right, none, {2, 1}, {1, 1}, {2, 1, 2, 1}},
        {"Up on the first data row", DefaultGridOptions, {1, 1}, Qt::Key_Up, none, {1, 1}, {1, 1}, {1, 1, 1, 1}},
        {"Left on the first data column", DefaultGridOptions, {1, 1}, Qt::Key_Left, none, {1, 1}, {1, 1}, {1, 1, 1, 1}},
        {"Down out of the view scrolls", DefaultGridOptions, {1, 3}, Qt::Key_Down, none, {1, 4}, {1, 2}, {1, 4, 1, 4}},
        {"End", DefaultGridOptions, {1, 1}, Qt::Key_End, none, {9, 1}, {7, 1}, {9, 1, 9, 1}},
        {"Home", DefaultGridOptions, {5, 1}, Qt::Key_Home, none, {1, 1}, {1, 1}, {1, 1, 1, 1}},
        {"Ctrl+Home", DefaultGridOptions, {5, 7}, Qt::Key_Home, Qt::ControlModifier, {1, 1}, {1, 1}, {1, 1, 1, 1}},
        {"Ctrl+End", DefaultGridOptions, {1, 1}, Qt::Key_End, Qt::ControlModifier, {9, 19}, {7, 17}, {9, 19, 9, 19}},
        {"Page Down", DefaultGridOptions, {1, 1}, Qt::Key_PageDown, none, {1, 3}, {1, 3}, {1, 3, 1, 3}},
        {"Page Up", DefaultGridOptions, {1, 6}, Qt::Key_PageUp, none, {1, 4}, {1, 2}, {1, 4, 1, 4}},
        {"Ctrl+Page Down",
         DefaultGridOptions,
         {1, 1},
         Qt::Key_PageDown,
         Qt::ControlModifier,
         {1, 3},
         {1, 1},
         {1, 3, 1, 3}},
        {"Ctrl+Page Up", DefaultGridOptions, {1, 6}, Qt::Key_PageUp, Qt::ControlModifier, {1, 4}, {1, 4}, {1, 4, 1, 4}},
        {"Ctrl+Right", DefaultGridOptions, {1, 1}, Qt::Key_Right, Qt::ControlModifier, {3, 1}, {3, 1}, {3, 1, 3, 1}},
        {"Ctrl+Left", DefaultGridOptions, {5, 1}, Qt::Key_Left, Qt::ControlModifier, {3, 1}, {1, 1}, {3, 1, 3, 1}},
        {"Ctrl+Down scrolls a row",
         DefaultGridOptions,
         {1, 1},
         Qt::Key_Down,
         Qt::ControlModifier,
         {1, 1},
         {1, 2},
         {1, 1, 1, 1}},
        {"Ctrl+Up on the first row",
         DefaultGridOptions,
         {1, 1},
         Qt::Key_Up,
         Qt::ControlModifier,
         {1, 1},
         {1, 1},
         {1, 1, 1, 1}},
        {"Shift+Down extends",
         DefaultGridOptions,
         {1, 1},
         Qt::Key_Down,
         Qt::ShiftModifier,
         {1, 2},
         {1, 1},
         {1, 1, 1, 2}},
        {"Shift+Right without range selection",
         DefaultGridOptions & ~goRangeSelect,
         {1, 1},
         Qt::Key_Right,
         Qt::ShiftModifier,
         {2, 1},
         {1, 1},
         {2, 1, 2, 1}},
        {"Tab wraps to the next row", tabs, {9, 1}, Qt::Key_Tab, none, {1, 2}, {1, 1}, {1, 2, 1, 2}},
        {"Tab passes a column without tab stop",
         tabs,
         {1, 1},
         Qt::Key_Tab,
         none,
         {3, 1},
         {1, 1},
         {3, 1, 3, 1},
         [](TestGrid &g) { g.setTabStops(2, false); }},
        {"Shift+Tab wraps to the row before",
         tabs,
         {1, 2},
         Qt::Key_Tab,
         Qt::ShiftModifier,
         {9, 1},
         {7, 1},
         {9, 1, 9, 1}},
        {"Shift+Tab from the first cell to the last",
         tabs,
         {1, 1},
         Qt::Key_Tab,
         Qt::ShiftModifier,
         {9, 19},
         {7, 17},
         {9, 19, 9, 19}},
        {"Tab without goTabs leaves the grid's cell",
         DefaultGridOptions,
         {1, 1},
         Qt::Key_Tab,
         none,
         {1, 1},
         {1, 1},
         {1, 1, 1, 1}},
        {"row select: Right is the next row", rowSelect, {1, 1}, Qt::Key_Right, none, {1, 2}, {1, 1}, {1, 2, 9, 2}},
        {"row select: End is the last row", rowSelect, {1, 1}, Qt::Key_End, none, {1, 19}, {1, 17}, {1, 19, 9, 19}},
        {"row select: Home is the first row", rowSelect, {1, 5}, Qt::Key_Home, none, {1, 1}, {1, 1}, {1, 1, 9, 1}},
        {"row select: no Ctrl+Right",
         rowSelect,
         {1, 1},
         Qt::Key_Right,
         Qt::ControlModifier,
         {1, 1},
         {1, 1},
         {1, 1, 9, 1}},
        {"a selectable fixed column: Home goes there",
         DefaultGridOptions,
         {3, 1},
         Qt::Key_Home,
         none,
         {0, 1},
         {1, 1},
         {0, 1, 0, 1},
         [](TestGrid &g) { g.setFirstSelCol(0); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GridForm f(10, 20);
        f.grid->setOptions(row.options);
        f.show();
        if (row.setup)
            row.setup(*f.grid);
        f.grid->setCol(row.start.X);
        f.grid->setRow(row.start.Y);
        ASSERT_TRUE(f.grid->hasFocus());
        QTest::keyClick(f.grid, row.key, row.modifiers);
        EXPECT_EQ(currentCell(*f.grid), row.current);
        EXPECT_EQ(topLeftCell(*f.grid), row.topLeft);
        EXPECT_EQ(f.grid->Selection(), row.selection);
    }
}

TEST(TExtCustomGrid, MouseSelectsAndDragsWithAutoScroll)
{
    GridForm f(10, 20);
    f.show();
    int clicks = 0;
    f.grid->OnClick = [&](QObject *) { ++clicks; };
    QWidget *viewport = f.viewport();

    press(viewport, f.centre(2, 2));
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{2, 2}));
    EXPECT_EQ(f.grid->GridState(), gsSelecting);
    EXPECT_TRUE(f.grid->scrollTimer()->isActive());
    EXPECT_EQ(f.grid->scrollTimer()->interval(), 60);
    release(viewport, f.centre(2, 2));
    EXPECT_EQ(f.grid->GridState(), gsNormal);
    EXPECT_FALSE(f.grid->scrollTimer()->isActive());
    EXPECT_EQ(clicks, 1);

    press(viewport, f.centre(3, 3), Qt::ShiftModifier);
    release(viewport, f.centre(3, 3), Qt::ShiftModifier);
    EXPECT_EQ(f.grid->Selection(), (TGridRect{2, 2, 3, 3})) << "Shift+press extends from the anchor";
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{2, 2}));

    int doubleClicks = 0;
    f.grid->OnDblClick = [&](QObject *) { ++doubleClicks; };
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, f.centre(3, 1));
    EXPECT_EQ(doubleClicks, 1);

    press(viewport, f.centre(1, 1));
    moveTo(viewport, f.centre(3, 2));
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 1, 3, 2}));
    moveTo(viewport, QPoint(f.centre(3, 2).x(), 101)); // the partly visible row 4
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 1, 3, 4}));
    EXPECT_EQ(f.grid->TopRow(), 2) << "the anchor is kept in view";
    moveTo(viewport, QPoint(f.centre(3, 2).x(), 140)); // below the data area
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 1, 3, 4}));
    f.grid->scrollTimerTick();
    f.grid->scrollTimerTick();
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 1, 3, 6})) << "a cell per timer tick";
    EXPECT_EQ(f.grid->TopRow(), 4);
    release(viewport, QPoint(f.centre(3, 2).x(), 140));
    f.grid->scrollTimerTick();
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 1, 3, 6})) << "released: the timer does nothing";
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{1, 1}));
}

TEST(TExtCustomGrid, SizingByDraggingAGridLine)
{
    struct Row
    {
        const char *name;
        TGridOptions option;
        QPoint pressAt, releaseAt;
        int index;
        int size;
    };
    // Column 1 spans x 65..128 with its line at 129; row 1 spans y 25..48 with its line at 49.
    const Row rows[] = {
        {"column to 35", goColSizing, {129, 10}, {100, 10}, 1, 35},
        {"column to 2 pixels", goColSizing, {129, 10}, {67, 10}, 1, 2},
        {"column to 1 pixel is refused", goColSizing, {129, 10}, {66, 10}, 1, 64},
        {"grabbed just left of the line", goColSizing, {126, 10}, {97, 10}, 1, 35},
        {"row to 2 pixels", goRowSizing, {10, 49}, {10, 27}, 1, 2},
        {"row to 1 pixel is refused", goRowSizing, {10, 49}, {10, 26}, 1, 24},
        {"no sizing without the option", goRowSizing, {129, 10}, {100, 10}, 1, 64},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GridForm f(10, 20);
        f.grid->setOptions(DefaultGridOptions | row.option);
        f.show();
        QWidget *viewport = f.viewport();
        moveTo(viewport, row.pressAt);
        const bool columns = row.pressAt.y() < 25;
        const Qt::CursorShape split = columns ? Qt::SplitHCursor : Qt::SplitVCursor;
        const bool zone = (row.option == goColSizing) == columns;
        EXPECT_EQ(viewport->cursor().shape() == split, zone);
        press(viewport, row.pressAt);
        moveTo(viewport, row.releaseAt);
        release(viewport, row.releaseAt);
        EXPECT_EQ(columns ? f.grid->ColWidths(row.index) : f.grid->RowHeights(row.index), row.size);
        EXPECT_EQ(f.grid->GridState(), gsNormal);
    }
}

TEST(TExtCustomGrid, EscapeAndFocusLossCancelADrag)
{
    GridForm f(10, 20);
    f.grid->setOptions(DefaultGridOptions | goColSizing);
    auto *other = new QLineEdit(f.form.get());
    other->setGeometry(10, 200, 100, 22);
    f.show();
    QWidget *viewport = f.viewport();

    press(viewport, {129, 10});
    moveTo(viewport, {100, 10});
    ASSERT_EQ(f.grid->GridState(), gsColSizing);
    QTest::keyClick(f.grid, Qt::Key_Escape);
    EXPECT_EQ(f.grid->GridState(), gsNormal);
    release(viewport, {100, 10});
    EXPECT_EQ(f.grid->ColWidths(1), 64);

    press(viewport, f.centre(1, 1));
    ASSERT_EQ(f.grid->GridState(), gsSelecting);
    f.form->setActiveControl(other);
    EXPECT_EQ(f.grid->GridState(), gsNormal);
    EXPECT_FALSE(f.grid->scrollTimer()->isActive());
    // The button let go at last: a cancelled drag does not start again, and no later test finds it held.
    release(viewport, f.centre(1, 1));
    EXPECT_EQ(f.grid->GridState(), gsNormal);
}

TEST(TExtCustomGrid, MovingRowsAndColumnsByTheirFixedCells)
{
    struct Row
    {
        const char *name;
        bool columns;
        bool begin, check, end;
        bool moved;
    };
    const Row rows[] = {
        {"column, hooks agree", true, true, true, true, true},
        {"column, begin refuses", true, false, true, true, false},
        {"column, check refuses", true, true, false, true, false},
        {"column, end refuses", true, true, true, false, false},
        {"row, hooks agree", false, true, true, true, true},
        {"row, end refuses", false, true, true, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GridForm f(10, 20);
        f.grid->setOptions(DefaultGridOptions | goColMoving | goRowMoving);
        f.grid->beginDrag = [&](int, int) { return row.begin; };
        f.grid->checkDrag = [&](int, int) { return row.check; };
        f.grid->endDrag = [&](int, int) { return row.end; };
        f.show();
        QWidget *viewport = f.viewport();
        const QPoint from = row.columns ? f.centre(1, 0) : f.centre(0, 1);
        const QPoint to = row.columns ? f.centre(3, 0) : f.centre(0, 3);
        press(viewport, from);
        EXPECT_EQ(f.grid->GridState(), row.begin ? (row.columns ? gsColMoving : gsRowMoving) : gsNormal);
        moveTo(viewport, to);
        release(viewport, to);
        const std::vector<std::pair<int, int>> expected =
            row.moved ? std::vector<std::pair<int, int>>{{1, 3}} : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(row.columns ? f.grid->movedColumns : f.grid->movedRows, expected);
        if (row.moved) {
            EXPECT_EQ(currentCell(*f.grid), row.columns ? (TGridCoord{3, 1}) : (TGridCoord{1, 3}))
                << "the current cell moves with its column or row";
        }
    }
}

TEST(TExtCustomGrid, MovingScrollsAtTheEdgeOfTheDataArea)
{
    GridForm f(10, 20);
    f.grid->setOptions(DefaultGridOptions | goRowMoving);
    f.show();
    QWidget *viewport = f.viewport();
    press(viewport, f.centre(0, 2));
    moveTo(viewport, {10, 140}); // below the rows: the drop place goes to the last fully visible row
    EXPECT_EQ(f.grid->TopRow(), 1);
    f.grid->scrollTimerTick(); // there already: the view scrolls a row and the drop place follows
    EXPECT_EQ(f.grid->TopRow(), 2);
    release(viewport, {10, 140});
    EXPECT_EQ(f.grid->movedRows, (std::vector<std::pair<int, int>>{{2, 4}}));
}

TEST(TExtCustomGrid, WheelMovesTheCurrentRow)
{
    GridForm f(10, 20);
    f.show();
    gridWheel(f.viewport(), -120);
    EXPECT_EQ(f.grid->Row(), 2);
    gridWheel(f.viewport(), -60);
    EXPECT_EQ(f.grid->Row(), 2) << "half a notch is not a step yet";
    gridWheel(f.viewport(), -60);
    EXPECT_EQ(f.grid->Row(), 3);
    gridWheel(f.viewport(), 120 * 5);
    EXPECT_EQ(f.grid->Row(), 1) << "not above the fixed rows";
    f.grid->setRow(19);
    gridWheel(f.viewport(), -120);
    EXPECT_EQ(f.grid->Row(), 19) << "not past the last row";
}

TEST(TExtCustomGrid, ScrollBarsFollowAndMoveTheView)
{
    GridForm f(10, 20);
    f.show();
    QScrollBar *vbar = f.grid->verticalScrollBar();
    QScrollBar *hbar = f.grid->horizontalScrollBar();
    EXPECT_EQ(vbar->maximum(), 127);
    EXPECT_EQ(hbar->maximum(), 127);

    // Top-left -> value: (top - fixed) * 127 / (largest top - fixed), rounded; the largest top row is 17.
    const std::pair<int, int> positions[] = {{1, 0}, {9, 64}, {17, 127}};
    for (const auto &[top, value] : positions) {
        f.grid->setTopRow(top);
        EXPECT_EQ(vbar->value(), value) << top;
    }
    f.grid->setTopRow(1);

    struct Step
    {
        QAbstractSlider::SliderAction action;
        int top;
    };
    const Step steps[] = {
        {QAbstractSlider::SliderSingleStepAdd, 2}, {QAbstractSlider::SliderPageStepAdd, 4},
        {QAbstractSlider::SliderSingleStepSub, 3}, {QAbstractSlider::SliderToMaximum, 17},
        {QAbstractSlider::SliderPageStepSub, 15},  {QAbstractSlider::SliderToMinimum, 1},
    };
    for (const Step &step : steps) {
        vbar->triggerAction(step.action);
        EXPECT_EQ(f.grid->TopRow(), step.top) << step.action;
        EXPECT_EQ(vbar->sliderPosition(), vbar->value());
    }
    hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(f.grid->LeftCol(), 2);

    // The thumb: followed live only with goThumbTracking; the release always moves the view.
    vbar->setSliderDown(true);
    vbar->setSliderPosition(64);
    EXPECT_EQ(f.grid->TopRow(), 1);
    vbar->setSliderDown(false);
    EXPECT_EQ(f.grid->TopRow(), 9);
    f.grid->setOptions(DefaultGridOptions | goThumbTracking);
    vbar->setSliderDown(true);
    vbar->setSliderPosition(127);
    EXPECT_EQ(f.grid->TopRow(), 17);
    vbar->setSliderDown(false);

    // Growing the grid keeps a valid top-left cell: the largest top row gets smaller.
    f.grid->resize(320, 300);
    QApplication::processEvents();
    EXPECT_LT(f.grid->TopRow(), 17);
    EXPECT_EQ(f.grid->TopRow() + f.grid->VisibleRowCount() - 1, 19) << "the last row stays at the bottom";
    EXPECT_EQ(vbar->value(), 127);

    f.grid->setScrollBars(ssNone);
    EXPECT_EQ(vbar->maximum(), 0);
    EXPECT_EQ(hbar->maximum(), 0);
}

TEST(TExtCustomGrid, SingleColumnScrollsByPixels)
{
    GridForm f(1, 20);
    f.grid->setColWidths(0, 500);
    f.show();
    QScrollBar *hbar = f.grid->horizontalScrollBar();
    const int client = f.viewport()->width();
    EXPECT_EQ(hbar->maximum(), 500 - client);
    hbar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    const int zero = QFontMetrics(f.grid->Font().toQFont()).horizontalAdvance(u'0');
    EXPECT_EQ(f.grid->ColOffset(), zero);
    hbar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(f.grid->ColOffset(), std::min(zero + client, 500 - client));
    hbar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(f.grid->ColOffset(), 500 - client);
    EXPECT_EQ(hbar->value(), 500 - client);
    EXPECT_EQ(f.grid->CellRect(0, 1).left(), client - 500) << "the column is drawn shifted";
    hbar->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(f.grid->ColOffset(), 0);
}

TEST(TExtCustomGrid, RightToLeftKeysAndMouseAreMirrored)
{
    // The layout of the left-to-right grid, mirrored at the viewport's edges: column 1 spans x 65..128 with its
    // line at 129, counted from the right edge.
    GridForm f(10, 20);
    f.grid->setOptions(DefaultGridOptions | goColSizing);
    f.form->setLayoutDirection(Qt::RightToLeft);
    f.show();
    QWidget *viewport = f.viewport();
    auto onViewport = [width = viewport->width()](int x, int y) { return QPoint(width - 1 - x, y); };
    EXPECT_EQ(f.grid->CellRect(1, 1), QRect(onViewport(128, 25), onViewport(65, 48)));

    struct Row
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TGridCoord cell;
    };
    const Row rows[] = {
        {"Left: the next column", Qt::Key_Left, {}, {2, 1}},
        {"Right: back", Qt::Key_Right, {}, {1, 1}},
        {"Ctrl+Left: a page on", Qt::Key_Left, Qt::ControlModifier, {3, 1}},
        {"Ctrl+Right: a page back", Qt::Key_Right, Qt::ControlModifier, {1, 1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTest::keyClick(f.grid, row.key, row.modifiers);
        EXPECT_EQ(currentCell(*f.grid), row.cell);
    }

    // A press selects the cell under the pointer; outside the data area beyond the fixed column (at the right)
    // the selection runs towards the first column.
    press(viewport, f.centre(3, 2));
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{3, 2}));
    moveTo(viewport, onViewport(10, 30));
    f.grid->scrollTimerTick();
    release(viewport, onViewport(10, 30));
    EXPECT_EQ(f.grid->Selection(), (TGridRect{2, 2, 3, 2}));

    // Column 1's line is grabbed where it shows; dragged 29 pixels towards the far side, the column is 35 wide.
    moveTo(viewport, onViewport(129, 10));
    EXPECT_EQ(viewport->cursor().shape(), Qt::SplitHCursor);
    press(viewport, onViewport(129, 10));
    moveTo(viewport, onViewport(100, 10));
    release(viewport, onViewport(100, 10));
    EXPECT_EQ(f.grid->ColWidths(1), 35);
}
