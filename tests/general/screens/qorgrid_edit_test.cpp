// Editing the framework grid's cells in its in-place editor, with real keys: opening by typing, the text
// following each keystroke, the keys the editor hands to the grid, the keypad keys that move the editor on,
// hiding on an empty rectangle, and which writes reload the open editor.
#include "general/screens/stdbutton.h"
#include "tests/general/screens/qorgrid_test_support.h"

namespace {

// The form of EditGridForm with the texts "c,r" in the data cells, shown with the grid focused.
struct TextGridForm : EditGridForm
{
    explicit TextGridForm(int cols = 5, int rows = 5, TGridOptions options = DefaultGridOptions | goEditing)
        : EditGridForm(cols, rows, options)
    {
        for (int c = 1; c < cols; ++c) {
            for (int r = 1; r < rows; ++r)
                grid->setCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
        }
        show();
    }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QApplication::processEvents();
    }
};

} // namespace

TEST(TQORInplaceEdit, TypingOpensTheEditorAndEveryKeystrokeReachesTheCell)
{
    TextGridForm f;
    QStringList written;
    f.grid->OnSetEditText = [&](QObject *, int, int, const QString &value) { written << value; };
    f.type(Qt::Key_Q);
    ASSERT_TRUE(f.editing(1, 1));
    EXPECT_TRUE(f.editor->hasFocus());
    EXPECT_EQ(f.editor->text(), QStringLiteral("q")) << "the character replaced the selected text";
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("q"));
    f.type(Qt::Key_R);
    f.type(Qt::Key_S);
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("qrs"));
    EXPECT_EQ(written.mid(written.size() - 3),
              QStringList({QStringLiteral("q"), QStringLiteral("qr"), QStringLiteral("qrs")}))
        << written.join(u'|').toStdString();
    f.type(Qt::Key_Backspace);
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("qr"));

    // Enter finishes the cell: the editor closes with its text in the cell.
    f.type(Qt::Key_Return);
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_FALSE(f.editor->isVisible());
    EXPECT_TRUE(f.grid->hasFocus());
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("qr"));

    // Backspace typed on the grid opens the editor and deletes the selected text.
    f.type(Qt::Key_Backspace);
    ASSERT_TRUE(f.editing(1, 1));
    EXPECT_EQ(f.grid->Cells(1, 1), QString());
}

TEST(TQORInplaceEdit, KeysThatGoToTheGrid)
{
    TextGridForm f(5, 12);
    auto *cancel = new TQORStdButton(f.form.get());
    cancel->setKind(bkAbbrechen);
    int cancelled = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&] { ++cancelled; });
    QList<int> gridKeys;
    f.grid->OnKeyDown = [&](QObject *, int &key, vcl::ShiftState) { gridKeys << key; };

    f.grid->setRow(6);
    f.type(Qt::Key_F2);
    ASSERT_TRUE(f.editing(1, 6));
    gridKeys.clear();
    f.type(Qt::Key_Escape);
    EXPECT_EQ(gridKeys, QList<int>{vcl::Vk::Escape}) << "the grid got Escape";
    EXPECT_EQ(cancelled, 0) << "not the form's cancel button";
    EXPECT_EQ(f.grid->Cells(1, 6), QStringLiteral("1,6"));

    f.type(Qt::Key_Tab);
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{2, 6})) << "Tab moved to the next cell";
    EXPECT_EQ(f.grid->Cells(1, 6), QStringLiteral("1,6")) << "and typed nothing";

    f.type(Qt::Key_F2);
    ASSERT_TRUE(f.editing(2, 6));
    f.type(Qt::Key_PageUp);
    EXPECT_LT(f.grid->Row(), 6) << "Page Up moved a page up";
    EXPECT_EQ(f.grid->Cells(2, 6), QStringLiteral("2,6"));

    // The keys that stay with the field: Up and Down do not move the cell, Left and Right the caret.
    f.grid->setRow(6);
    f.type(Qt::Key_F2);
    f.type(Qt::Key_Up);
    f.type(Qt::Key_Left);
    EXPECT_TRUE(f.editing(2, 6));
    EXPECT_EQ(f.editor->cursorPosition(), 2);
}

