// The framework grid's stored properties: sizes, styles and cells written and read back, the switches that
// leave a block out, the order of the cells, a hidden column, and streams that are cut short or do not fit.
#include "general/screens/grids/componentstream.h"
#include "tests/general/screens/qorgrid_test_support.h"

#include <QDataStream>

#include <functional>

namespace {

QByteArray written(const TQORCustomGrid &grid)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    ComponentWriter writer(out);
    grid.WriteProperties(writer);
    return data;
}

void readInto(TQORCustomGrid &grid, const QByteArray &data)
{
    QDataStream in(data);
    ComponentReader reader(in);
    grid.ReadProperties(reader);
}

QByteArray utf16(const char *name)
{
    QByteArray bytes;
    for (const QChar ch : QString::fromLatin1(name))
        bytes.append(char(ch.unicode() >> 8)).append(char(ch.unicode() & 0xFF));
    return bytes;
}

// A 6 x 5 grid with sizes, a style of each kind and texts.
void fill(TQORGrid &grid)
{
    grid.setColCount(6);
    grid.setRowCount(5);
    grid.setColWidths(2, 90);
    grid.setRowHeights(3, 40);
    TColGridStyle column;
    column.setAlignment(taRightJustify);
    column.setSortable(false);
    column.Font().setName(QStringLiteral("Courier New"));
    grid.setColStyles(4, &column);
    TRowGridStyle row;
    row.setLayout(tlBottom);
    row.setEditable(false);
    row.Font().setSizeTyp(sfsLarge);
    grid.setRowStyles(2, &row);
    TGridStyle cell;
    cell.Color().setColor(clLime);
    cell.setApplyVector(gcColorApply | gcWordWrapApply);
    cell.setWordWrap(true);
    cell.setEditLimit(12);
    cell.setEditMask(QStringLiteral("99"));
    cell.setEditor(QStringLiteral("Edit1"));
    grid.setCellStyles(3, 1, &cell);
    grid.setCells(1, 1, QStringLiteral("eins"));
    grid.setCells(5, 4, QStringLiteral("Ümlaut\tmit Tab"));
    grid.setCells(0, 0, QStringLiteral("Kopf"));
}

bool untouched(TQORGrid &grid)
{
    return grid.Cells(1, 1).isEmpty() && grid.Cells(0, 0).isEmpty() && grid.ColWidths(2) == 64 &&
           grid.RowHeights(3) == 24 && !grid.CellStyles(3, 1) && !grid.ColStyles(4) && !grid.RowStyles(2);
}

} // namespace

TEST(TQORCustomGrid, StoredPropertiesComeBack)
{
    TQORGrid source;
    fill(source);
    TQORGrid copy;
    copy.setColCount(6);
    copy.setRowCount(5);
    readInto(copy, written(source));

    EXPECT_EQ(copy.ColWidths(2), 90);
    EXPECT_EQ(copy.RowHeights(3), 40);
    EXPECT_EQ(copy.Cells(1, 1), QStringLiteral("eins"));
    EXPECT_EQ(copy.Cells(5, 4), QStringLiteral("Ümlaut\tmit Tab"));
    EXPECT_EQ(copy.Cells(0, 0), QStringLiteral("Kopf"));
    ASSERT_TRUE(copy.ColStyles(4));
    EXPECT_EQ(copy.ColStyles(4)->Alignment(), taRightJustify);
    EXPECT_FALSE(copy.ColStyles(4)->Sortable());
    EXPECT_EQ(copy.ColStyles(4)->InternalFont().Name, QStringLiteral("Courier New"));
    EXPECT_EQ(copy.ColStyles(4)->Font().nameTyp(), sfnDelphi);
    EXPECT_EQ(copy.ColStyles(4)->Col(), 4);
    EXPECT_EQ(copy.ColStyles(4)->Grid(), &copy);
    ASSERT_TRUE(copy.RowStyles(2));
    EXPECT_EQ(copy.RowStyles(2)->Layout(), tlBottom);
    EXPECT_FALSE(copy.RowStyles(2)->Editable());
    EXPECT_EQ(copy.RowStyles(2)->Font().sizeTyp(), sfsLarge);
    EXPECT_EQ(copy.RowStyles(2)->InternalFont().size(), source.RowStyles(2)->InternalFont().size());
    const TGridStyle *cell = copy.CellStyles(3, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->Color().color(), clLime);
    EXPECT_EQ(cell->Color().colorTyp(), sctDelphi);
    EXPECT_EQ(cell->ApplyVector(), gcColorApply | gcWordWrapApply);
    EXPECT_TRUE(cell->WordWrap());
    EXPECT_EQ(cell->EditLimit(), 12);
    EXPECT_EQ(cell->EditMask(), QStringLiteral("99"));
    EXPECT_EQ(cell->Editor(), QStringLiteral("Edit1"));
    EXPECT_EQ(cell->Col(), 3);
    EXPECT_EQ(cell->Row(), 1);
    EXPECT_EQ(written(copy), written(source)) << "written again, the same";
}

