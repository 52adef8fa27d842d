// The extended grid as a model: defaults, its errors, the fixed and first selectable counts, inserting,
// deleting and moving rows and columns with everything that belongs to them.
#include "tests/general/screens/grid_test_support.h"

#include <functional>

TEST(TExtCustomGrid, NewGridDefaults)
{
    TestGrid grid;
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(currentCell(grid), (TGridCoord{1, 1}));
    EXPECT_EQ(topLeftCell(grid), (TGridCoord{1, 1}));
    EXPECT_EQ(grid.Selection(), (TGridRect{1, 1, 1, 1}));
    EXPECT_EQ(grid.size(), QSize(320, 120));
    EXPECT_EQ(grid.Options(), DefaultGridOptions);
    EXPECT_EQ(grid.DefaultColWidth(), 64);
    EXPECT_EQ(grid.DefaultRowHeight(), 24);
    EXPECT_EQ(grid.GridLineWidth(), 1);
    EXPECT_EQ(grid.Color(), clWindow);
    EXPECT_EQ(grid.FixedColor(), clBtnFace);
    EXPECT_EQ(grid.ScrollBars(), ssBoth);
    EXPECT_EQ(grid.FirstSelCol(), -1);
    EXPECT_EQ(grid.FirstSelRow(), -1);
    EXPECT_EQ(grid.MarkMode(), 0);
    EXPECT_FALSE(grid.EditorMode());
    EXPECT_EQ(grid.Editor(), nullptr);
    EXPECT_TRUE(grid.focusPolicy() & Qt::TabFocus);
}

TEST(TExtCustomGrid, EachErrorWithItsTextAndNothingChanged)
{
    struct Row
    {
        const char *name;
        std::function<void(TestGrid &)> call;
        const char *exception;
        QString message;
    };
    const QString index = QStringLiteral("Gitterindex außerhalb des zulässigen Bereichs");
    const Row rows[] = {
        {"current cell outside", [](TestGrid &g) { g.setCol(5); }, "EInvalidGridOperation", index},
        {"negative fixed count", [](TestGrid &g) { g.setFixedCols(-1); }, "EInvalidGridOperation", index},
        {"width beyond the count", [](TestGrid &g) { g.setColWidths(5, 10); }, "EInvalidGridOperation", index},
        {"height of a negative row", [](TestGrid &g) { g.setRowHeights(-1, 10); }, "EInvalidGridOperation", index},
        {"first selectable column above the fixed count", [](TestGrid &g) { g.setFirstSelCol(2); },
         "EInvalidGridOperation", index},
        {"extent array too large",
         [](TestGrid &g) {
             g.setColWidths(1, 10);
             g.setColCount(TExtCustomGrid::MaxExtentCount + 1);
         },
         "EInvalidGridOperation", QStringLiteral("Gitter zu groß für Operation")},
        {"too many deleted", [](TestGrid &g) { g.AdjustSize(2, -4, true); }, "EInvalidGridOperation",
         QStringLiteral("Zu viele Zeilen oder Spalten gelöscht")},
        {"fixed columns", [](TestGrid &g) { g.setFixedCols(5); }, "EInvalidGridOperation",
         QStringLiteral("Die Anzahl fester Spalten muß kleiner als die Spaltenanzahl sein")},
        {"fixed rows", [](TestGrid &g) { g.setFixedRows(5); }, "EInvalidGridOperation",
         QStringLiteral("Die Anzahl fester Zeilen muß kleiner als die Zeilenanzahl sein")},
        {"mark mode 3", [](TestGrid &g) { g.setMarkMode(3); }, "Exception",
         QStringLiteral("Nicht Implementierter Modus")},
        {"mark without marks", [](TestGrid &g) { g.SetRowMark(1, true); }, "Exception",
         QStringLiteral("Ungueltiger Modus")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestGrid grid;
        try {
            row.call(grid);
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.className(), QString::fromLatin1(row.exception));
            EXPECT_EQ(e.message(), row.message);
        }
        EXPECT_EQ(grid.ColCount(), 5);
        EXPECT_EQ(grid.RowCount(), 5);
        EXPECT_EQ(grid.FixedCols(), 1);
        EXPECT_EQ(grid.FixedRows(), 1);
        EXPECT_EQ(currentCell(grid), (TGridCoord{1, 1}));
        EXPECT_EQ(grid.MarkMode(), 0);
        EXPECT_EQ(grid.FirstSelCol(), -1);
    }
}

TEST(TExtCustomGrid, CountsAndFixedCounts)
{
    TestGrid grid;
    grid.setCol(4);
    grid.setColCount(3);
    EXPECT_EQ(grid.Col(), 2) << "the current cell stays inside";
    grid.setRowCount(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.FixedRows(), 0) << "a fixed count not below the count is lowered";

    // First selectable column: accepted from -1 up to the fixed count; lowered with the counts.
    TestGrid other;
    other.setFirstSelCol(0);
    EXPECT_EQ(other.FirstSelectableCol(), 0);
    other.setFirstSelCol(1);
    other.setFixedCols(0);
    EXPECT_EQ(other.FirstSelCol(), 1) << "kept until the counts change";
    other.setRowCount(6);
    EXPECT_EQ(other.FirstSelCol(), 0);
    other.setFirstSelRow(-1);
    EXPECT_EQ(other.FirstSelectableRow(), 1);
}

