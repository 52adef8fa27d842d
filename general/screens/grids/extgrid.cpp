// TExtCustomGrid: structure, geometry, the current cell and the selection, row marks and the cell-editor
// protocol. Keys, mouse and scroll bars are in extgrid_input.cpp, painting in extgrid_paint.cpp.
#include "general/screens/grids/extgrid.h"

#include "general/screens/grids/componentstream.h"
#include "general/screens/grids/extgrid_p.h"
#include "platform/vcl/form.h"
#include "platform/vcl/loading.h"

#include <QApplication>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <limits>

EInvalidGridOperation extgrid::indexOutOfRange()
{
    return EInvalidGridOperation(QStringLiteral("Gitterindex außerhalb des zulässigen Bereichs"));
}

using extgrid::indexOutOfRange;

namespace {

EInvalidGridOperation gridTooLarge()
{
    return EInvalidGridOperation(QStringLiteral("Gitter zu groß für Operation"));
}

// A column or row index moved from `from` to `to`: where does the one at `pos` end up?
void moveAdjust(int &pos, int from, int to)
{
    if (pos == from) {
        pos = to;
        return;
    }
    if (pos >= std::min(from, to) && pos <= std::max(from, to))
        pos += from > to ? 1 : -1;
}

void moveExtent(std::vector<int> &extents, int from, int to)
{
    if (extents.empty())
        return;
    const auto first = extents.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

} // namespace

QEvent::Type CancelModeEvent()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

TExtCustomGrid::TExtCustomGrid(QWidget *owner) : QAbstractScrollArea(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()}) {
        bar->setRange(0, 0);
        bar->setFocusPolicy(Qt::NoFocus);
        const Qt::Orientation orientation = bar->orientation();
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, orientation](int action) { scrollBarAction(orientation, action); });
        connect(bar, &QScrollBar::sliderMoved, this, [this, orientation](int pos) {
            extgrid::guarded("TExtCustomGrid.WMScroll",
                             [&] { modifyScrollBar(orientation, ScrollCode::ThumbTrack, pos); });
        });
        connect(bar, &QScrollBar::sliderReleased, this, [this, orientation, bar] {
            extgrid::guarded("TExtCustomGrid.WMScroll",
                             [&] { modifyScrollBar(orientation, ScrollCode::ThumbPosition, bar->sliderPosition()); });
        });
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollTimer = new QTimer(this);
    m_scrollTimer->setInterval(60);
    connect(m_scrollTimer, &QTimer::timeout, this, &TExtCustomGrid::scrollTimerTick);
    connect(qApp, &QApplication::focusChanged, this, &TExtCustomGrid::focusChanged);
    resize(m_colCount * m_defaultColWidth, m_rowCount * m_defaultRowHeight);
}

TExtCustomGrid::~TExtCustomGrid()
{
    // Qt clears the focus while the widget goes: this object must no longer hear of it.
    disconnect(qApp, nullptr, this, nullptr);
    forgetEditor(); // the editor belongs to others; it is not called now
}

// --- geometry

int TExtCustomGrid::clientWidth() const
{
    const bool bar = verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                     verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
    return std::max(0, contentsRect().width() - (bar ? scrollBarExtent(Qt::Vertical) : 0));
}

int TExtCustomGrid::clientHeight() const
{
    const bool bar = horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                     horizontalScrollBar()->maximum() > horizontalScrollBar()->minimum();
    return std::max(0, contentsRect().height() - (bar ? scrollBarExtent(Qt::Horizontal) : 0));
}

int TExtCustomGrid::scrollBarExtent(Qt::Orientation orientation) const
{
    // What the scroll area gives a scroll bar when it lays them out.
    if (orientation == Qt::Vertical)
        return verticalScrollBar()->sizeHint().width();
    return horizontalScrollBar()->sizeHint().height();
}

extgrid::Axis TExtCustomGrid::makeAxis(bool horizontal, int gridExtent) const
{
    extgrid::Axis result;
    if (horizontal) {
        result.extents = &m_colWidths;
        result.defaultExtent = m_defaultColWidth;
        result.lineWidth = (m_options & goVertLine) ? m_gridLineWidth : 0;
        result.fixedCellCount = m_fixedCols;
        result.firstGridCell = m_topLeft.X;
        result.gridCellCount = m_colCount;
        result.offset = m_colOffset;
    } else {
        result.extents = &m_rowHeights;
        result.defaultExtent = m_defaultRowHeight;
        result.lineWidth = (m_options & goHorzLine) ? m_gridLineWidth : 0;
        result.fixedCellCount = m_fixedRows;
        result.firstGridCell = m_topLeft.Y;
        result.gridCellCount = m_rowCount;
    }
    result.gridExtent = gridExtent;
    result.calc();
    return result;
}

extgrid::Axis TExtCustomGrid::horzAxis() const
{
    return makeAxis(true, clientWidth());
}

extgrid::Axis TExtCustomGrid::vertAxis() const
{
    return makeAxis(false, clientHeight());
}

TExtCustomGrid::DrawInfo TExtCustomGrid::calcDrawInfo() const
{
    return {horzAxis(), vertAxis()};
}

