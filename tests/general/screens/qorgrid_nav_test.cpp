// Moving through the framework grid: the search for the next cell with an editor in its twelve directions,
// moving on from the editor by AdvanceDirection and out of the grid at its end, and the keys skipping hidden
// rows and columns.
#include "general/screens/inputs/qormaskedit.h"
#include "tests/general/screens/qorgrid_test_support.h"

TEST(TQORCustomGrid, FindEditableCellInEveryDirection)
{
    // Data area columns 1..4, rows 1..4; cell (3, 2) is read-only.
    EditGridForm f;
    TGridStyle readOnly;
    readOnly.setEditable(false);
    f.grid->setCellStyles(3, 2, &readOnly);
    struct Row
    {
        int direction;
        bool reverse;
        TGridCoord start;
        bool found;
        TGridCoord cell;
    };
    const Row rows[] = {
        {0, false, {2, 2}, false, {}},     {1, false, {4, 3}, true, {1, 2}}, // right, on at the start of the row above
        {2, false, {2, 2}, true, {4, 2}},                                    // right, over the read-only cell
        {2, false, {4, 2}, false, {}},                                       // right, no wrapping
        {3, false, {4, 1}, true, {1, 2}},                                    // right, on at the start of the row below
        {3, false, {4, 4}, false, {}},                                       // the last cell
        {4, false, {2, 4}, true, {3, 1}},                                    // down, on at the top of the column right
        {5, false, {3, 1}, true, {3, 3}},                                    // down, over the read-only cell
        {6, false, {4, 4}, true, {3, 1}},                                    // down, on at the top of the column left
        {7, false, {1, 1}, true, {4, 2}},                                    // left, on at the end of the row below
        {8, false, {4, 2}, true, {2, 2}},                                    // left, over the read-only cell
        {9, false, {1, 3}, true, {4, 2}},                                    // left, on at the end of the row above
        {10, false, {4, 1}, true, {3, 4}},                                   // up, on at the bottom of the column left
        {11, false, {3, 3}, true, {3, 1}},                                   // up, over the read-only cell
        {12, false, {2, 1}, true, {3, 4}},                                   // up, on at the bottom of the column right
        {1, true, {1, 2}, true, {4, 3}},   {2, true, {4, 2}, true, {2, 2}},   {3, true, {1, 2}, true, {4, 1}},
        {4, true, {3, 1}, true, {2, 4}},   {5, true, {3, 3}, true, {3, 1}},   {6, true, {2, 1}, true, {3, 4}},
        {7, true, {4, 2}, true, {1, 1}},   {8, true, {2, 2}, true, {4, 2}},   {9, true, {4, 1}, true, {1, 2}},
        {10, true, {2, 4}, true, {3, 1}},  {11, true, {3, 1}, true, {3, 3}},  {12, true, {3, 4}, true, {2, 1}},
        {9, true, {4, 4}, false, {}},      {2, false, {-1, 1}, true, {1, 1}}, // no column: from before the first
        {2, true, {-1, 3}, true, {3, 3}},                                     // no column, backwards: from the last
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "direction " << row.direction << (row.reverse ? " reverse" : "") << " from "
                                        << row.start.X << "," << row.start.Y);
        f.grid->setCol(2);
        f.grid->setRow(4);
        EXPECT_EQ(f.grid->FindEditableCell(row.direction, row.reverse, row.start.X, row.start.Y), row.found);
        EXPECT_EQ(currentCell(*f.grid), (row.found ? row.cell : TGridCoord{2, 4}));
    }
}

TEST(TQORCustomGrid, AMissingEditorIsReportedOncePerSearch)
{
    MessageRecorder messages;
    EditGridForm f;
    f.grid->DefaultStyle().setEditor(QString());
    TColGridStyle missing;
    missing.setEditor(QStringLiteral("Nix"));
    f.grid->setColStyles(2, &missing);
    TColGridStyle present;
    present.setEditor(QStringLiteral("Edit1"));
    f.grid->setColStyles(4, &present);
    EXPECT_FALSE(f.grid->FindEditableCell(5, false, 2, 0)) << "down column 2: four cells without an editor";
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Editor nicht da: Zeile -1 Spalte 2")});
    messages.texts.clear();
    EXPECT_TRUE(f.grid->FindEditableCell(3, false, 1, 1));
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{4, 1}));
    EXPECT_EQ(messages.texts.size(), 1);
}