TEST(TExtCustomGrid, AdjustSizeInsertsAndDeletes)
{
    struct Row
    {
        const char *name;
        int index, amount;
        bool rows;
        TGridCoord start;
        int count;
        TGridCoord current;
    };
    const Row rows[] = {
        {"2 rows inserted before the current row", 1, 2, true, {1, 3}, 7, {1, 5}},
        {"2 rows inserted after it", 4, 2, true, {1, 3}, 7, {1, 3}},
        {"appended at the end", 5, 1, true, {1, 3}, 6, {1, 3}},
        {"the current row deleted", 2, -2, true, {1, 3}, 3, {1, 2}},
        {"rows above the current deleted", 1, -2, true, {1, 4}, 3, {1, 2}},
        {"the last row deleted while current", 4, -1, true, {1, 4}, 4, {1, 3}},
        {"columns inserted", 0, 3, false, {2, 1}, 8, {5, 1}},
        {"columns deleted", 3, -2, false, {4, 1}, 3, {2, 1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestGrid grid;
        grid.setCol(row.start.X);
        grid.setRow(row.start.Y);
        grid.AdjustSize(row.index, row.amount, row.rows);
        EXPECT_EQ(row.rows ? grid.RowCount() : grid.ColCount(), row.count);
        EXPECT_EQ(currentCell(grid), row.current);
        EXPECT_EQ(grid.Selection(), (TGridRect{row.current.X, row.current.Y, row.current.X, row.current.Y}));
    }
}

TEST(TExtCustomGrid, AdjustSizeCarriesSizesTabStopsAndMarks)
{
    TestGrid grid;
    grid.setMarkMode(1);
    grid.setRowHeights(2, 40);
    grid.SetRowMark(2, true);
    grid.setColWidths(2, 90);
    grid.setTabStops(2, false);

    grid.AdjustSize(1, 2, true);
    EXPECT_EQ(grid.RowHeights(4), 40);
    EXPECT_EQ(grid.RowHeights(1), 24) << "inserted rows have the default height";
    EXPECT_TRUE(grid.IsRowMarked(4));
    EXPECT_FALSE(grid.IsRowMarked(1));
    EXPECT_EQ(grid.MarkedCount(), 1);

    grid.AdjustSize(4, -1, true);
    EXPECT_EQ(grid.MarkedCount(), 0) << "a deleted row's mark goes with it";
    EXPECT_EQ(grid.RowHeights(4), 24);

    grid.AdjustSize(0, 1, false);
    EXPECT_EQ(grid.ColWidths(3), 90);
    EXPECT_FALSE(grid.TabStops(3));
    EXPECT_TRUE(grid.TabStops(0)) << "inserted columns are tab stops";
    EXPECT_EQ(grid.ColWidths(0), 64);
}

TEST(TExtCustomGrid, MovingCarriesEverythingAlong)
{
    struct Row
    {
        const char *name;
        bool columns;
        int from, to;
        TGridCoord current, anchor;
    };
    // Current cell (2, 3), anchor (1, 1); column 2 is 90 wide and no tab stop; row 2 is 40 high and marked.
    const Row rows[] = {
        {"column forward", true, 2, 4, {4, 3}, {1, 1}},          {"column backward", true, 2, 0, {0, 3}, {2, 1}},
        {"column past the current", true, 1, 3, {1, 3}, {3, 1}}, {"row forward", false, 2, 4, {2, 2}, {1, 1}},
        {"row backward", false, 3, 1, {2, 1}, {1, 2}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TestGrid grid;
        grid.setMarkMode(2);
        grid.setColWidths(2, 90);
        grid.setTabStops(2, false);
        grid.setRowHeights(2, 40);
        grid.SetRowMark(2, true);
        grid.setSelection({1, 1, 2, 3});
        if (row.columns)
            grid.MoveColumn(row.from, row.to);
        else
            grid.MoveRow(row.from, row.to);
        EXPECT_EQ(currentCell(grid), row.current);
        EXPECT_EQ(grid.Selection(),
                  (TGridRect{std::min(row.current.X, row.anchor.X), std::min(row.current.Y, row.anchor.Y),
                             std::max(row.current.X, row.anchor.X), std::max(row.current.Y, row.anchor.Y)}));
        auto where = [&](int index) {
            if (index == row.from)
                return row.to;
            if (row.from < row.to && index > row.from && index <= row.to)
                return index - 1;
            if (row.from > row.to && index >= row.to && index < row.from)
                return index + 1;
            return index;
        };
        if (row.columns) {
            EXPECT_EQ(grid.ColWidths(where(2)), 90);
            EXPECT_FALSE(grid.TabStops(where(2)));
            EXPECT_EQ(grid.movedColumns, (std::vector<std::pair<int, int>>{{row.from, row.to}}));
        } else {
            EXPECT_EQ(grid.RowHeights(where(2)), 40);
            EXPECT_TRUE(grid.IsRowMarked(where(2)));
            EXPECT_EQ(grid.MarkedCount(), 1);
            EXPECT_EQ(grid.movedRows, (std::vector<std::pair<int, int>>{{row.from, row.to}}));
        }
    }
    TestGrid grid;
    EXPECT_THROW(grid.MoveRow(1, 5), EInvalidGridOperation);
}