TGridCoord TExtCustomGrid::calcMaxTopLeft(const TGridCoord &coord, const DrawInfo &info) const
{
    return {info.horz.maxFirstCell(coord.X), info.vert.maxFirstCell(coord.Y)};
}

TGridCoord TExtCustomGrid::MaxTopLeft() const
{
    return calcMaxTopLeft({m_colCount - 1, m_rowCount - 1}, calcDrawInfo());
}

TGridCoord TExtCustomGrid::MouseCoord(int x, int y) const
{
    const DrawInfo info = calcDrawInfo();
    TGridCoord hit{info.horz.cellAt(flipX(x)), info.vert.cellAt(y)};
    if (hit.X < 0 || hit.Y < 0)
        hit = {-1, -1};
    return hit;
}

QRect TExtCustomGrid::gridRectArea(const TGridRect &rect, bool includeLines) const
{
    const DrawInfo info = calcDrawInfo();
    const auto [left, right] = info.horz.span(rect.Left, rect.Right, includeLines);
    const auto [top, bottom] = info.vert.span(rect.Top, rect.Bottom, includeLines);
    if (right <= left || bottom <= top)
        return {};
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRect TExtCustomGrid::gridRectToScreen(const TGridRect &rect, bool includeLines) const
{
    return flipped(gridRectArea(rect, includeLines));
}

int TExtCustomGrid::flipX(int x) const
{
    return isRightToLeft() ? viewport()->width() - 1 - x : x;
}

QRect TExtCustomGrid::flipped(const QRect &rect) const
{
    if (!isRightToLeft() || rect.isEmpty())
        return rect;
    return QRect(flipX(rect.right()), rect.top(), rect.width(), rect.height());
}

QRect TExtCustomGrid::CellRect(int col, int row) const
{
    return gridRectToScreen({col, row, col, row}, false);
}

int TExtCustomGrid::VisibleColCount() const
{
    return horzAxis().lastFullVisibleCell - m_topLeft.X + 1;
}

int TExtCustomGrid::VisibleRowCount() const
{
    return vertAxis().lastFullVisibleCell - m_topLeft.Y + 1;
}

bool TExtCustomGrid::isActiveControl() const
{
    const vcl::Form *form = vcl::formOf(this);
    const QWidget *active = form ? form->activeControl() : QApplication::focusWidget();
    return active && (active == this || isAncestorOf(active));
}

TGridOptions TExtCustomGrid::effectiveOptions() const
{
    return vcl::isDesigning() ? TGridOptions(m_options | goColSizing | goRowSizing) : m_options;
}

// --- counts and extents

void TExtCustomGrid::resizeExtents(std::vector<int> &extents, int count, int defaultValue)
{
    if (count > MaxExtentCount)
        throw gridTooLarge();
    extents.resize(std::size_t(count), defaultValue);
}

void TExtCustomGrid::setColCount(int count)
{
    if (count == m_colCount)
        return;
    count = std::max(count, 1);
    if (count <= m_fixedCols)
        setFixedCols(count - 1);
    changeSize(count, m_rowCount);
    if (m_options & goRowSelect) {
        m_anchor.X = m_colCount - 1;
        InvalidateGrid();
    }
}

void TExtCustomGrid::setRowCount(int count)
{
    if (count == m_rowCount)
        return;
    count = std::max(count, 1);
    if (count <= m_fixedRows)
        setFixedRows(count - 1);
    changeSize(m_colCount, count);
}

void TExtCustomGrid::changeSize(int newColCount, int newRowCount)
{
    CheckSize(newColCount, newRowCount);
    const int oldColCount = m_colCount;
    const int oldRowCount = m_rowCount;
    auto apply = [this, oldColCount, oldRowCount] {
        const bool colArrays = !m_colWidths.empty() || !m_tabStops.empty();
        const bool rowArrays = !m_rowHeights.empty() || hasMarks();
        if ((colArrays && m_colCount > MaxExtentCount) || (rowArrays && m_rowCount > MaxExtentCount))
            throw gridTooLarge();
        if (!m_colWidths.empty())
            resizeExtents(m_colWidths, m_colCount, m_defaultColWidth);
        if (!m_tabStops.empty())
            resizeExtents(m_tabStops, m_colCount, 1);
        if (!m_rowHeights.empty())
            resizeExtents(m_rowHeights, m_rowCount, m_defaultRowHeight);
        if (hasMarks()) {
            resizeExtents(m_rowMarks, m_rowCount, 0);
            recountMarks();
        }
        m_topLeft.X = std::clamp(m_topLeft.X, m_fixedCols, m_colCount - 1);
        m_topLeft.Y = std::clamp(m_topLeft.Y, m_fixedRows, m_rowCount - 1);
        const TGridCoord coord{std::min(m_current.X, m_colCount - 1), std::min(m_current.Y, m_rowCount - 1)};
        if (!(coord == m_current))
            moveCurrent(coord.X, coord.Y, true, true);
        if (!(m_anchor == coord))
            moveAnchor(coord);
        InvalidateGrid();
        updateScrollRange();
        SizeChanged(oldColCount, oldRowCount);
    };
    m_colCount = newColCount;
    m_rowCount = newRowCount;
    m_fixedCols = std::min(m_fixedCols, newColCount - 1);
    m_fixedRows = std::min(m_fixedRows, newRowCount - 1);
    m_firstSelCol = std::min(m_firstSelCol, m_fixedCols);
    m_firstSelRow = std::min(m_firstSelRow, m_fixedRows);
    try {
        apply();
    } catch (...) {
        m_colCount = oldColCount;
        m_rowCount = oldRowCount;
        try {
            apply();
        } catch (...) {
            // Back at the counts that worked before; nothing more can be done.
        }
        InvalidateGrid();
        throw;
    }
}

void TExtCustomGrid::initialize()
{
    m_topLeft = {m_fixedCols, m_fixedRows};
    m_current = m_topLeft;
    if (m_options & goRowSelect)
        m_current.X = FirstSelectableCol();
    m_anchor = m_current;
    if (m_options & goRowSelect)
        m_anchor.X = m_colCount - 1;
}

void TExtCustomGrid::setFixedCols(int count)
{
    if (count == m_fixedCols)
        return;
    if (count < 0)
        throw indexOutOfRange();
    if (count >= m_colCount)
        throw EInvalidGridOperation(QStringLiteral("Die Anzahl fester Spalten muß kleiner als die Spaltenanzahl sein"));
    m_fixedCols = count;
    initialize();
    updateScrollRange();
    InvalidateGrid();
    UpdateVisibleRange();
}

void TExtCustomGrid::setFixedRows(int count)
{
    if (count == m_fixedRows)
        return;
    if (count < 0)
        throw indexOutOfRange();
    if (count >= m_rowCount)
        throw EInvalidGridOperation(QStringLiteral("Die Anzahl fester Zeilen muß kleiner als die Zeilenanzahl sein"));
    m_fixedRows = count;
    initialize();
    recountMarks();
    updateScrollRange();
    InvalidateGrid();
    UpdateVisibleRange();
}

void TExtCustomGrid::setFirstSelCol(int col)
{
    if (col < -1 || col > m_fixedCols)
        throw indexOutOfRange();
    m_firstSelCol = col;
    InvalidateGrid();
}

void TExtCustomGrid::setFirstSelRow(int row)
{
    if (row < -1 || row > m_fixedRows)
        throw indexOutOfRange();
    m_firstSelRow = row;
    recountMarks();
    InvalidateGrid();
}

void TExtCustomGrid::setDefaultColWidth(int width)
{
    m_colWidths.clear();
    m_defaultColWidth = width;
    ColWidthsChanged();
    InvalidateGrid();
}

void TExtCustomGrid::setDefaultRowHeight(int height)
{
    m_rowHeights.clear();
    m_defaultRowHeight = height;
    RowHeightsChanged();
    InvalidateGrid();
}

// Reading outside the grid gives the default.
static int extentOf(const std::vector<int> &extents, int index, int count, int defaultValue)
{
    if (extents.empty() || index < 0 || index >= count)
        return defaultValue;
    return extents[std::size_t(index)];
}

bool TExtCustomGrid::storeExtent(std::vector<int> &extents, int index, int count, int defaultValue, int value)
{
    if (index < 0 || index >= count)
        throw indexOutOfRange();
    if (extents.empty())
        resizeExtents(extents, count, defaultValue);
    if (extents[std::size_t(index)] == value)
        return false;
    extents[std::size_t(index)] = value;
    return true;
}

int TExtCustomGrid::ColWidths(int col) const
{
    return extentOf(m_colWidths, col, m_colCount, m_defaultColWidth);
}

void TExtCustomGrid::setColWidths(int col, int width)
{
    if (!storeExtent(m_colWidths, col, m_colCount, m_defaultColWidth, width))
        return;
    ColWidthsChanged();
    InvalidateGrid();
}

int TExtCustomGrid::RowHeights(int row) const
{
    return extentOf(m_rowHeights, row, m_rowCount, m_defaultRowHeight);
}

void TExtCustomGrid::setRowHeights(int row, int height)
{
    if (!storeExtent(m_rowHeights, row, m_rowCount, m_defaultRowHeight, height))
        return;
    RowHeightsChanged();
    InvalidateGrid();
}

bool TExtCustomGrid::TabStops(int col) const
{
    return extentOf(m_tabStops, col, m_colCount, 1) != 0;
}

void TExtCustomGrid::setTabStops(int col, bool stop)
{
    storeExtent(m_tabStops, col, m_colCount, 1, stop ? 1 : 0);
}

// --- look

void TExtCustomGrid::setGridLineWidth(int width)
{
    width = std::max(width, 0);
    if (width == m_gridLineWidth)
        return;
    m_gridLineWidth = width;
    updateScrollRange();
    InvalidateGrid();
}

void TExtCustomGrid::setOptions(TGridOptions options)
{
    if (options & goRowSelect)
        options &= ~TGridOptions(goAlwaysShowEditor);
    if (options == m_options)
        return;
    m_options = options;
    if (!m_editorMode) {
        if (options & goAlwaysShowEditor)
            ShowEditor();
        else
            HideEditor();
    }
    if (options & goRowSelect)
        moveCurrent(m_current.X, m_current.Y, true, false);
    updateScrollRange();
    InvalidateGrid();
}

void TExtCustomGrid::setColor(TColor color)
{
    m_color = color;
    InvalidateGrid();
}

void TExtCustomGrid::setFixedColor(TColor color)
{
    m_fixedColor = color;
    InvalidateGrid();
}

void TExtCustomGrid::setFont(const TFont &font)
{
    m_font = font;
    QWidget::setFont(font.toQFont());
    InvalidateGrid();
}

void TExtCustomGrid::setScrollBars(TScrollStyle bars)
{
    if (bars == m_scrollBars)
        return;
    m_scrollBars = bars;
    setHorizontalScrollBarPolicy((bars & ssHorizontal) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy((bars & ssVertical) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateScrollRange();
    InvalidateGrid();
}

void TExtCustomGrid::setBorderStyle(TGridBorderStyle style)
{
    m_borderStyle = style;
    setFrameStyle(style == bsSingle ? QFrame::WinPanel | QFrame::Sunken : QFrame::NoFrame);
    updateScrollRange();
}

void TExtCustomGrid::setDefaultDrawing(bool on)
{
    m_defaultDrawing = on;
    InvalidateGrid();
}

// --- current cell, anchor, view

TGridRect TExtCustomGrid::Selection() const
{
    return {std::min(m_current.X, m_anchor.X), std::min(m_current.Y, m_anchor.Y), std::max(m_current.X, m_anchor.X),
            std::max(m_current.Y, m_anchor.Y)};
}

void TExtCustomGrid::setSelection(const TGridRect &selection)
{
    if (selection.Left < 0 || selection.Top < 0 || selection.Right >= m_colCount || selection.Bottom >= m_rowCount)
        throw indexOutOfRange();
    const TGridRect old = Selection();
    m_anchor = {selection.Left, selection.Top};
    m_current = {selection.Right, selection.Bottom};
    selectionMoved(old);
}

void TExtCustomGrid::setCol(int col)
{
    if (col != m_current.X)
        focusCell(col, m_current.Y, true);
}

void TExtCustomGrid::setRow(int row)
{
    if (row != m_current.Y)
        focusCell(m_current.X, row, true);
}

void TExtCustomGrid::setLeftCol(int col)
{
    col = std::clamp(col, m_fixedCols, m_colCount - 1);
    if (col != m_topLeft.X)
        moveTopLeft(col, m_topLeft.Y);
}

void TExtCustomGrid::setTopRow(int row)
{
    row = std::clamp(row, m_fixedRows, m_rowCount - 1);
    if (row != m_topLeft.Y)
        moveTopLeft(m_topLeft.X, row);
}

void TExtCustomGrid::moveCurrent(int col, int row, bool moveAnchor, bool show)
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount)
        throw indexOutOfRange();
    if (!SelectCell(col, row))
        return;
    const TGridRect oldSelection = Selection();
    const TGridCoord oldCurrent = m_current;
    m_current = {col, row};
    if (!(m_options & goAlwaysShowEditor))
        HideEditor();
    if (moveAnchor || !(m_options & goRangeSelect)) {
        m_anchor = m_current;
        if (m_options & goRowSelect)
            m_anchor.X = m_colCount - 1;
    }
    if (m_options & goRowSelect)
        m_current.X = FirstSelectableCol();
    if (show)
        clampInView(m_current);
    selectionMoved(oldSelection);
    InvalidateCell(oldCurrent.X, oldCurrent.Y);
    InvalidateCell(m_current.X, m_current.Y);
}

void TExtCustomGrid::moveAnchor(const TGridCoord &anchor)
{
    if ((m_options & (goRangeSelect | goEditing)) != goRangeSelect) {
        moveCurrent(anchor.X, anchor.Y, true, true);
        return;
    }
    const TGridRect oldSelection = Selection();
    m_anchor = anchor;
    if (m_options & goRowSelect)
        m_anchor.X = m_colCount - 1;
    clampInView(anchor);
    selectionMoved(oldSelection);
}

void TExtCustomGrid::focusCell(int col, int row, bool moveAnchor)
{
    moveCurrent(col, row, moveAnchor, true);
    UpdateEdit();
    Click();
}

void TExtCustomGrid::clampInView(const TGridCoord &coord)
{
    const DrawInfo info = calcDrawInfo();
    const bool leftOf = coord.X >= m_fixedCols && coord.X < m_topLeft.X;
    const bool above = coord.Y >= m_fixedRows && coord.Y < m_topLeft.Y;
    const bool rightOf = coord.X > info.horz.lastFullVisibleCell;
    const bool below = coord.Y > info.vert.lastFullVisibleCell;
    if (!leftOf && !above && !rightOf && !below)
        return;
    const TGridCoord maxTopLeft = calcMaxTopLeft(coord, info);
    TGridCoord topLeft = m_topLeft;
    if (leftOf)
        topLeft.X = coord.X;
    else if (rightOf)
        topLeft.X = maxTopLeft.X;
    if (above)
        topLeft.Y = coord.Y;
    else if (below)
        topLeft.Y = maxTopLeft.Y;
    moveTopLeft(topLeft.X, topLeft.Y);
}

void TExtCustomGrid::moveTopLeft(int left, int top)
{
    if (left == m_topLeft.X && top == m_topLeft.Y)
        return;
    const TGridCoord old = m_topLeft;
    m_topLeft = {left, top};
    topLeftMoved(old);
}

void TExtCustomGrid::topLeftMoved(const TGridCoord &)
{
    updateScrollPos();
    InvalidateGrid();
    TopLeftChanged();
}

void TExtCustomGrid::selectionMoved(const TGridRect &oldSelection)
{
    invalidateGridRect(oldSelection);
    invalidateGridRect(Selection());
}

void TExtCustomGrid::invalidateGridRect(const TGridRect &rect)
{
    const QRect screen = gridRectToScreen(rect, true);
    if (!screen.isEmpty())
        viewport()->update(screen);
}

void TExtCustomGrid::InvalidateCell(int col, int row)
{
    invalidateGridRect({col, row, col, row});
}

void TExtCustomGrid::InvalidateCol(int col)
{
    invalidateGridRect({col, 0, col, m_rowCount - 1});
}

void TExtCustomGrid::InvalidateRow(int row)
{
    invalidateGridRect({0, row, m_colCount - 1, row});
}

void TExtCustomGrid::InvalidateGrid()
{
    viewport()->update();
}

// --- moving, inserting and deleting rows and columns

void TExtCustomGrid::MoveColumn(int fromIndex, int toIndex)
{
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= m_colCount || toIndex >= m_colCount)
        throw indexOutOfRange();
    moveExtent(m_colWidths, fromIndex, toIndex);
    moveExtent(m_tabStops, fromIndex, toIndex);
    moveAdjust(m_current.X, fromIndex, toIndex);
    moveAdjust(m_anchor.X, fromIndex, toIndex);
    if (m_editorCol != -1)
        moveAdjust(m_editorCol, fromIndex, toIndex);
    InvalidateGrid();
    ColumnMoved(fromIndex, toIndex);
    if (!m_colWidths.empty())
        ColWidthsChanged();
    UpdateEdit();
}

