// The test grid of the grid tests: it draws each cell's coordinates ("col,row"), keeps a text per cell for
// the editor, hands out the editor a test gives it, and lets tests answer the drag hooks. GridForm puts one on
// a shown, active form of a fixed size.
#pragma once

#include "general/screens/grids/extgrid.h"
#include "tests/general/screens/screens_test_support.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

#include <functional>
#include <map>
#include <utility>

class TestGrid : public TExtCustomGrid
{
public:
    using TExtCustomGrid::TExtCustomGrid;

    std::map<std::pair<int, int>, QString> texts;
    int textWrites = 0;
    IGridCellEditor *editor = nullptr;
    QObject *editorData = nullptr;
    TCellDrawInfo drawInfo;
    // Answer the drag hooks; unset means agree.
    std::function<bool(int origin, int destination)> beginDrag, checkDrag, endDrag;
    std::vector<std::pair<int, int>> movedColumns, movedRows;

    QString text(int col, int row) const
    {
        const auto it = texts.find({col, row});
        return it == texts.end() ? QString() : it->second;
    }

protected:
    void DrawCell(int col, int row, const QRect &rect, TGridDrawState) override
    {
        Canvas()->drawText(rect, Qt::AlignCenter, QStringLiteral("%1,%2").arg(col).arg(row));
    }
    TCellDrawInfo *GetCellDrawInfo(int, int) override { return &drawInfo; }
    void GetCellEditor(int, int, IGridCellEditor *&cellEditor, QObject *&cellEditorData) override
    {
        cellEditor = editor;
        cellEditorData = editorData;
    }
    QString GetEditText(int col, int row) override { return text(col, row); }
    void SetEditText(int col, int row, const QString &value) override
    {
        texts[{col, row}] = value;
        ++textWrites;
    }
    bool BeginColumnDrag(int &origin, int &destination, const QPoint &) override
    {
        return agree(beginDrag, origin, destination);
    }
    bool BeginRowDrag(int &origin, int &destination, const QPoint &) override
    {
        return agree(beginDrag, origin, destination);
    }
    bool CheckColumnDrag(int &origin, int &destination, const QPoint &) override
    {
        return agree(checkDrag, origin, destination);
    }
    bool CheckRowDrag(int &origin, int &destination, const QPoint &) override
    {
        return agree(checkDrag, origin, destination);
    }
    bool EndColumnDrag(int &origin, int &destination, const QPoint &) override
    {
        return agree(endDrag, origin, destination);
    }
    bool EndRowDrag(int &origin, int &destination, const QPoint &) override
    {
        return agree(endDrag, origin, destination);
    }
    void ColumnMoved(int from, int to) override { movedColumns.emplace_back(from, to); }
    void RowMoved(int from, int to) override { movedRows.emplace_back(from, to); }

private:
    static bool agree(const std::function<bool(int, int)> &hook, int origin, int destination)
    {
        return !hook || hook(origin, destination);
    }
};

// The grid tests count pixels in Qt's default style (Fusion: scroll bars 14 pixels wide); other screen tests
// may have left the application in another.
inline void useDefaultStyle()
{
    if (QApplication::style()->objectName().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// A form with a test grid at (10, 10), 320 x 120 pixels (the grid's own default size).
template <class Grid = TestGrid> struct BasicGridForm
{
    FormPtr<> form{(useDefaultStyle(), new TQORForm)};
    Grid *grid = new Grid(form.get());

    explicit BasicGridForm(int cols = 5, int rows = 5)
    {
        form->resize(400, 300);
        grid->move(10, 10);
        grid->setColCount(cols);
        grid->setRowCount(rows);
    }
    // Shows the form active with the grid focused and lets Qt lay out the scroll bars.
    void show()
    {
        showActive(form.get());
        form->setActiveControl(grid);
        QApplication::processEvents();
    }
    QWidget *viewport() const { return grid->viewport(); }
    // The centre of a cell in viewport coordinates.
    QPoint centre(int col, int row) const { return grid->CellRect(col, row).center(); }
};
using GridForm = BasicGridForm<>;

inline TGridCoord currentCell(const TExtCustomGrid &grid)
{
    return {grid.Col(), grid.Row()};
}

inline TGridCoord topLeftCell(const TExtCustomGrid &grid)
{
    return {grid.LeftCol(), grid.TopRow()};
}

inline void PrintTo(const TGridCoord &coord, std::ostream *os)
{
    *os << "(" << coord.X << "," << coord.Y << ")";
}

inline void PrintTo(const TGridRect &rect, std::ostream *os)
{
    *os << "(" << rect.Left << "," << rect.Top << ")-(" << rect.Right << "," << rect.Bottom << ")";
}
