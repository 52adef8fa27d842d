// TQORCustomGrid: sorting the data rows by a click on a header cell, and the stored properties that hold the
// styles and texts.
#include "general/screens/grids/qorcustomgrid.h"

#include "general/screens/grids/componentstream.h"
#include "general/screens/grids/extgrid_p.h"
#include "general/screens/grids/qorgridstrings.h"
#include "general/screens/grids/sparselist.h"

#include <QCollator>
#include <QDataStream>
#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// A row's texts and objects copied out of the grid: what the rows of a sort step are compared with.
class RowCopy : public vcl::StringList
{
public:
    explicit RowCopy(const vcl::StringList &row)
    {
        m_items.reserve(std::size_t(row.Count()));
        for (int i = 0; i < row.Count(); ++i)
            m_items.emplace_back(row.Strings(i), row.Objects(i));
    }
    int Count() const override { return int(m_items.size()); }
    QString Strings(int index) const override { return item(index).first; }
    void setStrings(int index, const QString &text) override { item(index).first = text; }
    QObject *Objects(int index) const override { return item(index).second; }
    void setObjects(int index, QObject *object) override { item(index).second = object; }
    void Insert(int index, const QString &text) override
    {
        m_items.insert(m_items.begin() + std::clamp(index, 0, Count()), {text, nullptr});
    }
    void Delete(int index) override
    {
        if (index >= 0 && index < Count())
            m_items.erase(m_items.begin() + index);
    }
    void Clear() override { m_items.clear(); }

private:
    std::pair<QString, QObject *> &item(int index) { return m_items.at(std::size_t(index)); }
    const std::pair<QString, QObject *> &item(int index) const { return m_items.at(std::size_t(index)); }

    std::vector<std::pair<QString, QObject *>> m_items;
};

// Quicksort of the places lo..hi: takePivot(place) takes the pivot of a step, compare(place) compares a place
// with it, exchange(i, j) exchanges two places. The scans stop at the ends of the range, so a comparison that
// never answers 0 neither runs past the places nor loops; the left part of a step is sorted before the right
// one, as a recursive sort would, with the right parts waiting on a list instead of the call stack.
template <class TakePivot, class Compare, class Exchange>
void quicksort(int lo, int hi, const TakePivot &takePivot, const Compare &compare, const Exchange &exchange)
{
    std::vector<std::pair<int, int>> waiting;
    for (;;) {
        while (lo < hi) {
            takePivot((lo + hi) / 2);
            int i = lo;
            int j = hi;
            do {
                while (i < hi && compare(i) < 0)
                    ++i;
                while (j > lo && compare(j) > 0)
                    --j;
                if (i <= j) {
                    if (i < j)
                        exchange(i, j);
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (lo < j) {
                waiting.emplace_back(i, hi);
                hi = j;
            } else {
                lo = i;
            }
        }
        if (waiting.empty())
            return;
        std::tie(lo, hi) = waiting.back();
        waiting.pop_back();
    }
}

} // namespace

// --- sorting

void TQORCustomGrid::mousePressEvent(QMouseEvent *event)
{
    TExtCustomGrid::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !m_sortOnHeaderClick)
        return;
    const QPoint pos = event->position().toPoint();
    extgrid::guarded("TQORCustomGrid.MouseDown", [&] {
        const TGridCoord cell = MouseCoord(pos.x(), pos.y());
        if (cell.Y >= 0 && cell.Y < FixedRows() && cell.Y < RowCount())
            headerClicked(cell.X);
    });
}

void TQORCustomGrid::headerClicked(int col)
{
    m_sortColumn = col;
    if (col < 0 || col >= ColCount())
        return;
    TQORGridSortFunc compare = OnCompare.handler(); // none: the default comparison
    if (const TQORGridStrings *strings = colObject(col)) {
        if (const auto *style = dynamic_cast<const TColGridStyle *>(strings->Style())) {
            if (!style->Sortable())
                return;
            if (style->RowCompareFunc())
                compare = style->RowCompareFunc();
        }
    }
    sortRows(compare);
}

int TQORCustomGrid::defaultCompare(const QCollator &collator, QString rowText, QString pivotText)
{
    if (m_sortDirection != sdAscending && m_sortDirection != sdDescending)
        return 0;
    GetSortTexts(m_sortColumn, rowText, pivotText);
    const int result = collator.compare(rowText, pivotText);
    return m_sortDirection == sdDescending ? -result : result;
}

void TQORCustomGrid::GetSortTexts(int col, QString &rowText, QString &pivotText)
{
    OnGetSortText(this, col, rowText, pivotText);
}

void TQORCustomGrid::BeforeSort(QObject *sender, int col, std::uint8_t &direction, bool &allow)
{
    OnBeforeSort(sender, col, direction, allow);
}