void TExtCustomGrid::MoveRow(int fromIndex, int toIndex)
{
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= m_rowCount || toIndex >= m_rowCount)
        throw indexOutOfRange();
    moveExtent(m_rowHeights, fromIndex, toIndex);
    moveExtent(m_rowMarks, fromIndex, toIndex);
    recountMarks();
    moveAdjust(m_current.Y, fromIndex, toIndex);
    moveAdjust(m_anchor.Y, fromIndex, toIndex);
    if (m_editorRow != -1)
        moveAdjust(m_editorRow, fromIndex, toIndex);
    InvalidateGrid();
    RowMoved(fromIndex, toIndex);
    if (!m_rowHeights.empty())
        RowHeightsChanged();
    UpdateEdit();
}

void TExtCustomGrid::ExchangeRows(int index1, int index2)
{
    if (index1 < 0 || index2 < 0 || index1 >= m_rowCount || index2 >= m_rowCount)
        throw indexOutOfRange();
    if (index1 == index2)
        return;
    const int lower = std::min(index1, index2);
    const int higher = std::max(index1, index2);
    auto exchange = [lower, higher](std::vector<int> &extents) {
        if (!extents.empty())
            std::swap(extents[std::size_t(lower)], extents[std::size_t(higher)]);
    };
    exchange(m_rowHeights);
    exchange(m_rowMarks);
    // The marked rows are counted from the first selectable row on.
    if (lower < FirstSelectableRow())
        recountMarks();
    auto follow = [lower, higher](int &pos) {
        if (pos == lower)
            pos = higher;
        else if (pos == higher)
            pos = lower;
    };
    follow(m_current.Y);
    follow(m_anchor.Y);
    if (m_editorRow != -1)
        follow(m_editorRow);
    InvalidateGrid();
    RowsExchanged(lower, higher);
    if (!m_rowHeights.empty())
        RowHeightsChanged();
    UpdateEdit();
}