TEST(TQORCustomGrid, TheEditorMovesOnByAdvanceDirection)
{
    // Data area columns 1..2, rows 1..2; the next control after the grid is an edit field. The form leaves
    // keypad minus to the fields.
    EditGridForm f(3, 3);
    f.form->setKeypadMinus(false);
    auto *after = new TQORMaskEdit(f.form.get());
    after->move(10, 200);
    f.grid->setAdvanceDirection(3);
    int noNext = 0;
    int noPrev = 0;
    f.grid->OnNoNextCell = [&](QObject *) { ++noNext; };
    f.grid->OnNoPrevCell = [&](QObject *) { ++noPrev; };
    f.show();
    auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    };
    press(Qt::Key_F2);
    ASSERT_TRUE(f.editing(1, 1));
    press(Qt::Key_Return);
    EXPECT_TRUE(f.editing(2, 1));
    press(Qt::Key_Return);
    EXPECT_TRUE(f.editing(1, 2)) << "on at the start of the next row";
    press(Qt::Key_Return);
    EXPECT_TRUE(f.editing(2, 2));
    press(Qt::Key_Return);
    EXPECT_EQ(noNext, 1) << "no cell after the last";
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{2, 2}));
    EXPECT_TRUE(f.grid->hasFocus()) << "the focus stays without LeaveGridAtEnd";

    // Keypad minus asks the field for the previous one: the editor moves back.
    TMyNumFlags flags = f.editor->GetmyNumFlags();
    flags.include(mnfPrevWhenNumMinus);
    f.editor->SetmyNumFlags(flags);
    press(Qt::Key_F2);
    press(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(f.editing(1, 2));

    // SkipAdvance keeps the next move on the cell, once.
    f.grid->setSkipAdvance(true);
    press(Qt::Key_Return);
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{1, 2}));
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_FALSE(f.grid->SkipAdvance());

    // With LeaveGridAtEnd the focus goes on to the next control, and back to the previous one.
    f.grid->setLeaveGridAtEnd(true);
    f.grid->setCol(2);
    f.grid->setRow(2);
    press(Qt::Key_F2);
    press(Qt::Key_Return);
    EXPECT_EQ(noNext, 2);
    EXPECT_TRUE(after->hasFocus());
    f.form->setActiveControl(f.grid);
    f.grid->setCol(1);
    f.grid->setRow(1);
    press(Qt::Key_F2);
    ASSERT_TRUE(f.editing(1, 1));
    press(Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(noPrev, 1);
    EXPECT_TRUE(after->hasFocus()) << "the previous control, wrapping round the form";
}