// The rows are exchanged in the grid itself as the sort goes, each exchange at a cost that does not grow with
// the rows between the two.
void TQORCustomGrid::sortRows(const TQORGridSortFunc &compare)
{
    m_sortDirection =
        (m_sortColumn == m_lastSortColumn && m_lastSortDirection == sdAscending) ? sdDescending : sdAscending;
    bool allow = true;
    BeforeSort(this, m_sortColumn, m_sortDirection, allow);
    if (!allow)
        return;

    // A step compares its rows with a copy of its middle row, the pivot: a comparison of its own gets the rows
    // as lists, the default one the texts of the sort column, taken side by side once and exchanged with their
    // rows. A handler that changes the number of rows leaves rows the sort no longer knows: it stops there, the
    // rows staying where the exchanges so far took them.
    const int rowCount = RowCount();
    auto checkRowCount = [&] {
        if (RowCount() != rowCount)
            throw extgrid::indexOutOfRange();
    };
    std::optional<RowCopy> pivotRow;
    std::vector<QString> texts;
    QString pivotText;
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    if (!compare) {
        texts.reserve(std::size_t(rowCount));
        for (int row = 0; row < rowCount; ++row)
            texts.push_back(Cells(m_sortColumn, row));
    }
    auto takePivot = [&](int row) {
        if (compare)
            pivotRow.emplace(*Rows(row));
        else
            pivotText = texts[std::size_t(row)];
    };
    auto compareWithPivot = [&](int row) {
        const int result =
            compare ? compare(*Rows(row), *pivotRow) : defaultCompare(collator, texts[std::size_t(row)], pivotText);
        checkRowCount();
        return result;
    };
    auto exchange = [&](int i, int j) {
        ExchangeRows(i, j);
        if (!compare)
            std::swap(texts[std::size_t(i)], texts[std::size_t(j)]);
        OnSortExchange(i, j);
        checkRowCount();
    };
    quicksort(FixedRows(), rowCount - 1, takePivot, compareWithPivot, exchange);
    m_lastSortColumn = m_sortColumn;
    m_lastSortDirection = m_sortDirection;
}

// --- stored properties

static EReadError invalidValue()
{
    return EReadError(QStringLiteral("Ungültiger Eigenschaftswert"));
}

static int readEnum(ComponentReader &reader, int last)
{
    const int value = reader.ReadInteger();
    if (value < 0 || value > last)
        throw invalidValue();
    return value;
}

static void writeProperty(ComponentWriter &writer, const char *name, int value)
{
    writer.WriteString(QString::fromLatin1(name));
    writer.WriteInteger(value);
}

static void writeProperty(ComponentWriter &writer, const char *name, bool value)
{
    writer.WriteString(QString::fromLatin1(name));
    writer.WriteBoolean(value);
}

static void writeProperty(ComponentWriter &writer, const char *name, const QString &value)
{
    writer.WriteString(QString::fromLatin1(name));
    writer.WriteString(value);
}

// A style as a list of its stored properties: the look fronts by their types, an explicit colour, font name
// or size only where its type is the own-value type. Widths and heights are not stored with a style.
static void writeStyle(ComponentWriter &writer, const TGridStyle &style)
{
    writer.WriteListBegin();
    writeProperty(writer, "ApplyVector", int(style.ApplyVector()));
    writeProperty(writer, "Alignment", int(style.Alignment()));
    writeProperty(writer, "Color.ColorTyp", int(style.Color().colorTyp()));
    if (style.Color().isColorStored())
        writeProperty(writer, "Color", int(style.Color().color()));
    writeProperty(writer, "Editable", style.Editable());
    writeProperty(writer, "EditLimit", style.EditLimit());
    writeProperty(writer, "EditMask", style.EditMask());
    const TQORStdFont &font = style.Font();
    writeProperty(writer, "Font.ColorTyp", int(font.colorTyp()));
    writeProperty(writer, "Font.NameTyp", int(font.nameTyp()));
    writeProperty(writer, "Font.SizeTyp", int(font.sizeTyp()));
    writeProperty(writer, "Font.Charset", int(font.charset()));
    if (font.isColorStored())
        writeProperty(writer, "Font.Color", int(font.color()));
    if (font.isHeightStored())
        writeProperty(writer, "Font.Height", font.height());
    if (font.isNameStored())
        writeProperty(writer, "Font.Name", font.name());
    writeProperty(writer, "Font.Pitch", int(font.pitch()));
    writeProperty(writer, "Font.Style", int(font.style()));
    writeProperty(writer, "Layout", int(style.Layout()));
    writeProperty(writer, "Tag", style.Tag());
    writeProperty(writer, "WordWrap", style.WordWrap());
    writeProperty(writer, "Editor", style.Editor());
    if (const auto *column = dynamic_cast<const TColGridStyle *>(&style)) {
        writeProperty(writer, "Sortable", column->Sortable());
        writeProperty(writer, "Visible", column->Visible());
    } else if (const auto *row = dynamic_cast<const TRowGridStyle *>(&style)) {
        writeProperty(writer, "Visible", row->Visible());
    }
    writer.WriteListEnd();
}