void TExtCustomGrid::DeleteColumn(int col)
{
    MoveColumn(col, m_colCount - 1);
    setColCount(m_colCount - 1);
}

void TExtCustomGrid::DeleteRow(int row)
{
    MoveRow(row, m_rowCount - 1);
    setRowCount(m_rowCount - 1);
}

void TExtCustomGrid::AdjustSize(int index, int amount, bool rows)
{
    if (amount == 0)
        return;
    int &count = rows ? m_rowCount : m_colCount;
    if (index < 0 || index > count)
        throw indexOutOfRange();
    const qint64 newCount = qint64(count) + amount;
    if (newCount < index || newCount < 1)
        throw EInvalidGridOperation(QStringLiteral("Zu viele Zeilen oder Spalten gelöscht"));
    const bool arrays = rows ? (!m_rowHeights.empty() || hasMarks()) : (!m_colWidths.empty() || !m_tabStops.empty());
    if (newCount > (arrays ? MaxExtentCount : std::numeric_limits<int>::max()))
        throw gridTooLarge();
    CheckSize(rows ? m_colCount : int(newCount), rows ? int(newCount) : m_rowCount);

    // An editor on a cell that moves writes its text back first, while its cell is still where it was.
    if (m_editor && (rows ? m_editorRow : m_editorCol) >= index)
        HideEdit();
    const int oldColCount = m_colCount;
    const int oldRowCount = m_rowCount;
    auto adjust = [index, amount](std::vector<int> &extents, int defaultValue) {
        if (extents.empty())
            return;
        if (amount > 0)
            extents.insert(extents.begin() + index, std::size_t(amount), defaultValue);
        else
            extents.erase(extents.begin() + index, extents.begin() + index - amount);
    };
    TGridCoord current = m_current;
    int &pos = rows ? current.Y : current.X;
    if (pos >= index)
        pos = (amount < 0 && pos < index - amount) ? index : pos + amount;
    if (rows) {
        adjust(m_rowHeights, m_defaultRowHeight);
        adjust(m_rowMarks, 0);
    } else {
        adjust(m_colWidths, m_defaultColWidth);
        adjust(m_tabStops, 1);
    }
    count = int(newCount);
    pos = std::min(pos, count - 1);
    m_fixedCols = std::min(m_fixedCols, m_colCount - 1);
    m_fixedRows = std::min(m_fixedRows, m_rowCount - 1);
    m_firstSelCol = std::min(m_firstSelCol, m_fixedCols);
    m_firstSelRow = std::min(m_firstSelRow, m_fixedRows);
    m_topLeft.X = std::clamp(m_topLeft.X, m_fixedCols, m_colCount - 1);
    m_topLeft.Y = std::clamp(m_topLeft.Y, m_fixedRows, m_rowCount - 1);
    m_anchor.X = std::min(m_anchor.X, m_colCount - 1);
    m_anchor.Y = std::min(m_anchor.Y, m_rowCount - 1);
    if (rows)
        recountMarks();
    InvalidateGrid();
    updateScrollRange();
    SizeChanged(oldColCount, oldRowCount);
    if (!(current == m_current))
        moveCurrent(current.X, current.Y, true, true);
}

