// The cell-editor protocol, driven by real keys and clicks, with an editor that records every call the grid
// makes: the order of opening and closing, the write-through of each keystroke, focus moving into the
// editor, a failing editor, and the options and handler that keep the editor closed.
#include "tests/general/screens/grid_test_support.h"

#include <QLineEdit>

namespace {

class RecordingEditor : public QLineEdit, public IGridCellEditor
{
public:
    RecordingEditor(TestGrid *grid) : QLineEdit(grid->viewport()), m_grid(grid)
    {
        hide();
        connect(this, &QLineEdit::textEdited, this, [this] { m_grid->EditorChanged(this); });
    }

    QStringList calls;
    bool throwOnHide = false;

    void ApplyCellDrawInfo(TCellDrawInfo *) override { calls << QStringLiteral("ApplyCellDrawInfo"); }
    void UpdateContents() override { calls << QStringLiteral("UpdateContents"); }
    QString GetCellText() override
    {
        calls << QStringLiteral("GetCellText");
        return text();
    }
    void SetCellText(const QString &value) override
    {
        calls << QStringLiteral("SetCellText(%1)").arg(value);
        setText(value);
    }
    void Deselect() override { calls << QStringLiteral("Deselect"); }
    void HideEditor() override
    {
        calls << QStringLiteral("HideEditor");
        if (throwOnHide)
            throw Exception(QStringLiteral("kaputt"));
        const bool focused = hasFocus();
        hide();
        if (focused)
            m_grid->setFocus();
    }
    QWidget *GetEditHandle() override { return this; }
    void Invalidate() override { calls << QStringLiteral("Invalidate"); }
    void MoveEditor(const QRect &rect) override
    {
        calls << QStringLiteral("MoveEditor");
        setGeometry(rect);
        show();
        if (m_grid->hasFocus())
            setFocus();
    }
    bool PosEqual(const QRect &rect) override { return geometry() == rect; }
    void SelectAll() override
    {
        calls << QStringLiteral("SelectAll");
        selectAll();
    }
    void SetEditorFocus() override { calls << QStringLiteral("SetEditorFocus"); }
    void InvalidateEditor() override { calls << QStringLiteral("InvalidateEditor"); }
    void SendChar(QChar ch) override
    {
        calls << QStringLiteral("SendChar(%1)").arg(ch);
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch)));
    }
    void UpdateLoc(const QRect &rect) override
    {
        calls << QStringLiteral("UpdateLoc");
        setGeometry(rect);
    }
    bool EditorVisible() override { return isVisible(); }
    void WndProc(QEvent *) override { calls << QStringLiteral("WndProc"); }
    std::uint32_t GetClickTime() override { return m_clickTime; }
    void SetClickTime(std::uint32_t time) override
    {
        calls << QStringLiteral("SetClickTime");
        m_clickTime = time;
    }
    TExtCustomGrid *GetGrid() override { return m_grid; }
    void SetGrid(TExtCustomGrid *grid) override { m_grid = static_cast<TestGrid *>(grid); }

private:
    TestGrid *m_grid;
    std::uint32_t m_clickTime = 0;
};

struct EditorForm : GridForm
{
    RecordingEditor *editor = new RecordingEditor(grid);
    QList<TGridCoord> hidden;

    explicit EditorForm(TGridOptions options = DefaultGridOptions | goEditing)
    {
        grid->setOptions(options);
        grid->texts[{1, 1}] = QStringLiteral("eins");
        grid->texts[{1, 2}] = QStringLiteral("zwei");
        grid->editor = editor;
        grid->editorData = editor;
        grid->OnEditorHidden = [this](QObject *, int col, int row) { hidden << TGridCoord{col, row}; };
        show();
    }
    // The calls made since the last look.
    QStringList take() { return std::exchange(editor->calls, {}); }
};

const QStringList Opening = {QStringLiteral("ApplyCellDrawInfo"), QStringLiteral("SetCellText(eins)"),
                             QStringLiteral("SelectAll"), QStringLiteral("MoveEditor")};

} // namespace

TEST(TExtCustomGrid, EditorOpensWritesThroughAndCloses)
{
    EditorForm f;
    QTest::keyClick(f.grid, Qt::Key_F2);
    EXPECT_EQ(f.take(), Opening + QStringList{QStringLiteral("Deselect")});
    EXPECT_EQ(f.grid->Editor(), f.editor);
    EXPECT_EQ(f.grid->EditorData(), f.editor);
    EXPECT_EQ(f.grid->EditorCol(), 1);
    EXPECT_EQ(f.grid->EditorRow(), 1);
    EXPECT_TRUE(f.editor->hasFocus()) << "the editor took the focus";
    EXPECT_EQ(f.take(), QStringList()) << "focus moving into the editor closes nothing";
    EXPECT_EQ(f.editor->geometry(), f.grid->CellRect(1, 1));

    f.grid->textWrites = 0;
    QTest::keyClicks(f.editor, QStringLiteral("xyz"));
    EXPECT_EQ(f.grid->textWrites, 3) << "one write per keystroke";
    EXPECT_EQ(f.grid->text(1, 1), QStringLiteral("xyz"));

    f.take();
    f.grid->setLeftCol(2);
    EXPECT_EQ(f.take(), QStringList{QStringLiteral("UpdateLoc")}) << "the editor follows the view";
    f.grid->setLeftCol(1);
    f.take();

    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.centre(2, 2));
    EXPECT_EQ(f.take(), (QStringList{QStringLiteral("GetCellText"), QStringLiteral("HideEditor")}));
    EXPECT_EQ(f.hidden, (QList<TGridCoord>{{1, 1}}));
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_EQ(f.grid->EditorCol(), -1);
    EXPECT_FALSE(f.grid->EditorMode());
    EXPECT_TRUE(f.grid->hasFocus());
    EXPECT_EQ(currentCell(*f.grid), (TGridCoord{2, 2}));
}

