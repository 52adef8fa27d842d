// Row marks: the mark operations, and the marking modes under real clicks, drags and keys. The grid has 5
// columns and 12 rows and is large enough to show them all.
#include "tests/general/screens/grid_test_support.h"

#include <functional>
#include <set>

namespace {

struct MarkForm : GridForm
{
    explicit MarkForm(int mode) : GridForm(5, 12)
    {
        grid->resize(380, 380);
        grid->setMarkMode(mode);
        show();
    }
    std::set<int> marked() const
    {
        std::set<int> rows;
        for (int row = 0; row < grid->RowCount(); ++row) {
            if (grid->IsRowMarked(row))
                rows.insert(row);
        }
        return rows;
    }
    void click(int row, Qt::KeyboardModifiers modifiers = {}, int col = 2)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, modifiers, centre(col, row));
    }
    // Press on the first row, move over the others, release on the last.
    void drag(std::initializer_list<int> rows, Qt::KeyboardModifiers modifiers = {})
    {
        const int first = *rows.begin();
        QTest::mousePress(viewport(), Qt::LeftButton, modifiers, centre(2, first));
        int last = first;
        for (int row : rows) {
            const QPoint pos = centre(2, row);
            QMouseEvent move(QEvent::MouseMove, pos, viewport()->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                             modifiers);
            QApplication::sendEvent(viewport(), &move);
            last = row;
        }
        QTest::mouseRelease(viewport(), Qt::LeftButton, modifiers, centre(2, last));
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(grid, key, modifiers); }
};

} // namespace