// --- row marks

void TExtCustomGrid::setMarkMode(int mode)
{
    if (mode < 0 || mode > 2)
        throw Exception(QStringLiteral("Nicht Implementierter Modus"));
    if (mode == m_markMode)
        return;
    if (mode == 0)
        std::vector<int>().swap(m_rowMarks);
    else if (!hasMarks())
        resizeExtents(m_rowMarks, m_rowCount, 0);
    m_markMode = std::uint8_t(mode);
    m_markAnchor = -1;
    m_lastMarkRow = -1;
    m_markDrag = false;
    m_savedMarks.clear();
    recountMarks();
    InvalidateGrid();
}

bool TExtCustomGrid::IsRowMarked(int row) const
{
    return hasMarks() && row >= 0 && row < m_rowCount && m_rowMarks[std::size_t(row)] == 1;
}

void TExtCustomGrid::SetRowMark(int row, bool marked)
{
    if (!hasMarks())
        throw Exception(QStringLiteral("Ungueltiger Modus"));
    if (row < 0 || row >= m_rowCount || IsRowMarked(row) == marked)
        return;
    m_rowMarks[std::size_t(row)] = marked ? 1 : 0;
    marksAltered();
}

void TExtCustomGrid::SetMarks(bool marked, int startRow, int endRow)
{
    if (!hasMarks())
        return;
    if (startRow == -1)
        startRow = FirstSelectableRow();
    if (endRow == -1)
        endRow = m_rowCount - 1;
    const int lo = std::max(std::min(startRow, endRow), 0);
    const int hi = std::min(std::max(startRow, endRow), m_rowCount - 1);
    for (int row = lo; row <= hi; ++row)
        m_rowMarks[std::size_t(row)] = marked ? 1 : 0;
    marksAltered();
}