TEST(TQORCustomGrid, ASwitchOffLeavesItsBlockOut)
{
    struct Row
    {
        const char *name;
        std::function<void(TQORGrid &)> off;
        std::function<bool(TQORGrid &)> missing;
    };
    const Row rows[] = {
        {"ColStyles", [](TQORGrid &g) { g.setStoreColStyles(false); }, [](TQORGrid &g) { return !g.ColStyles(4); }},
        {"RowStyles", [](TQORGrid &g) { g.setStoreRowStyles(false); }, [](TQORGrid &g) { return !g.RowStyles(2); }},
        {"CellStyles", [](TQORGrid &g) { g.setStoreCellStyles(false); },
         [](TQORGrid &g) { return !g.CellStyles(3, 1); }},
        {"Cells", [](TQORGrid &g) { g.setStoreCells(false); },
         [](TQORGrid &g) { return g.Cells(1, 1).isEmpty() && g.Cells(5, 4).isEmpty(); }},
        {"ColWidths", [](TQORGrid &g) { g.setSaveCellExtents(false); },
         [](TQORGrid &g) { return g.ColWidths(2) == 64 && g.RowHeights(3) == 24; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TQORGrid source;
        fill(source);
        row.off(source);
        const QByteArray data = written(source);
        EXPECT_FALSE(data.contains(utf16(row.name)));
        TQORGrid copy;
        copy.setColCount(6);
        copy.setRowCount(5);
        readInto(copy, data);
        EXPECT_TRUE(row.missing(copy));
        EXPECT_EQ(copy.Cells(0, 0).isEmpty(), row.name == std::string("Cells")) << "the rest came back";
    }
}

TEST(TQORCustomGrid, CellsAreWrittenColumnByColumn)
{
    TQORGrid grid;
    grid.setColCount(5);
    grid.setRowCount(10);
    grid.setStoreColStyles(false);
    grid.setStoreRowStyles(false);
    grid.setStoreCellStyles(false);
    grid.setCells(3, 7, QStringLiteral("später"));
    grid.setCells(0, 2, QStringLiteral("zuerst"));
    grid.setCells(0, 4, QString()); // an empty text is not written

    const QByteArray data = written(grid);
    QDataStream in(data);
    ComponentReader reader(in);
    reader.ReadListBegin();
    EXPECT_EQ(reader.ReadString(), QStringLiteral("Cells"));
    const QByteArray block = reader.ReadBinary();
    reader.ReadListEnd();
    EXPECT_TRUE(reader.AtEnd());
    QDataStream blockIn(block);
    ComponentReader cells(blockIn);
    cells.ReadListBegin();
    EXPECT_EQ(cells.ReadInteger(), 0);
    EXPECT_EQ(cells.ReadInteger(), 2);
    EXPECT_EQ(cells.ReadString(), QStringLiteral("zuerst"));
    EXPECT_EQ(cells.ReadInteger(), 3);
    EXPECT_EQ(cells.ReadInteger(), 7);
    EXPECT_EQ(cells.ReadString(), QStringLiteral("später"));
    EXPECT_TRUE(cells.EndOfList());
}

TEST(TQORCustomGrid, AHiddenColumnComesBackHiddenAndShowsAtTheDefaultWidth)
{
    TQORGrid source;
    source.setColWidths(2, 80);
    TColGridStyle column;
    source.setColStyles(2, &column);
    source.ColStyles(2)->setVisible(false);
    ASSERT_EQ(source.ColWidths(2), -1);

    TQORGrid copy;
    readInto(copy, written(source));
    EXPECT_EQ(copy.ColWidths(2), -1);
    ASSERT_TRUE(copy.ColStyles(2));
    EXPECT_FALSE(copy.ColStyles(2)->Visible());
    EXPECT_TRUE(copy.IsColHidden(2));
    EXPECT_EQ(copy.LastVisibleCol(), 4);
    copy.ColStyles(2)->setVisible(true);
    EXPECT_EQ(copy.ColWidths(2), copy.DefaultColWidth()) << "the kept width is not stored";
}

TEST(TQORCustomGrid, ReadingRefusesWhatDoesNotFitAndChangesNothing)
{
    TQORGrid source;
    fill(source);
    const QByteArray data = written(source);
    TQORGrid target;
    target.setColCount(6);
    target.setRowCount(5);

    // Cut anywhere.
    for (int length = 0; length < data.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_THROW(readInto(target, data.left(length)), EReadError);
        ASSERT_TRUE(untouched(target));
    }

    struct Row
    {
        const char *name;
        std::function<void(TQORGrid &)> change; // of the grid read into
        QString message;
    };
    const Row rows[] = {
        {"a column less: ColWidths does not fit", [](TQORGrid &g) { g.setColCount(5); },
         QStringLiteral("Ungültiger Eigenschaftswert")},
        {"a row less: RowHeights and a cell do not fit", [](TQORGrid &g) { g.setRowCount(4); },
         QStringLiteral("Ungültiger Eigenschaftswert")},
        {"a column more", [](TQORGrid &g) { g.setColCount(7); }, QStringLiteral("Ungültiger Eigenschaftswert")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TQORGrid other;
        other.setColCount(6);
        other.setRowCount(5);
        row.change(other);
        try {
            readInto(other, data);
            ADD_FAILURE() << "read";
        } catch (const EReadError &e) {
            EXPECT_EQ(e.message(), row.message);
        }
        EXPECT_TRUE(untouched(other));
    }

    // A property of a name the grid does not know.
    QByteArray unknown;
    {
        QDataStream out(&unknown, QIODevice::WriteOnly);
        ComponentWriter writer(out);
        writer.WriteListBegin();
        writer.WriteString(QStringLiteral("Farbe"));
        writer.WriteInteger(1);
        writer.WriteListEnd();
    }
    try {
        readInto(target, unknown);
        ADD_FAILURE() << "read";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Eigenschaft Farbe existiert nicht"));
    }

    // A byte changed anywhere either reads or is refused; nothing half-read stays behind when refused.
    for (int at = 0; at < data.size(); ++at) {
        QByteArray damaged = data;
        damaged[at] = char(damaged[at] ^ 0x5A);
        TQORGrid grid;
        grid.setColCount(6);
        grid.setRowCount(5);
        try {
            readInto(grid, damaged);
        } catch (const EReadError &) {
            ASSERT_TRUE(untouched(grid)) << at;
        }
    }
    readInto(target, data);
    EXPECT_EQ(target.Cells(1, 1), QStringLiteral("eins")) << "the whole stream still reads";
}
