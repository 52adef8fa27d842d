// Grid styles: defaults from the user's look settings, copying, name paths, the editor name, repainting the
// style's own area, and hiding and showing columns and rows.
#include "general/foundation/looksettings.h"
#include "general/screens/grids/gridstyle.h"
#include "platform/vcl/loading.h"
#include "tests/general/screens/grid_test_support.h"

#include <QPaintEvent>

#include <functional>

namespace {

// A grid with an editor list of one entry, "Edit1", and a count of visibility changes.
class StyleGrid : public TestGrid
{
public:
    using TestGrid::TestGrid;
    int lookups = 0;
    int rangeUpdates = 0;
    TGridEditorItem *entry = reinterpret_cast<TGridEditorItem *>(&lookups); // never dereferenced

    TGridEditorItem *FindGridEditor(const QString &name) const override
    {
        ++const_cast<StyleGrid *>(this)->lookups;
        return name.compare(QStringLiteral("Edit1"), Qt::CaseInsensitive) == 0 ? entry : nullptr;
    }
    std::function<void()> onRangeUpdate;
    void UpdateVisibleRange() override
    {
        ++rangeUpdates;
        if (onRangeUpdate)
            onRangeUpdate();
    }
};

// Collects what the viewport repaints.
struct PaintRecorder : QObject
{
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

TEST(TGridStyle, NewStylesTakeTheUsersInputFieldLook)
{
    TGridStyle style;
    EXPECT_EQ(style.ApplyVector(), gcAllApply);
    EXPECT_EQ(style.Alignment(), taLeftJustify);
    EXPECT_EQ(style.Layout(), tlTop);
    EXPECT_FALSE(style.WordWrap());
    EXPECT_TRUE(style.Editable());
    EXPECT_EQ(style.EditLimit(), 0);
    EXPECT_EQ(style.Color().color(), GetQorColor(sctEingabeH));
    EXPECT_EQ(style.Color().colorTyp(), sctEingabeH);
    EXPECT_EQ(style.InternalFont().Color, GetQorColor(sctEingabeV));
    EXPECT_EQ(style.InternalFont().Name, GetQorFontName(sfnDefaultProp));
    EXPECT_EQ(style.InternalFont().size(), GetQorFontSize(sfsMedium));
    EXPECT_EQ(style.Col(), -1);
    EXPECT_EQ(style.Row(), -1);
    EXPECT_EQ(style.GetNamePath(), QStringLiteral("TGridStyle"));
    TColGridStyle column;
    EXPECT_TRUE(column.Visible());
    EXPECT_TRUE(column.Sortable());
    TRowGridStyle row;
    EXPECT_TRUE(row.Visible());

    style.setAlignment(taCenter);
    style.setWordWrap(true);
    style.setEditable(false);
    style.setEditMask(QStringLiteral("999"));
    style.Color().setColor(clRed);
    style.Font().setSize(14);
    style.Reset(nullptr);
    EXPECT_EQ(style.Alignment(), taLeftJustify);
    EXPECT_FALSE(style.WordWrap());
    EXPECT_TRUE(style.Editable());
    EXPECT_TRUE(style.EditMask().isEmpty());
    EXPECT_EQ(style.Color().color(), GetQorColor(sctEingabeH));
    EXPECT_EQ(style.InternalFont().size(), 14) << "Reset leaves the font";
}

TEST(TGridStyle, AssignCopiesAllButTagAndCompareFunction)
{
    TGridStyle source;
    source.setAlignment(taRightJustify);
    source.setLayout(tlBottom);
    source.setWordWrap(true);
    source.setApplyVector(gcColorApply | gcFontNameApply);
    source.setEditable(false);
    source.setEditLimit(7);
    source.setEditMask(QStringLiteral("AA"));
    source.Color().setColor(clLime);
    source.Font().setName(QStringLiteral("Courier New"));
    source.setEditor(QStringLiteral("Edit1"));
    source.setTag(42);
    source.setRowCompareFunc([](vcl::StringList &, vcl::StringList &) { return 1; });

    TGridStyle target;
    target.Assign(source);
    EXPECT_EQ(target.Alignment(), taRightJustify);
    EXPECT_EQ(target.Layout(), tlBottom);
    EXPECT_TRUE(target.WordWrap());
    EXPECT_EQ(target.ApplyVector(), gcColorApply | gcFontNameApply);
    EXPECT_FALSE(target.Editable());
    EXPECT_EQ(target.EditLimit(), 7);
    EXPECT_EQ(target.EditMask(), QStringLiteral("AA"));
    EXPECT_EQ(target.Color().color(), clLime);
    EXPECT_EQ(target.Color().colorTyp(), sctDelphi);
    EXPECT_EQ(target.InternalFont().Name, QStringLiteral("Courier New"));
    EXPECT_EQ(target.Editor(), QStringLiteral("Edit1"));
    EXPECT_EQ(target.Tag(), 0);
    EXPECT_FALSE(target.RowCompareFunc());

    TRowGridStyle hiddenRow;
    hiddenRow.setHeight(33);
    hiddenRow.setVisible(false);
    TRowGridStyle rowCopy;
    rowCopy.Assign(hiddenRow);
    EXPECT_FALSE(rowCopy.Visible());
    EXPECT_EQ(rowCopy.Height(), 33);
}

TEST(TGridStyle, OwnerGivesNamePathAndRepaintsTheStylesArea)
{
    GridForm f;
    f.grid->setObjectName(QStringLiteral("Gitter"));
    f.show();
    TGridStyle cell;
    cell.setGridOwner(f.grid, 2, 5);
    TColGridStyle column;
    column.setGridOwner(f.grid, 3, -1);
    TRowGridStyle row;
    row.setGridOwner(f.grid, -1, 4);
    EXPECT_EQ(cell.GetNamePath(), QStringLiteral("Gitter.CellStyles[2,5]"));
    EXPECT_EQ(column.GetNamePath(), QStringLiteral("Gitter.ColStyles[3]"));
    EXPECT_EQ(row.GetNamePath(), QStringLiteral("Gitter.RowStyles[4]"));

    PaintRecorder recorder;
    f.viewport()->installEventFilter(&recorder);
    QApplication::processEvents();
    recorder.painted = QRegion();
    const TColor gridColor = f.grid->Color();
    column.Color().setColor(clYellow);
    QApplication::processEvents();
    EXPECT_EQ(f.grid->Color(), gridColor) << "a column style leaves the grid's colour";
    EXPECT_FALSE(recorder.painted.isEmpty());
    const QRect columnArea(f.grid->CellRect(3, 0).left(), 0, f.grid->CellRect(3, 0).width() + 1,
                           f.viewport()->height());
    EXPECT_TRUE(columnArea.contains(recorder.painted.boundingRect())) << "only the column is repainted";

    TGridDefaultStyle defaults;
    defaults.setGridOwner(f.grid, -1, -1);
    defaults.Color().setColor(clAqua);
    EXPECT_EQ(f.grid->Color(), clAqua) << "the default style's colour is the grid's";
    defaults.Font().setSize(12);
    EXPECT_EQ(f.grid->Font().size(), 12);
    f.viewport()->removeEventFilter(&recorder);
}

TEST(TGridStyle, HidingAndShowingColumnsAndRows)
{
    struct Row
    {
        const char *name;
        bool column;
        int lineWidth;
        int size;
        int shownAgain;
    };
    const Row rows[] = {
        {"column of 80", true, 1, 80, 80},
        {"column with line width 3", true, 3, 80, 80},
        {"column of width 0 comes back at the default", true, 1, 0, 64},
        {"row of 30", false, 1, 30, 30},
        {"row of height 0 comes back at the default", false, 1, 0, 24},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BasicGridForm<StyleGrid> f;
        StyleGrid *grid = f.grid;
        grid->setGridLineWidth(row.lineWidth);
        f.show();
        TColGridStyle columnStyle;
        TRowGridStyle rowStyle;
        if (row.column) {
            grid->setColWidths(2, row.size);
            columnStyle.setGridOwner(grid, 2, -1);
        } else {
            grid->setRowHeights(2, row.size);
            rowStyle.setGridOwner(grid, -1, 2);
        }
        auto gridSize = [&] { return row.column ? grid->ColWidths(2) : grid->RowHeights(2); };
        bool seenVisible = true;
        grid->onRangeUpdate = [&] { seenVisible = row.column ? columnStyle.Visible() : rowStyle.Visible(); };
        const QRect next = row.column ? grid->CellRect(3, 1) : grid->CellRect(1, 3);
        const QRect hiddenCell = row.column ? grid->CellRect(2, 1) : grid->CellRect(1, 2);

        row.column ? columnStyle.setVisible(false) : rowStyle.setVisible(false);
        EXPECT_EQ(gridSize(), -row.lineWidth);
        EXPECT_EQ(row.column ? columnStyle.Width() : rowStyle.Height(), row.size) << "the style keeps the size";
        EXPECT_EQ(grid->rangeUpdates, 1);
        EXPECT_FALSE(seenVisible) << "the grid looks for its visible range with the new visibility";
        if (row.size > 0) {
            const QRect moved = row.column ? grid->CellRect(3, 1) : grid->CellRect(1, 3);
            EXPECT_EQ(row.column ? moved.left() : moved.top(), row.column ? hiddenCell.left() : hiddenCell.top())
                << "the hidden one and its line take no room";
            EXPECT_NE(moved, next);
        }

        row.column ? columnStyle.setVisible(true) : rowStyle.setVisible(true);
        EXPECT_EQ(gridSize(), row.shownAgain);
        EXPECT_EQ(grid->rangeUpdates, 2);
        EXPECT_TRUE(seenVisible);
    }

    // A hidden row style keeps a new height for later; the grid's row stays hidden.
    TestGrid grid;
    TRowGridStyle rowStyle;
    rowStyle.setGridOwner(&grid, -1, 1);
    rowStyle.setVisible(false);
    rowStyle.setHeight(50);
    EXPECT_EQ(grid.RowHeights(1), -1);
    rowStyle.setVisible(true);
    EXPECT_EQ(grid.RowHeights(1), 50);
}

TEST(TGridStyle, EditorNameAndItsEntry)
{
    MessageRecorder messages;
    StyleGrid grid;
    TGridStyle style;
    style.setGridOwner(&grid, 2, 5);
    {
        DesignScope designing;
        style.setEditor(QStringLiteral("Nix"));
        EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Editor nicht da: Zeile 5 Spalte 2")});
        EXPECT_TRUE(style.Editor().isEmpty()) << "refused while designing";
        style.setEditor(QStringLiteral("edit1"));
        EXPECT_EQ(style.Editor(), QStringLiteral("edit1"));
    }
    grid.lookups = 0;
    EXPECT_EQ(style.EditorItem(), grid.entry);
    EXPECT_EQ(style.EditorItem(), grid.entry);
    EXPECT_EQ(grid.lookups, 1) << "looked up once, then cached";
    style.setEditor(QStringLiteral("Nix"));
    EXPECT_EQ(style.Editor(), QStringLiteral("Nix")) << "stored at run time";
    messages.texts.clear();
    EXPECT_EQ(style.EditorItem(), nullptr) << "the cached entry went with the old name";
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Editor nicht da: Zeile 5 Spalte 2")});
    style.setEditor(QString());
    messages.texts.clear();
    EXPECT_EQ(style.EditorItem(), nullptr);
    EXPECT_TRUE(messages.texts.isEmpty()) << "no name, no message";
}