TEST(TExtCustomGrid, TypingOpensTheEditorWithTheCharacter)
{
    EditorForm f;
    QTest::keyClick(f.grid, Qt::Key_Q);
    EXPECT_EQ(f.take(), Opening + QStringList{QStringLiteral("SendChar(q)")});
    QApplication::processEvents();
    EXPECT_EQ(f.editor->text(), QStringLiteral("q"));
    EXPECT_EQ(f.grid->text(1, 1), QStringLiteral("q"));
}

TEST(TExtCustomGrid, EnterSwitchesTheEditor)
{
    EditorForm f;
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_TRUE(f.grid->EditorMode());
    EXPECT_EQ(f.take(), Opening);
    f.grid->setFocus();
    EXPECT_EQ(f.take(), QStringList()) << "focus coming back from the editor reopens nothing";
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_FALSE(f.grid->EditorMode());
    EXPECT_EQ(f.grid->Editor(), nullptr);
}

TEST(TExtCustomGrid, AlwaysShownEditorFollowsTheCurrentCell)
{
    EditorForm f(DefaultGridOptions | goEditing | goAlwaysShowEditor);
    EXPECT_TRUE(f.grid->EditorMode());
    EXPECT_EQ(f.take(), Opening);
    f.grid->setRow(2);
    EXPECT_EQ(f.take(), (QStringList{QStringLiteral("GetCellText"), QStringLiteral("HideEditor"),
                                     QStringLiteral("ApplyCellDrawInfo"), QStringLiteral("SetCellText(zwei)"),
                                     QStringLiteral("SelectAll"), QStringLiteral("MoveEditor")}));
    EXPECT_EQ(f.grid->EditorRow(), 2);
    f.grid->setFocus();
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_TRUE(f.grid->EditorMode()) << "Enter does nothing";
    EXPECT_EQ(f.grid->Editor(), f.editor);
    f.take();
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.centre(2, 3));
    EXPECT_EQ(f.grid->EditorCol(), 2);
    EXPECT_EQ(f.grid->EditorRow(), 3);
    EXPECT_TRUE(f.take().contains(QStringLiteral("SetClickTime"))) << "the press time goes to the open editor";
}

TEST(TExtCustomGrid, LeavingTheGridClosesTheEditor)
{
    EditorForm f;
    auto *other = new QLineEdit(f.form.get());
    other->setGeometry(10, 200, 100, 22);
    other->show();
    QTest::keyClick(f.grid, Qt::Key_F2);
    QTest::keyClicks(f.editor, QStringLiteral("neu"));
    f.take();
    f.form->setActiveControl(other);
    EXPECT_EQ(f.take(), (QStringList{QStringLiteral("GetCellText"), QStringLiteral("HideEditor")}));
    EXPECT_FALSE(f.grid->EditorMode());
    EXPECT_EQ(f.grid->text(1, 1), QStringLiteral("neu"));
    EXPECT_TRUE(other->hasFocus());
}

TEST(TExtCustomGrid, FailingEditorIsForgotten)
{
    EditorForm f;
    QTest::keyClick(f.grid, Qt::Key_F2);
    f.editor->throwOnHide = true;
    f.take();
    EXPECT_THROW(f.grid->HideEditor(), Exception);
    EXPECT_EQ(f.take(), (QStringList{QStringLiteral("GetCellText"), QStringLiteral("HideEditor")}));
    EXPECT_EQ(f.grid->Editor(), nullptr);
    EXPECT_EQ(f.grid->EditorData(), nullptr);
    EXPECT_EQ(f.grid->EditorCol(), -1);
    EXPECT_EQ(f.grid->EditorRow(), -1);
    EXPECT_TRUE(f.hidden.isEmpty()) << "no hidden event for a failed close";
    f.grid->EditorChanged(f.editor);
    f.grid->UpdateText();
    EXPECT_EQ(f.take(), QStringList()) << "the forgotten editor is not asked again";
}

TEST(TExtCustomGrid, EditorStaysClosed)
{
    struct Row
    {
        const char *name;
        TGridOptions options;
        Qt::Key key;
        bool allow;
    };
    const Row rows[] = {
        {"row select with editing, F2", DefaultGridOptions | goEditing | goRowSelect, Qt::Key_F2, true},
        {"row select with editing, typing", DefaultGridOptions | goEditing | goRowSelect, Qt::Key_Q, true},
        {"without editing, F2", DefaultGridOptions, Qt::Key_F2, true},
        {"OnCanEditCell refuses", DefaultGridOptions | goEditing, Qt::Key_F2, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EditorForm f(row.options);
        QList<TGridCoord> asked;
        f.grid->OnCanEditCell = [&](QObject *, int col, int cellRow, bool &allow) {
            asked << TGridCoord{col, cellRow};
            allow = row.allow;
        };
        QTest::keyClick(f.grid, row.key);
        EXPECT_EQ(f.take(), QStringList());
        EXPECT_EQ(f.grid->Editor(), nullptr);
        if (!row.allow) {
            EXPECT_EQ(asked, (QList<TGridCoord>{{1, 1}}));
            EXPECT_TRUE(f.grid->EditorMode()) << "the editor mode stays on";
        }
    }
}