TEST(TExtCustomGrid, MarkingByMouseAndKeys)
{
    using Step = std::function<void(MarkForm &)>;
    struct Row
    {
        const char *name;
        int mode;
        std::vector<Step> steps;
        std::set<int> marked;
        int currentRow = -1; // checked when set
    };
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Row rows[] = {
        {"mode 1: a plain click marks exactly that row",
         1,
         {[](MarkForm &f) { f.grid->SetRowMark(8, true); }, [](MarkForm &f) { f.click(3); }},
         {3}},
        {"mode 1: a plain click on a marked row leaves none",
         1,
         {[](MarkForm &f) { f.grid->SetMarks(true, 3, 5); }, [](MarkForm &f) { f.click(3); }},
         {}},
        {"mode 1: Ctrl+click toggles one and keeps the others",
         1,
         {[](MarkForm &f) { f.click(3); }, [&](MarkForm &f) { f.click(5, ctrl); },
          [&](MarkForm &f) { f.click(7, ctrl); }, [&](MarkForm &f) { f.click(3, ctrl); }},
         {5, 7}},
        {"mode 1: Shift+drag from 3 to 6",
         1,
         {[](MarkForm &f) { f.grid->SetRowMark(9, true); },
          [&](MarkForm &f) {
              f.drag({3, 4, 5, 6}, shift);
          }},
         {3, 4, 5, 6}},
        {"mode 1: a plain drag leaves the last row marked",
         1,
         {[](MarkForm &f) {
             f.drag({3, 4, 5});
         }},
         {5}},
        {"mode 1: Space toggles, Insert toggles and moves down",
         1,
         {[](MarkForm &f) { f.key(Qt::Key_Space); }, [](MarkForm &f) { f.key(Qt::Key_Insert); },
          [](MarkForm &f) { f.key(Qt::Key_Insert); }},
         {2},
         3},
        {"Insert on the last row",
         1,
         {[](MarkForm &f) { f.grid->setRow(11); }, [](MarkForm &f) { f.key(Qt::Key_Insert); }},
         {11},
         11},
        {"mode 2: Shift+Down from row 4 inverts row 4",
         2,
         {[](MarkForm &f) { f.grid->setRow(4); }, [&](MarkForm &f) { f.key(Qt::Key_Down, shift); }},
         {4},
         5},
        {"mode 2: Shift+Up inverts the rows left",
         2,
         {[](MarkForm &f) { f.grid->setRow(6); }, [&](MarkForm &f) { f.key(Qt::Key_Up, shift); },
          [&](MarkForm &f) { f.key(Qt::Key_Up, shift); }},
         {5, 6},
         4},
        {"mode 2: drag 2 to 5 and back to 3",
         2,
         {[](MarkForm &f) { f.grid->SetRowMark(5, true); },
          [](MarkForm &f) {
              f.drag({2, 3, 4, 5, 4, 3});
          }},
         {2, 3, 5}},
        {"mode 2: a press in the fixed column toggles the row",
         2,
         {[](MarkForm &f) { f.click(7, {}, 0); }, [](MarkForm &f) { f.click(9, {}, 0); },
          [](MarkForm &f) { f.click(9, {}, 0); }},
         {7},
         9},
        {"mode 2: a plain click changes no mark",
         2,
         {[](MarkForm &f) { f.grid->SetRowMark(4, true); }, [](MarkForm &f) { f.click(6); }},
         {4},
         6},
        {"mode 2: Shift+click on 9 after a click on 5",
         2,
         {[](MarkForm &f) { f.click(5); }, [&](MarkForm &f) { f.click(9, shift); }},
         {5, 6, 7, 8, 9}},
        {"mode 2: Ctrl+click toggles",
         2,
         {[&](MarkForm &f) { f.click(3, ctrl); }, [&](MarkForm &f) { f.click(4, ctrl); }},
         {3, 4}},
        {"mode 2: Space toggles", 2, {[](MarkForm &f) { f.key(Qt::Key_Space); }}, {1}, 1},
        {"mode 0: nothing marks",
         0,
         {[&](MarkForm &f) { f.click(3, ctrl); }, [](MarkForm &f) { f.key(Qt::Key_Space); },
          [](MarkForm &f) { f.click(7, {}, 0); }},
         {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        MarkForm f(row.mode);
        int changes = 0;
        f.grid->OnMarksChanged = [&](QObject *) { ++changes; };
        for (const Step &step : row.steps)
            step(f);
        EXPECT_EQ(f.marked(), row.marked);
        EXPECT_EQ(f.grid->MarkedCount(), int(row.marked.size()));
        if (row.currentRow >= 0) {
            EXPECT_EQ(f.grid->Row(), row.currentRow);
        }
        if (row.mode != 0 && !row.marked.empty()) {
            EXPECT_GT(changes, 0);
        }
    }
}

TEST(TExtCustomGrid, MarkOperations)
{
    TestGrid grid;
    grid.setRowCount(8);
    int changes = 0;
    grid.OnMarksChanged = [&](QObject *) { ++changes; };

    grid.SetMarks(true, 1, 3);
    EXPECT_EQ(grid.MarkedCount(), 0) << "mode 0 has no marks";
    EXPECT_EQ(changes, 0);

    grid.setMarkMode(1);
    grid.SetMarks(true, 0, 0);
    EXPECT_TRUE(grid.IsRowMarked(0));
    EXPECT_EQ(grid.MarkedCount(), 0) << "rows above the first selectable row do not count";
    grid.SetMarks(true, -5, 2);
    EXPECT_TRUE(grid.IsRowMarked(2)) << "rows outside are skipped, the rest marked";
    EXPECT_EQ(grid.MarkedCount(), 2);
    grid.SetMarks(true, 9, 6); // either direction, cut at the last row
    EXPECT_TRUE(grid.IsRowMarked(6));
    EXPECT_TRUE(grid.IsRowMarked(7));
    EXPECT_FALSE(grid.IsRowMarked(-1));
    EXPECT_FALSE(grid.IsRowMarked(8));
    grid.InvertMarks(0, 3);
    EXPECT_TRUE(grid.IsRowMarked(0)) << "inverting starts at the first selectable row";
    EXPECT_FALSE(grid.IsRowMarked(1));
    EXPECT_TRUE(grid.IsRowMarked(3));
    EXPECT_EQ(grid.MarkedCount(), 3);
    grid.SetMarks(false, -1, -1);
    EXPECT_EQ(grid.MarkedCount(), 0);
    EXPECT_TRUE(grid.IsRowMarked(0));
    const int before = changes;
    grid.SetRowMark(4, false);
    EXPECT_EQ(changes, before) << "an unchanged mark does nothing";
    grid.SetRowMark(4, true);
    EXPECT_EQ(changes, before + 1);

    grid.setRowCount(10);
    EXPECT_FALSE(grid.IsRowMarked(9)) << "new rows come unmarked";
    EXPECT_EQ(grid.MarkedCount(), 1);
    grid.setRowCount(4);
    EXPECT_EQ(grid.MarkedCount(), 0);

    grid.setMarkMode(2);
    EXPECT_TRUE(grid.IsRowMarked(0)) << "switching between modes 1 and 2 keeps the marks";
    grid.setMarkMode(0);
    EXPECT_FALSE(grid.IsRowMarked(0));
    EXPECT_THROW(grid.SetRowMark(1, true), Exception);
    grid.setMarkMode(1);
    EXPECT_FALSE(grid.IsRowMarked(0)) << "a new mark array starts unmarked";
    EXPECT_THROW(grid.setMarkMode(3), Exception);
    EXPECT_EQ(grid.MarkMode(), 1);
}