void TExtCustomGrid::InvertMarks(int startRow, int endRow)
{
    if (!hasMarks())
        return;
    if (startRow == -1)
        startRow = FirstSelectableRow();
    if (endRow == -1)
        endRow = m_rowCount - 1;
    const int lo = std::max(std::min(startRow, endRow), FirstSelectableRow());
    const int hi = std::min(std::max(startRow, endRow), m_rowCount - 1);
    for (int row = lo; row <= hi; ++row)
        m_rowMarks[std::size_t(row)] ^= 1;
    marksAltered();
}

void TExtCustomGrid::recountMarks()
{
    m_markedCount = 0;
    if (!hasMarks())
        return;
    m_markedCount =
        int(std::count(m_rowMarks.begin() + std::min(FirstSelectableRow(), m_rowCount), m_rowMarks.end(), 1));
}

void TExtCustomGrid::marksAltered()
{
    InvalidateGrid();
    recountMarks();
    MarksChanged();
}

void TExtCustomGrid::MarksChanged()
{
    OnMarksChanged(this);
}

// Row selection of mode 1, as a list box selects lines with Ctrl and Shift.
void TExtCustomGrid::selectMarkedRows(int row, bool first, bool shift, bool clearFirst)
{
    const bool wasMarked = IsRowMarked(row);
    if (clearFirst)
        SetMarks(false, -1, -1);
    if (shift) {
        if (first)
            m_markAnchor = row;
        else
            SetMarks(false, m_markAnchor, m_lastMarkRow);
        SetMarks(true, m_markAnchor, row);
    } else {
        m_markAnchor = row;
        SetRowMark(row, !wasMarked);
    }
    m_lastMarkRow = row;
}