static void readStyleProperty(ComponentReader &reader, const QString &name, TGridStyle &style)
{
    TQORStdFont &font = style.Font();
    auto *column = dynamic_cast<TColGridStyle *>(&style);
    auto *row = dynamic_cast<TRowGridStyle *>(&style);
    if (name == QLatin1String("ApplyVector"))
        style.setApplyVector(TGridStyleApplyVector(readEnum(reader, gcAllApply)));
    else if (name == QLatin1String("Alignment"))
        style.setAlignment(TAlignment(readEnum(reader, taCenter)));
    else if (name == QLatin1String("Color.ColorTyp"))
        style.Color().setColorTyp(TQORColorTyp(readEnum(reader, sctCntBestandVglH)));
    else if (name == QLatin1String("Color"))
        style.Color().setColor(reader.ReadInteger());
    else if (name == QLatin1String("Editable"))
        style.setEditable(reader.ReadBoolean());
    else if (name == QLatin1String("EditLimit"))
        style.setEditLimit(reader.ReadInteger());
    else if (name == QLatin1String("EditMask"))
        style.setEditMask(reader.ReadString());
    else if (name == QLatin1String("Font.ColorTyp"))
        font.setColorTyp(TQORColorTyp(readEnum(reader, sctCntBestandVglH)));
    else if (name == QLatin1String("Font.NameTyp"))
        font.setNameTyp(TQORFontNameTyp(readEnum(reader, sfnDefaultProp)));
    else if (name == QLatin1String("Font.SizeTyp"))
        font.setSizeTyp(TQORFontSizeTyp(readEnum(reader, sfsExtraLarge)));
    else if (name == QLatin1String("Font.Charset"))
        font.setCharset(std::uint8_t(readEnum(reader, 255)));
    else if (name == QLatin1String("Font.Color"))
        font.setColor(reader.ReadInteger());
    else if (name == QLatin1String("Font.Height"))
        font.setHeight(reader.ReadInteger());
    else if (name == QLatin1String("Font.Name"))
        font.setName(reader.ReadString());
    else if (name == QLatin1String("Font.Pitch"))
        font.setPitch(TFontPitch(readEnum(reader, fpFixed)));
    else if (name == QLatin1String("Font.Style"))
        font.setStyle(TFontStyles(readEnum(reader, fsBold | fsItalic | fsUnderline | fsStrikeOut)));
    else if (name == QLatin1String("Layout"))
        style.setLayout(TTextLayout(readEnum(reader, tlBottom)));
    else if (name == QLatin1String("Tag"))
        style.setTag(reader.ReadInteger());
    else if (name == QLatin1String("WordWrap"))
        style.setWordWrap(reader.ReadBoolean());
    else if (name == QLatin1String("Editor"))
        style.setEditor(reader.ReadString());
    else if (name == QLatin1String("Sortable") && column)
        column->setSortable(reader.ReadBoolean());
    else if (name == QLatin1String("Visible") && column)
        column->setVisible(reader.ReadBoolean());
    else if (name == QLatin1String("Visible") && row)
        row->setVisible(reader.ReadBoolean());
    else
        throw EReadError(QStringLiteral("Eigenschaft %1 existiert nicht").arg(name));
}

static void readStyle(ComponentReader &reader, TGridStyle &style)
{
    reader.ReadListBegin();
    while (!reader.EndOfList())
        readStyleProperty(reader, reader.ReadString(), style);
    reader.ReadListEnd();
}

// A property kept as a block of data that holds one list.
static void writeBlock(ComponentWriter &writer, const char *name, const std::function<void(ComponentWriter &)> &entries)
{
    QByteArray data;
    {
        QDataStream out(&data, QIODevice::WriteOnly);
        ComponentWriter block(out);
        block.WriteListBegin();
        entries(block);
        block.WriteListEnd();
    }
    writer.WriteString(QString::fromLatin1(name));
    writer.WriteBinary(data);
}

// Reads such a block: `entry` reads one entry of the list; the block must end with the list.
static void readBlock(ComponentReader &reader, const std::function<void(ComponentReader &)> &entry)
{
    const QByteArray data = reader.ReadBinary();
    QDataStream in(data);
    ComponentReader block(in);
    block.ReadListBegin();
    while (!block.EndOfList())
        entry(block);
    block.ReadListEnd();
    if (!block.AtEnd())
        throw EReadError(QStringLiteral("Stream-Lesefehler"));
}

