// The framework grid's contents: the attribute cascade of its styles, cells, objects and styles following
// moved rows and columns, the sparse lists behind large grids and the counts they cannot hold, and the rows
// and columns as string lists.
#include "tests/general/screens/qorgrid_test_support.h"

#include <functional>

namespace {

struct Attributes
{
    TAlignment alignment;
    TTextLayout layout;
    QString fontName;
    TColor fontColor;
    TColor color;
    bool wordWrap;
};

// A style that supplies only the attributes in `apply`, with values no other style of the cascade uses.
void giveStyle(TGridStyle &style, TGridStyleApplyVector apply, TAlignment alignment, TTextLayout layout,
               const QString &fontName, TColor fontColor, TColor color, bool wordWrap)
{
    style.setApplyVector(apply);
    style.setAlignment(alignment);
    style.setLayout(layout);
    style.Font().setName(fontName);
    style.Font().setColor(fontColor);
    style.Color().setColor(color);
    style.setWordWrap(wordWrap);
}

} // namespace

TEST(TQORCustomGrid, CellAttributesCascadeThroughTheStyles)
{
    struct Row
    {
        const char *name;
        std::function<void(TQORGrid &)> setup;
        std::function<Attributes(TQORGrid &)> expected;
    };
    // Cell (2, 3): cell style "Cell", row style "Row", column style "Col", default style "Default".
    auto cellStyle = [](TQORGrid &g, TGridStyleApplyVector apply) {
        TGridStyle style;
        giveStyle(style, apply, taCenter, tlBottom, QStringLiteral("Cell"), clRed, clLime, true);
        g.setCellStyles(2, 3, &style);
    };
    auto rowStyle = [](TQORGrid &g, TGridStyleApplyVector apply) {
        TRowGridStyle style;
        giveStyle(style, apply, taRightJustify, tlCenter, QStringLiteral("Row"), clNavy, clAqua, true);
        g.setRowStyles(3, &style);
    };
    auto colStyle = [](TQORGrid &g, TGridStyleApplyVector apply) {
        TColGridStyle style;
        giveStyle(style, apply, taCenter, tlCenter, QStringLiteral("Col"), clMaroon, clYellow, true);
        g.setColStyles(2, &style);
    };
    auto defaults = [](TQORGrid &g) {
        const TGridDefaultStyle &d = g.DefaultStyle();
        return Attributes{d.Alignment(),          d.Layout(),        d.InternalFont().Name,
                          d.InternalFont().Color, d.Color().color(), d.WordWrap()};
    };
    const Row rows[] = {
        {"no styles: the default style", [](TQORGrid &) {}, defaults},
        {"a colour-only cell style keeps the row's font, alignment and layout",
         [&](TQORGrid &g) {
             rowStyle(g, gcAllApply);
             cellStyle(g, gcColorApply);
         },
         [](TQORGrid &) { return Attributes{taRightJustify, tlCenter, QStringLiteral("Row"), clNavy, clLime, true}; }},
        {"a colour-only cell style over a column style",
         [&](TQORGrid &g) {
             colStyle(g, gcAllApply);
             cellStyle(g, gcColorApply);
         },
         [](TQORGrid &) { return Attributes{taCenter, tlCenter, QStringLiteral("Col"), clMaroon, clLime, true}; }},
        {"each attribute from the first style that supplies it",
         [&](TQORGrid &g) {
             cellStyle(g, gcFontColorApply);
             rowStyle(g, gcAlignmentApply | gcFontColorApply);
             colStyle(g, gcLayOutApply | gcFontNameApply);
         },
         [&](TQORGrid &g) {
             Attributes a = defaults(g);
             a.alignment = taRightJustify;
             a.layout = tlCenter;
             a.fontName = QStringLiteral("Col");
             a.fontColor = clRed;
             return a;
         }},
        {"what no style supplies comes from the grid",
         [&](TQORGrid &g) {
             g.DefaultStyle().setApplyVector(gcColorApply);
             g.DefaultStyle().Color().setColor(clSilver);
             g.setFont(TFont{.Color = clPurple, .Name = QStringLiteral("Grid")});
         },
         [](TQORGrid &) {
             return Attributes{taLeftJustify, tlTop, QStringLiteral("Grid"), clPurple, clSilver, false};
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TQORGrid grid;
        row.setup(grid);
        TQORCustomGridCellDrawInfo info;
        grid.GetCellAttributes(2, 3, info);
        const Attributes expected = row.expected(grid);
        EXPECT_EQ(info.Alignment, expected.alignment);
        EXPECT_EQ(info.Layout, expected.layout);
        EXPECT_EQ(info.Font.Name, expected.fontName);
        EXPECT_EQ(info.FontColor, expected.fontColor);
        EXPECT_EQ(info.Color, expected.color);
        EXPECT_EQ(info.WordWrap, expected.wordWrap);
    }
}

TEST(TQORCustomGrid, CellsStylesAndObjectsFollowMovedColumnsAndRows)
{
    struct Row
    {
        const char *name;
        bool columns;
        int from, to;
        int order[5]; // the old index now at each index
    };
    const Row rows[] = {
        {"column 1 to 3", true, 1, 3, {0, 2, 3, 1, 4}},
        {"column 4 to 0", true, 4, 0, {4, 0, 1, 2, 3}},
        {"row 2 to 4", false, 2, 4, {0, 1, 3, 4, 2}},
        {"row 3 to 1", false, 3, 1, {0, 3, 1, 2, 4}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TQORGrid grid;
        QObject objects[5][5];
        TGridStyle tagged;
        for (int c = 0; c < 5; ++c) {
            for (int r = 0; r < 5; ++r) {
                grid.setCells(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
                grid.setObjects(c, r, &objects[c][r]);
                tagged.setEditLimit(10 * c + r); // Tag is not copied into the grid's style
                grid.setCellStyles(c, r, &tagged);
            }
            TColGridStyle column;
            column.setEditLimit(c);
            grid.setColStyles(c, &column);
            TRowGridStyle rowStyle;
            rowStyle.setEditLimit(c);
            grid.setRowStyles(c, &rowStyle);
        }
        if (row.columns)
            grid.MoveColumn(row.from, row.to);
        else
            grid.MoveRow(row.from, row.to);

        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 5; ++j) {
                const int c = row.columns ? i : j;
                const int r = row.columns ? j : i;
                const int oldC = row.columns ? row.order[i] : j;
                const int oldR = row.columns ? j : row.order[i];
                ASSERT_EQ(grid.Cells(c, r), QStringLiteral("%1,%2").arg(oldC).arg(oldR)) << c << "," << r;
                EXPECT_EQ(grid.Objects(c, r), &objects[oldC][oldR]);
                const TGridStyle *style = grid.CellStyles(c, r);
                ASSERT_TRUE(style);
                EXPECT_EQ(style->EditLimit(), 10 * oldC + oldR);
                EXPECT_EQ(style->Col(), c) << "the style knows its new place";
                EXPECT_EQ(style->Row(), r);
            }
            TColGridStyle *column = grid.ColStyles(i);
            TRowGridStyle *rowStyle = grid.RowStyles(i);
            EXPECT_EQ(column->EditLimit(), row.columns ? row.order[i] : i);
            EXPECT_EQ(column->Col(), i);
            EXPECT_EQ(grid.Cols(i)->Index(), -(i + 1));
            EXPECT_EQ(grid.Cols(i)->Strings(0), grid.Cells(i, 0));
            EXPECT_EQ(rowStyle->EditLimit(), row.columns ? i : row.order[i]);
            EXPECT_EQ(rowStyle->Row(), i);
            EXPECT_EQ(grid.Rows(i)->Index(), i + 1);
            EXPECT_EQ(grid.Rows(i)->Strings(0), grid.Cells(0, i));
        }
    }
}

TEST(TQORCustomGrid, WideRowsUseLargeSectionsAndCountsStayWithinTheLists)
{
    TQORGrid grid;
    grid.setColCount(512);
    grid.setCells(3, 0, QStringLiteral("x"));
    EXPECT_EQ(grid.CellList(0)->List().Array().SectionSize(), 16);
    grid.setColCount(513);
    grid.setCells(3, 1, QStringLiteral("x"));
    EXPECT_EQ(grid.CellList(1)->List().Array().SectionSize(), 256) << "above 512 columns";
    EXPECT_EQ(grid.CellList(2), nullptr) << "no list for an empty row";

    struct Row
    {
        const char *name;
        std::function<void(TQORGrid &)> change;
        bool refused;
        int cols, rows;
    };
    const Row rows[] = {
        {"65,536 columns", [](TQORGrid &g) { g.setColCount(65536); }, false, 65536, 5},
        {"65,537 columns", [](TQORGrid &g) { g.setColCount(65537); }, true, 5, 5},
        {"1,048,576 rows", [](TQORGrid &g) { g.setRowCount(1048576); }, false, 5, 1048576},
        {"1,048,577 rows", [](TQORGrid &g) { g.setRowCount(1048577); }, true, 5, 5},
        {"inserting past the rows", [](TQORGrid &g) { g.AdjustSize(1, 1048572, true); }, true, 5, 5},
        {"inserting up to the columns", [](TQORGrid &g) { g.AdjustSize(1, 65531, false); }, false, 65536, 5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TQORGrid g;
        g.setCells(4, 4, QStringLiteral("kept"));
        if (row.refused) {
            try {
                row.change(g);
                ADD_FAILURE() << "not refused";
            } catch (const EInvalidGridOperation &e) {
                EXPECT_EQ(e.message(), QStringLiteral("Gitter zu groß für Operation"));
            }
        } else {
            row.change(g);
        }
        EXPECT_EQ(g.ColCount(), row.cols);
        EXPECT_EQ(g.RowCount(), row.rows);
        EXPECT_EQ(g.Cells(4, 4), QStringLiteral("kept"));
        // The last cell can be written and read.
        g.setCells(g.ColCount() - 1, g.RowCount() - 1, QStringLiteral("last"));
        EXPECT_EQ(g.Cells(g.ColCount() - 1, g.RowCount() - 1), QStringLiteral("last"));
    }
}

TEST(TQORGridStrings, RowsAndColumnsAsStringLists)
{
    TQORGrid grid;
    grid.setColCount(5);
    grid.setRowCount(4);
    TQORGridStrings &row1 = *grid.Rows(1);
    TQORGridStrings &col2 = *grid.Cols(2);
    EXPECT_EQ(row1.Count(), 5);
    EXPECT_EQ(col2.Count(), 4);

    // Add writes into the first empty entry.
    grid.setCells(0, 1, QStringLiteral("a"));
    grid.setCells(1, 1, QStringLiteral("b"));
    EXPECT_EQ(row1.Add(QStringLiteral("c")), 2);
    EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("c"));
    row1.setStrings(3, QStringLiteral("d"));
    row1.setStrings(4, QStringLiteral("e"));
    EXPECT_EQ(row1.Add(QStringLiteral("f")), -1) << "every entry has text";

    // Rows and columns are neither inserted nor deleted.
    for (const int index : {0, 5}) {
        try {
            row1.Insert(index, QStringLiteral("x"));
            ADD_FAILURE() << "Insert at " << index;
        } catch (const EInvalidGridOperation &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Es können keine Zeilen des Tabellengitters gelöscht oder eingefügt werden"));
        }
    }
    EXPECT_THROW(col2.Delete(0), EInvalidGridOperation);
    EXPECT_EQ(grid.RowCount(), 4);

    // Assigning fills the entries both lists have.
    struct Copy : vcl::StringList
    {
        QStringList texts;
        int Count() const override { return int(texts.size()); }
        QString Strings(int index) const override { return texts.at(index); }
        void Insert(int index, const QString &text) override { texts.insert(index, text); }
        void Delete(int index) override { texts.removeAt(index); }
        void Clear() override { texts.clear(); }
    };
    Copy three;
    three.texts = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    grid.Rows(3)->Assign(three);
    EXPECT_EQ((QStringList{grid.Cells(0, 3), grid.Cells(1, 3), grid.Cells(2, 3), grid.Cells(3, 3)}),
              (QStringList{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), QString()}));
    Copy ten;
    for (int i = 0; i < 10; ++i)
        ten.texts << QString::number(i);
    grid.Cols(4)->Assign(ten);
    EXPECT_EQ((QStringList{grid.Cells(4, 0), grid.Cells(4, 1), grid.Cells(4, 2), grid.Cells(4, 3)}),
              (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(grid.Cells(4, 4), QString()) << "nothing beyond the column's four rows";

    // A grid string list gives its style too; the copy has no owner until the grid adopts it.
    TColGridStyle style;
    style.setEditLimit(9);
    grid.setColStyles(0, &style);
    grid.Cols(1)->Assign(*grid.Cols(0));
    ASSERT_TRUE(grid.Cols(1)->Style());
    EXPECT_EQ(grid.Cols(1)->Style()->EditLimit(), 9);
    EXPECT_EQ(grid.Cols(1)->Style()->Grid(), nullptr);

    // Clearing empties texts and objects.
    QObject object;
    grid.setObjects(2, 0, &object);
    col2.Clear();
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(grid.Cells(2, r), QString()) << r;
    EXPECT_EQ(grid.Objects(2, 0), nullptr);
    grid.setObjects(1, 1, &object);
    row1.Clear();
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid.Cells(c, 1), QString()) << c;
    EXPECT_EQ(grid.Objects(1, 1), nullptr);
}

TEST(TQORGridStrings, WritesInsideAnUpdateRepaintOnce)
{
    QORGridForm f;
    f.show();
    PaintCounter counter(f.viewport());
    counter.take();
    TQORGridStrings &row = *f.grid->Rows(2);
    // Each write on its own repaints its cell.
    for (int c = 1; c < 4; ++c) {
        row.setStrings(c, QStringLiteral("a"));
        EXPECT_EQ(counter.take(), 1) << c;
    }
    row.BeginUpdate();
    for (int c = 1; c < 4; ++c) {
        row.setStrings(c, QStringLiteral("b"));
        EXPECT_EQ(counter.take(), 0) << "no repaint while updating";
    }
    row.EndUpdate();
    EXPECT_EQ(counter.take(), 1);
    EXPECT_EQ(f.grid->Cells(3, 2), QStringLiteral("b"));
}