TEST(TQORInplaceEdit, LeftAndRightAtTheTextsEnds)
{
    struct Row
    {
        const char *name;
        TGridOptions options;
        int caret;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TGridCoord cell; // where the editor is afterwards
        int caretAfter;
    };
    const TGridOptions always = DefaultGridOptions | goEditing | goAlwaysShowEditor;
    const TGridOptions editing = DefaultGridOptions | goEditing;
    const Row rows[] = {
        {"Left at 0, editor always shown: the cell to the left", always, 0, Qt::Key_Left, {}, {1, 2}, -1},
        {"Left inside the text: the caret", always, 2, Qt::Key_Left, {}, {2, 2}, 1},
        {"Ctrl+Left inside the text: the cell to the left", always, 2, Qt::Key_Left, Qt::ControlModifier, {1, 2}, -1},
        {"Right at the end: the cell to the right", always, 3, Qt::Key_Right, {}, {3, 2}, -1},
        {"Home at 0: the first column", always, 0, Qt::Key_Home, {}, {1, 2}, -1},
        {"Left at 0 without the option: stays in the editor", editing, 0, Qt::Key_Left, {}, {2, 2}, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TextGridForm f(5, 5, row.options);
        f.grid->setCol(2);
        f.grid->setRow(2);
        f.grid->setEditorMode(true);
        ASSERT_TRUE(f.editing(2, 2));
        f.editor->setCursorPosition(row.caret);
        f.type(row.key, row.modifiers);
        EXPECT_EQ(currentCell(*f.grid), row.cell);
        EXPECT_TRUE(f.editing(row.cell.X, row.cell.Y));
        if (row.caretAfter >= 0) {
            EXPECT_EQ(f.editor->cursorPosition(), row.caretAfter);
        }
        EXPECT_EQ(f.grid->Cells(2, 2), QStringLiteral("2,2"));
    }
}

TEST(TQORInplaceEdit, TheEditorCoversItsCellOnEitherSide)
{
    // Right to left, column 1 stands left of the fixed column at the right edge; the open editor goes along
    // when the direction changes.
    TextGridForm f;
    f.form->setLayoutDirection(Qt::RightToLeft);
    f.type(Qt::Key_F2);
    ASSERT_TRUE(f.editing(1, 1));
    EXPECT_EQ(f.grid->CellRect(1, 1).right(), f.viewport()->width() - 1 - 65);
    EXPECT_EQ(f.editor->geometry(), f.grid->CellRect(1, 1));
    f.form->setLayoutDirection(Qt::LeftToRight);
    ASSERT_TRUE(f.editing(1, 1));
    EXPECT_EQ(f.grid->CellRect(1, 1).left(), 65);
    EXPECT_EQ(f.editor->geometry(), f.grid->CellRect(1, 1));
}

TEST(TQORInplaceEdit, KeypadStarAndSlashMoveTheEditorOnlyWithTheirFlags)
{
    struct Row
    {
        const char *name;
        TMyNumFlag flag; // mnfShowWhenZero: neither of the two
        Qt::Key key;
        TGridCoord cell;
        QString typed;
    };
    const Row rows[] = {
        {"* without mnfNextWhenNumPlus types a star", mnfShowWhenZero, Qt::Key_Asterisk, {2, 2}, QStringLiteral("*")},
        {"* with mnfNextWhenNumPlus moves down", mnfNextWhenNumPlus, Qt::Key_Asterisk, {2, 3}, QString()},
        {"/ without mnfPrevWhenNumMinus types a slash", mnfShowWhenZero, Qt::Key_Slash, {2, 2}, QStringLiteral("/")},
        {"/ with mnfPrevWhenNumMinus moves up", mnfPrevWhenNumMinus, Qt::Key_Slash, {2, 1}, QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TextGridForm f;
        f.grid->setAdvanceDirection(3);
        TMyNumFlags flags = f.editor->GetmyNumFlags();
        flags.include(row.flag);
        f.editor->SetmyNumFlags(flags);
        f.grid->setCol(2);
        f.grid->setRow(2);
        f.type(Qt::Key_F2);
        ASSERT_TRUE(f.editing(2, 2));
        f.type(row.key, Qt::KeypadModifier);
        EXPECT_EQ(currentCell(*f.grid), row.cell);
        EXPECT_TRUE(f.editing(row.cell.X, row.cell.Y));
        EXPECT_EQ(f.grid->Cells(2, 2), QStringLiteral("2,2") + row.typed);
        for (const int r : {1, 3})
            EXPECT_EQ(f.grid->Cells(2, r), QStringLiteral("2,%1").arg(r)) << "nothing typed into the next cell";
    }
}

TEST(TQORInplaceEdit, AnEmptyRectangleHidesTheEditor)
{
    TextGridForm f(8, 5, DefaultGridOptions | goEditing | goAlwaysShowEditor);
    ASSERT_TRUE(f.editing(1, 1));
    f.grid->setLeftCol(4); // column 1 scrolls out of the view
    EXPECT_EQ(f.grid->Editor(), f.editor) << "still open";
    EXPECT_FALSE(f.editor->isVisible());
    f.grid->setLeftCol(1);
    EXPECT_TRUE(f.editor->isVisible());
    EXPECT_EQ(f.editor->geometry(), f.grid->CellRect(1, 1));
    EXPECT_TRUE(f.editor->PosEqual(f.grid->CellRect(1, 1)));
}

TEST(TQORInplaceEdit, OnlyWritesFromElsewhereReloadTheEditor)
{
    TextGridForm f;
    int reloads = 0;
    f.grid->OnEditorHidden = [&](QObject *, int, int) { ++reloads; };
    f.type(Qt::Key_F2);
    f.type(Qt::Key_A);
    f.type(Qt::Key_B);
    EXPECT_EQ(reloads, 0) << "the editor's own text coming back";
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("1,1ab"));

    f.grid->setCells(1, 1, QStringLiteral("neu"));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(f.editing(1, 1));
    EXPECT_EQ(f.editor->text(), QStringLiteral("neu"));
    f.grid->setCells(2, 1, QStringLiteral("nebenan"));
    EXPECT_EQ(reloads, 1) << "another cell";

    // A handler of the written text that changes it reloads the editor with its text.
    f.grid->OnSetEditText = [&](QObject *, int col, int row, const QString &value) {
        if (value != value.toUpper())
            f.grid->setCells(col, row, value.toUpper());
    };
    f.editor->setCursorPosition(3);
    f.type(Qt::Key_X);
    EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("NEUX"));
    EXPECT_EQ(f.editor->text(), QStringLiteral("NEUX"));
    EXPECT_EQ(reloads, 2);

    // Clearing the row writes its cell list directly: the open editor keeps its text and, closing, writes it
    // back.
    f.grid->OnSetEditText = nullptr;
    f.grid->Rows(1)->Clear();
    EXPECT_EQ(f.grid->Cells(1, 1), QString());
    EXPECT_EQ(f.editor->text(), QStringLiteral("NEUX"));
    EXPECT_EQ(reloads, 2);
}