// Mode 2 while the pointer drags: the rows from the mark anchor to the pointer's row are inverted, the step
// before undone first.
void TExtCustomGrid::markDrag(int row)
{
    if (m_markAnchor == -1)
        return;
    if (row != m_markAnchor && !m_markDrag) {
        m_markDrag = true;
        m_savedMarks.clear();
    }
    if (!m_markDrag)
        return;
    for (const auto &[savedRow, former] : m_savedMarks) {
        if (savedRow >= 0 && savedRow < m_rowCount)
            m_rowMarks[std::size_t(savedRow)] = former ? 1 : 0;
    }
    m_savedMarks.clear();
    const int lo = std::max(std::min(m_markAnchor, row), 0);
    const int hi = std::min(std::max(m_markAnchor, row), m_rowCount - 1);
    for (int r = lo; r <= hi; ++r) {
        m_savedMarks.emplace_back(r, m_rowMarks[std::size_t(r)] == 1);
        m_rowMarks[std::size_t(r)] ^= 1;
    }
    marksAltered();
}

// Mode 2 when the button comes up after selecting.
void TExtCustomGrid::markRelease(int row, bool shift)
{
    if (shift) {
        m_lastMarkRow = row;
        if (m_markAnchor == -1)
            m_markAnchor = row;
        if (m_markAnchor != m_lastMarkRow && !m_markDrag) {
            m_markAnchor = std::max(m_markAnchor, FirstSelectableRow());
            InvertMarks(m_markAnchor, m_lastMarkRow);
        }
    }
    m_markDrag = false;
    m_markAnchor = row;
    m_lastMarkRow = -1;
}

// --- cell editing

bool TExtCustomGrid::editorOpen()
{
    // An editor whose object is gone cannot be asked anything any more.
    if (m_editor && m_editorDataGiven && !m_editorData)
        forgetEditor();
    return m_editor != nullptr;
}

void TExtCustomGrid::forgetEditor()
{
    m_editorCol = -1;
    m_editorRow = -1;
    m_editor = nullptr;
    m_editorData = nullptr;
    m_editorDataGiven = false;
}

bool TExtCustomGrid::CanEditShow() const
{
    if ((m_options & (goRowSelect | goEditing)) != goEditing || !m_editorMode || vcl::isDesigning())
        return false;
    if (!testAttribute(Qt::WA_WState_Created))
        return false;
    return (m_options & goAlwaysShowEditor) || isActiveControl();
}

void TExtCustomGrid::setEditorMode(bool on)
{
    if (!on) {
        HideEditor();
        return;
    }
    ShowEditor();
    if (editorOpen())
        m_editor->Deselect();
}

void TExtCustomGrid::ShowEditor()
{
    m_editorMode = true;
    UpdateEdit();
}

void TExtCustomGrid::HideEditor()
{
    m_editorMode = false;
    HideEdit();
}

void TExtCustomGrid::ShowEditorChar(QChar ch)
{
    ShowEditor();
    if (editorOpen())
        m_editor->SendChar(ch);
}

void TExtCustomGrid::InvalidateEditor()
{
    m_editorCol = -1;
    m_editorRow = -1;
    UpdateEdit();
}

void TExtCustomGrid::UpdateEdit()
{
    if (editorOpen() && (m_editorCol != m_current.X || m_editorRow != m_current.Y))
        HideEdit();
    if (CanEditShow()) {
        if (editorOpen()) {
            m_editor->SetEditorFocus();
            return;
        }
        bool allow = true;
        const TGridCoord cell = m_current;
        CanEditCell(this, cell.X, cell.Y, allow);
        if (allow && cell == m_current) {
            IGridCellEditor *editor = nullptr;
            QObject *editorData = nullptr;
            GetCellEditor(cell.X, cell.Y, editor, editorData);
            if (editor) {
                m_editorCol = cell.X;
                m_editorRow = cell.Y;
                m_editor = editor;
                m_editorData = editorData;
                m_editorDataGiven = editorData != nullptr;
                editor->ApplyCellDrawInfo(GetCellDrawInfo(cell.X, cell.Y));
                editor->SetCellText(GetEditText(cell.X, cell.Y));
                editor->SelectAll();
            }
        }
    }
    if (CanEditShow() && editorOpen())
        m_editor->MoveEditor(CellRect(m_current.X, m_current.Y));
}

void TExtCustomGrid::HideEdit()
{
    if (!editorOpen())
        return;
    const int col = m_editorCol;
    const int row = m_editorRow;
    try {
        UpdateText();
        m_editor->HideEditor();
    } catch (...) {
        forgetEditor(); // a broken editor is never asked again
        throw;
    }
    forgetEditor();
    EditorHidden(this, col, row);
}

void TExtCustomGrid::UpdateText()
{
    if (m_editor && m_editorCol != -1 && m_editorRow != -1)
        SetEditText(m_editorCol, m_editorRow, m_editor->GetCellText());
}

void TExtCustomGrid::EditorChanged(QWidget *editWindow)
{
    if (editWindow && editorOpen() && editWindow == m_editor->GetEditHandle())
        UpdateText();
}