TEST(TQORCustomGrid, KeysSkipHiddenColumnsAndRows)
{
    struct Row
    {
        const char *name;
        TGridCoord start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TGridCoord cell;
    };
    // A 7 x 7 grid whose column 2, row 2, column 6 and row 6 are hidden.
    const Row rows[] = {
        {"Right over column 2", {1, 1}, Qt::Key_Right, {}, {3, 1}},
        {"Left over column 2", {3, 3}, Qt::Key_Left, {}, {1, 3}},
        {"Down over row 2", {1, 1}, Qt::Key_Down, {}, {1, 3}},
        {"Up over row 2", {3, 3}, Qt::Key_Up, {}, {3, 1}},
        {"Right at the last visible column", {5, 1}, Qt::Key_Right, {}, {5, 1}},
        {"End: the last visible column", {1, 3}, Qt::Key_End, {}, {5, 3}},
        {"Ctrl+End: the last visible cell", {1, 1}, Qt::Key_End, Qt::ControlModifier, {5, 5}},
        {"Ctrl+Home: the first visible cell", {5, 5}, Qt::Key_Home, Qt::ControlModifier, {1, 1}},
        {"Tab over column 2", {1, 1}, Qt::Key_Tab, {}, {3, 1}},
        {"Tab from the last visible column: the next visible row", {5, 1}, Qt::Key_Tab, {}, {1, 3}},
        {"Tab from the last visible cell: the first row", {5, 5}, Qt::Key_Tab, {}, {1, 1}},
        {"Shift+Tab from the first column: the previous visible row",
         {1, 3},
         Qt::Key_Backtab,
         Qt::ShiftModifier,
         {5, 1}},
        {"Shift+Tab over column 2", {3, 3}, Qt::Key_Backtab, Qt::ShiftModifier, {1, 3}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QORGridForm f(7, 7);
        f.grid->setOptions(DefaultGridOptions | goTabs);
        for (const int i : {2, 6}) {
            TColGridStyle column;
            f.grid->setColStyles(i, &column);
            f.grid->ColStyles(i)->setVisible(false);
            TRowGridStyle hiddenRow;
            f.grid->setRowStyles(i, &hiddenRow);
            f.grid->RowStyles(i)->setVisible(false);
        }
        EXPECT_EQ(f.grid->ColWidths(2), -1);
        EXPECT_EQ(f.grid->FirstVisibleCol(), 1);
        EXPECT_EQ(f.grid->LastVisibleCol(), 5);
        EXPECT_EQ(f.grid->LastVisibleRow(), 5);
        f.show();
        f.grid->setCol(row.start.X);
        f.grid->setRow(row.start.Y);
        QTest::keyClick(f.grid, row.key, row.modifiers);
        EXPECT_EQ(currentCell(*f.grid), row.cell);
        EXPECT_EQ(f.grid->Selection(), (TGridRect{row.cell.X, row.cell.Y, row.cell.X, row.cell.Y}))
            << "the anchor moved along";
    }
}

TEST(TQORCustomGrid, RightToLeftLeftAndRightAreMirrored)
{
    // A 10 x 5 grid right to left, column 2 hidden: each key goes where the other one goes left to right.
    struct Row
    {
        const char *name;
        TGridCoord start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TGridOptions options;
        TGridCoord cell;
    };
    const Row rows[] = {
        {"Left: the next column, over column 2", {1, 1}, Qt::Key_Left, {}, DefaultGridOptions, {3, 1}},
        {"Right: the previous column", {4, 1}, Qt::Key_Right, {}, DefaultGridOptions, {3, 1}},
        {"Right at the first column", {1, 1}, Qt::Key_Right, {}, DefaultGridOptions, {1, 1}},
        {"Ctrl+Left: a page on", {1, 1}, Qt::Key_Left, Qt::ControlModifier, DefaultGridOptions, {3, 1}},
        {"Ctrl+Right: a page back", {7, 1}, Qt::Key_Right, Qt::ControlModifier, DefaultGridOptions, {5, 1}},
        {"row selection, Left: the next row", {1, 1}, Qt::Key_Left, {}, DefaultGridOptions | goRowSelect, {1, 2}},
        {"row selection, Right: the previous row", {1, 3}, Qt::Key_Right, {}, DefaultGridOptions | goRowSelect, {1, 2}},
    };
    auto run = [](const Row &row, Qt::LayoutDirection direction, Qt::Key key) {
        QORGridForm f(10, 5);
        f.grid->setOptions(row.options);
        TColGridStyle hidden;
        hidden.setVisible(false);
        f.grid->setColStyles(2, &hidden);
        f.form->setLayoutDirection(direction);
        f.show();
        f.grid->setCol(row.start.X);
        f.grid->setRow(row.start.Y);
        QTest::keyClick(f.grid, key, row.modifiers);
        return std::make_pair(currentCell(*f.grid), f.grid->LeftCol());
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto [cell, leftCol] = run(row, Qt::RightToLeft, row.key);
        EXPECT_EQ(cell, row.cell);
        const auto [ltrCell, ltrLeftCol] =
            run(row, Qt::LeftToRight, row.key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left);
        EXPECT_EQ(cell, ltrCell);
        EXPECT_EQ(leftCol, ltrLeftCol);
    }
}