TEST(TQORCustomGrid, EditableComesFromEveryStyleAndTheEditorFromTheFirstThatNamesOne)
{
    TextGridForm f;
    MessageRecorder messages;
    TGridStyle editableCell;
    editableCell.setEditable(true);
    f.grid->setCellStyles(2, 2, &editableCell);
    TRowGridStyle readOnlyRow;
    readOnlyRow.setEditable(false);
    f.grid->setRowStyles(2, &readOnlyRow);
    f.grid->setCol(2);
    f.grid->setRow(2);
    f.type(Qt::Key_Q);
    EXPECT_EQ(f.grid->Editor(), nullptr) << "the row's false beats the cell's true";
    EXPECT_EQ(f.grid->Cells(2, 2), QStringLiteral("2,2"));

    // A column style naming a missing editor is reported; the default style's editor serves the cell. The
    // edit limit is the effective style's: the column style's.
    TColGridStyle missing;
    missing.setEditor(QStringLiteral("Nix"));
    missing.setEditLimit(7);
    f.grid->setColStyles(3, &missing);
    f.grid->setCol(3);
    f.grid->setRow(3);
    f.type(Qt::Key_F2);
    EXPECT_TRUE(f.editing(3, 3));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Editor nicht da: Zeile -1 Spalte 3")});
    EXPECT_EQ(f.grid->GetEditLimit(), 7);
}

TEST(TQORInplaceEdit, MadeFromTheCellEditorClassList)
{
    ASSERT_EQ(GridCellEditorClasses().size(), 1u);
    QORGridForm f;
    const TGridCellEditorClass editorClass = f.grid->EditorClass();
    EXPECT_EQ(editorClass.ClassName, QStringLiteral("TQORInplaceEdit"));
    QWidget *editor = editorClass.Create(f.form.get());
    f.grid->AddEditor(editor, QStringLiteral("Zelle"));
    EXPECT_EQ(editor->parentWidget(), f.viewport()) << "attached to the grid";
    EXPECT_EQ(dynamic_cast<TQORInplaceEdit *>(editor)->Grid(), f.grid);
    EXPECT_EQ(f.grid->FindGridEditor(QStringLiteral("ZELLE"))->Editor(), editor);
    TestGrid baseGrid;
    EXPECT_THROW(dynamic_cast<TQORInplaceEdit *>(editor)->SetGrid(&baseGrid), Exception) << "only a framework grid";
}