static int readIndex(ComponentReader &reader, int count)
{
    const int index = reader.ReadInteger();
    if (index < 0 || index >= count)
        throw invalidValue();
    return index;
}

template <class Style> using StyleEntries = std::vector<std::pair<int, std::unique_ptr<Style>>>;

void TQORCustomGrid::WriteStoredProperties(ComponentWriter &writer) const
{
    TExtCustomGrid::WriteStoredProperties(writer);
    // The styles of columns or rows inside the grid, by index.
    auto writeObjectStyles = [](ComponentWriter &block, const TSparseList &objects, int count) {
        objects.ForAll([&](int index, void *item) {
            const TGridStyle *style = static_cast<const TQORGridStrings *>(item)->Style();
            if (index < count && style) {
                block.WriteInteger(index);
                writeStyle(block, *style);
            }
            return 0;
        });
    };
    if (m_storeColStyles)
        writeBlock(writer, "ColStyles",
                   [&](ComponentWriter &block) { writeObjectStyles(block, *m_colObjects, ColCount()); });
    if (m_storeRowStyles)
        writeBlock(writer, "RowStyles",
                   [&](ComponentWriter &block) { writeObjectStyles(block, *m_rowObjects, RowCount()); });

    // Cells inside the grid, column by column and row by row.
    auto forCells = [this](const std::function<void(int col, int row, const TStringSparseList &cells)> &visit) {
        std::map<std::pair<int, int>, const TStringSparseList *> cells;
        m_rows->ForAll([&](int row, void *item) {
            const auto *list = static_cast<const TStringSparseList *>(item);
            if (row < RowCount()) {
                list->List().ForAll([&](int col, void *) {
                    if (col < ColCount())
                        cells.emplace(std::make_pair(col, row), list);
                    return 0;
                });
            }
            return 0;
        });
        for (const auto &[cell, list] : cells)
            visit(cell.first, cell.second, *list);
    };
    if (m_storeCellStyles) {
        writeBlock(writer, "CellStyles", [&](ComponentWriter &block) {
            forCells([&](int col, int row, const TStringSparseList &cells) {
                if (const TGridStyle *style = cells.CellStyle(col)) {
                    block.WriteInteger(col);
                    block.WriteInteger(row);
                    writeStyle(block, *style);
                }
            });
        });
    }
    if (m_storeCells) {
        writeBlock(writer, "Cells", [&](ComponentWriter &block) {
            forCells([&](int col, int row, const TStringSparseList &cells) {
                if (const QString text = cells.Strings(col); !text.isEmpty()) {
                    block.WriteInteger(col);
                    block.WriteInteger(row);
                    block.WriteString(text);
                }
            });
        });
    }
}

bool TQORCustomGrid::ReadStoredProperty(const QString &name, ComponentReader &reader, StreamChanges &changes)
{
    if (TExtCustomGrid::ReadStoredProperty(name, reader, changes))
        return true;
    if (name == QLatin1String("ColStyles") || name == QLatin1String("RowStyles")) {
        const bool columns = name == QLatin1String("ColStyles");
        auto styles = std::make_shared<StyleEntries<TGridStyle>>();
        readBlock(reader, [&](ComponentReader &block) {
            const int index = readIndex(block, columns ? ColCount() : RowCount());
            std::unique_ptr<TGridStyle> style;
            if (columns)
                style = m_colStyleClass();
            else
                style = m_rowStyleClass();
            readStyle(block, *style);
            styles->emplace_back(index, std::move(style));
        });
        changes.push_back([this, columns, styles] {
            for (const auto &[index, style] : *styles) {
                if (columns)
                    setColStyles(index, style.get());
                else
                    setRowStyles(index, style.get());
            }
        });
        return true;
    }
    if (name == QLatin1String("CellStyles")) {
        auto styles = std::make_shared<std::vector<std::tuple<int, int, std::unique_ptr<TGridStyle>>>>();
        readBlock(reader, [&](ComponentReader &block) {
            const int col = readIndex(block, ColCount());
            const int row = readIndex(block, RowCount());
            std::unique_ptr<TGridStyle> style = m_cellStyleClass();
            readStyle(block, *style);
            styles->emplace_back(col, row, std::move(style));
        });
        changes.push_back([this, styles] {
            for (const auto &[col, row, style] : *styles)
                setCellStyles(col, row, style.get());
        });
        return true;
    }
    if (name == QLatin1String("Cells")) {
        auto texts = std::make_shared<std::vector<std::tuple<int, int, QString>>>();
        readBlock(reader, [&](ComponentReader &block) {
            const int col = readIndex(block, ColCount());
            const int row = readIndex(block, RowCount());
            texts->emplace_back(col, row, block.ReadString());
        });
        changes.push_back([this, texts] {
            for (const auto &[col, row, text] : *texts)
                setCells(col, row, text);
        });
        return true;
    }
    return false;
}