void TExtCustomGrid::EditorHidden(QObject *sender, int col, int row)
{
    OnEditorHidden(sender, col, row);
}

void TExtCustomGrid::CanEditCell(QObject *sender, int col, int row, bool &allow)
{
    OnCanEditCell(sender, col, row, allow);
}

void TExtCustomGrid::TopLeftChanged()
{
    if (m_editorMode && editorOpen())
        m_editor->UpdateLoc(CellRect(m_current.X, m_current.Y));
}

void TExtCustomGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() != QEvent::LayoutDirectionChange)
        return;
    // The cells change sides: the open editor goes along to its cell.
    InvalidateGrid();
    extgrid::guarded("TExtCustomGrid.BiDiModeChanged", [&] {
        if (editorOpen())
            m_editor->UpdateLoc(CellRect(m_current.X, m_current.Y));
    });
}

// --- default notifications

bool TExtCustomGrid::SelectCell(int, int)
{
    return true;
}

bool TExtCustomGrid::CanEditAcceptKey(QChar) const
{
    return true;
}

bool TExtCustomGrid::CanGridAcceptKey(int, vcl::ShiftState) const
{
    return true;
}

int TExtCustomGrid::GetEditLimit() const
{
    return 0;
}

void TExtCustomGrid::ColumnMoved(int, int) {}

void TExtCustomGrid::RowMoved(int, int) {}

void TExtCustomGrid::RowsExchanged(int index1, int index2)
{
    RowMoved(index1, index2);
    RowMoved(index2 - 1, index1);
}

void TExtCustomGrid::SizeChanged(int, int) {}

void TExtCustomGrid::CheckSize(int, int) const {}

void TExtCustomGrid::ColWidthsChanged()
{
    updateScrollRange();
    UpdateEdit();
}

void TExtCustomGrid::RowHeightsChanged()
{
    updateScrollRange();
    UpdateEdit();
}

bool TExtCustomGrid::BeginColumnDrag(int &, int &, const QPoint &)
{
    return true;
}

bool TExtCustomGrid::BeginRowDrag(int &, int &, const QPoint &)
{
    return true;
}

bool TExtCustomGrid::CheckColumnDrag(int &, int &, const QPoint &)
{
    return true;
}

bool TExtCustomGrid::CheckRowDrag(int &, int &, const QPoint &)
{
    return true;
}

bool TExtCustomGrid::EndColumnDrag(int &, int &, const QPoint &)
{
    return true;
}

bool TExtCustomGrid::EndRowDrag(int &, int &, const QPoint &)
{
    return true;
}

void TExtCustomGrid::Click()
{
    OnClick(this);
}

void TExtCustomGrid::DblClick()
{
    OnDblClick(this);
}

TGridEditorItem *TExtCustomGrid::FindGridEditor(const QString &) const
{
    return nullptr;
}

// --- stored properties

void TExtCustomGrid::WriteProperties(ComponentWriter &writer) const
{
    writer.WriteListBegin();
    WriteStoredProperties(writer);
    writer.WriteListEnd();
}

void TExtCustomGrid::ReadProperties(ComponentReader &reader)
{
    StreamChanges changes;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        const QString name = reader.ReadString();
        if (!ReadStoredProperty(name, reader, changes))
            throw EReadError(QStringLiteral("Eigenschaft %1 existiert nicht").arg(name));
    }
    reader.ReadListEnd();
    for (const auto &change : changes)
        change();
}

static void writeExtents(ComponentWriter &writer, const char *name, const std::vector<int> &extents)
{
    writer.WriteString(QString::fromLatin1(name));
    writer.WriteListBegin();
    for (const int extent : extents)
        writer.WriteInteger(extent);
    writer.WriteListEnd();
}

// A size list of exactly `count` entries.
static std::vector<int> readExtents(ComponentReader &reader, int count)
{
    std::vector<int> extents;
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        if (int(extents.size()) == count)
            throw EReadError(QStringLiteral("Ungültiger Eigenschaftswert"));
        extents.push_back(reader.ReadInteger());
    }
    reader.ReadListEnd();
    if (int(extents.size()) != count)
        throw EReadError(QStringLiteral("Ungültiger Eigenschaftswert"));
    return extents;
}

void TExtCustomGrid::WriteStoredProperties(ComponentWriter &writer) const
{
    if (!m_saveCellExtents)
        return;
    if (!m_colWidths.empty())
        writeExtents(writer, "ColWidths", m_colWidths);
    if (!m_rowHeights.empty())
        writeExtents(writer, "RowHeights", m_rowHeights);
}

bool TExtCustomGrid::ReadStoredProperty(const QString &name, ComponentReader &reader, StreamChanges &changes)
{
    const bool widths = name == QLatin1String("ColWidths");
    if (!widths && name != QLatin1String("RowHeights"))
        return false;
    const int count = widths ? m_colCount : m_rowCount;
    changes.push_back([this, widths, extents = readExtents(reader, count)] {
        if (widths) {
            m_colWidths = extents;
            ColWidthsChanged();
        } else {
            m_rowHeights = extents;
            RowHeightsChanged();
        }
        InvalidateGrid();
    });
    return true;
}
