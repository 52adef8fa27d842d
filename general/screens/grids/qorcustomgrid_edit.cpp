// TQORCustomGrid: keyboard navigation over the visible rows and columns, which cells can be edited and in
// which editor, the edited text between cell and editor, and moving on from one editable cell to the next.
#include "general/screens/grids/qorcustomgrid.h"

#include "general/screens/focusbevel.h"
#include "general/screens/grids/extgrid_p.h"
#include "general/screens/grids/qorinplaceedit.h"
#include "platform/vcl/system.h"

#include <QScopeGuard>
#include <QScopedValueRollback>

#include <algorithm>
#include <iterator>

namespace {

// A direction of FindEditableCell: the step from cell to cell and, where the search wraps, the step to the
// next column or row once it has gone back to the start.
struct SearchDirection
{
    int colStep;
    int rowStep;
    int wrapCol;
    int wrapRow;
};

// Indexed by direction - 1. Example for direction 3 with selectable columns 1..4 and rows 1..9:
// from (4, 2) the step leaves the data at (5, 2), the column goes back to 1 and the row steps on,
// giving (1, 3).
constexpr SearchDirection SearchDirections[] = {
    {+1, 0, 0, -1}, // 1: right, wrapping to the row above
    {+1, 0, 0, 0},  // 2: right
    {+1, 0, 0, +1}, // 3: right, wrapping to the row below
    {0, +1, +1, 0}, // 4: down, wrapping to the column right
    {0, +1, 0, 0},  // 5: down
    {0, +1, -1, 0}, // 6: down, wrapping to the column left
    {-1, 0, 0, +1}, // 7: left, wrapping to the row below
    {-1, 0, 0, 0},  // 8: left
    {-1, 0, 0, -1}, // 9: left, wrapping to the row above
    {0, -1, -1, 0}, // 10: up, wrapping to the column left
    {0, -1, 0, 0},  // 11: up
    {0, -1, +1, 0}, // 12: up, wrapping to the column right
};
// Twelve directions. setAdvanceDirection accepts 0 to this value, and FindEditableCell accepts 1
// to it.
constexpr int MaxDirection = int(std::size(SearchDirections));
// DirectionUp and DirectionDown are the entries that do not wrap, so CellUp and CellDown stop at
// the edge of the grid.
constexpr int DirectionUp = 11;
constexpr int DirectionDown = 5;

} // namespace

// --- what the base asks

TGridCellEditorClass TQORCustomGrid::EditorClass() const
{
    return GridCellEditorClasses().front();
}

bool TQORCustomGrid::CanEditShow() const
{
    // Only the effective style counts here, the first of cell, row, column and default style that
    // exists. A later style's Editable has no say once an earlier style exists.
    return TExtCustomGrid::CanEditShow() && EffectiveStyle(Col(), Row()).Editable();
}

int TQORCustomGrid::GetEditLimit() const
{
    return EffectiveStyle(Col(), Row()).EditLimit();
}

bool TQORCustomGrid::SelectCell(int col, int row)
{
    // Without a handler the cell stays selectable; a handler refuses it by clearing canSelect.
    bool canSelect = true;
    OnSelectCell(this, col, row, canSelect);
    return canSelect;
}

QString TQORCustomGrid::GetEditText(int col, int row)
{
    // A handler may replace the text before the editor receives it.
    m_editText = Cells(col, row);
    OnGetEditText(this, col, row, m_editText);
    return m_editText;
}

void TQORCustomGrid::SetEditText(int col, int row, const QString &value)
{
    {
        // The editor's own text coming back does not reload the editor.
        QScopedValueRollback<int> writing(m_editTextNesting, m_editTextNesting + 1);
        // Unchanged text is not written, so nothing is created or repainted, but OnSetEditText
        // still fires.
        if (Cells(col, row) != value)
            setCells(col, row, value);
    }
    OnSetEditText(this, col, row, value);
}

void TQORCustomGrid::GetCellEditor(int col, int row, IGridCellEditor *&editor, QObject *&editorData)
{
    cellEditor(col, row, editor, editorData, nullptr);
}

void TQORCustomGrid::cellEditor(int col, int row, IGridCellEditor *&editor, QObject *&editorData, QString *missing)
{
    // Both outputs are cleared first, so every early return means no editor.
    editor = nullptr;
    editorData = nullptr;
    TGridEditorItem *item = nullptr;
    for (TGridStyle *style : cellStyles(col, row)) {
        // A style that is not editable ends the search with no editor, even when an earlier style
        // already named a found editor. Example: the cell style's editor is found, the row style
        // is not editable, and both outputs stay null.
        if (!style->Editable())
            return;
        // Once an editor is found, the later styles are only checked for Editable.
        if (item || style->Editor().isEmpty())
            continue;
        item = style->FindEditorItem();
        if (item)
            continue;
        // Without a collector each unresolved name is shown at once; with one, only the first
        // message is kept.
        if (!missing)
            vcl::showMessage(style->MissingEditorText());
        else if (missing->isEmpty())
            *missing = style->MissingEditorText();
    }
    if (!item)
        return;
    // editorData is the component itself and editor its cell-editor interface. The interface can
    // be null while the component exists, and FindEditableCell goes by editorData.
    editorData = item->Editor();
    editor = item->CellEditor();
}

// --- moving on from one editable cell to the next

void TQORCustomGrid::setAdvanceDirection(int direction)
{
    if (direction < 0 || direction > MaxDirection)
        throw ERangeError(QStringLiteral("Fehler bei Bereichsprüfung"));
    m_advanceDirection = direction;
}

bool TQORCustomGrid::FindEditableCell(int direction, bool reverse, int col, int row)
{
    if (direction <= 0 || direction > MaxDirection)
        return false;
    const int firstCol = FirstSelectableCol();
    const int firstRow = FirstSelectableRow();
    const int lastCol = ColCount() - 1;
    const int lastRow = RowCount() - 1;
    // Going forward, a negative start sits just before the first selectable column or row, so the
    // first step reaches it.
    if (col < 0)
        col = reverse ? lastCol : firstCol - 1;
    if (row < 0)
        row = reverse ? lastRow : firstRow - 1;
    SearchDirection d = SearchDirections[direction - 1];
    // Reversing negates every step. Direction 3 reversed moves left and wraps to the row above,
    // the same as direction 9.
    if (reverse)
        d = {-d.colStep, -d.rowStep, -d.wrapCol, -d.wrapRow};
    auto inData = [&](int c, int r) { return c >= firstCol && c <= lastCol && r >= firstRow && r <= lastRow; };

    // A style naming an editor the list lacks is reported once for the whole search.
    QString missing;
    // The guard shows the collected message on every return, also after a cell was found.
    auto reportMissing = qScopeGuard([&missing] {
        if (!missing.isEmpty())
            vcl::showMessage(missing);
    });
    col += d.colStep;
    row += d.rowStep;
    for (;;) {
        if (inData(col, row)) {
            IGridCellEditor *editor = nullptr;
            QObject *editorData = nullptr;
            cellEditor(col, row, editor, editorData, &missing);
            // A cell counts as editable while its editor component exists. Setting Col and Row
            // makes that cell current.
            if (editorData) {
                setCol(col);
                setRow(row);
                return true;
            }
            col += d.colStep;
            row += d.rowStep;
            continue;
        }
        // Directions without a wrap end at the first cell outside the data.
        if (d.wrapCol == 0 && d.wrapRow == 0)
            return false;
        // A wrap goes back to the start of the line in the moving direction, then steps to the
        // next line by the wrap step.
        if (d.rowStep != 0)
            row = d.rowStep > 0 ? firstRow : lastRow;
        if (d.colStep != 0)
            col = d.colStep > 0 ? firstCol : lastCol;
        col += d.wrapCol;
        row += d.wrapRow;
        // Stepping past the last line ends the search; it never wraps around to the first line
        // again.
        if (!inData(col, row))
            return false;
    }
}

void TQORCustomGrid::CellUp()
{
    // The editor is closed first and stays closed when no cell is found.
    HideEditor();
    // Apart from being non-zero, AdvanceDirection plays no part here: the search always goes
    // straight up, without wrapping.
    if (m_advanceDirection != 0 && !m_skipAdvance && FindEditableCell(DirectionUp, false, Col(), Row()))
        ShowEditor();
    // The switch is cleared on every call, so it holds back one move only.
    m_skipAdvance = false;
}

void TQORCustomGrid::CellDown()
{
    HideEditor();
    if (m_advanceDirection != 0 && !m_skipAdvance && FindEditableCell(DirectionDown, false, Col(), Row()))
        ShowEditor();
    m_skipAdvance = false;
}

void TQORCustomGrid::NextField()
{
    HideEditor();
    if (m_advanceDirection != 0 && !m_skipAdvance) {
        if (FindEditableCell(m_advanceDirection, false, Col(), Row())) {
            ShowEditor();
        } else {
            // This fires only when a search ran and failed, not when moving on is switched off or
            // skipped.
            OnNoNextCell(this);
            if (m_leaveGridAtEnd)
                SelectNextTabControl(this);
        }
    }
    m_skipAdvance = false;
}

void TQORCustomGrid::PrevField()
{
    // PrevField ignores SkipAdvance and leaves it as it was.
    HideEditor();
    if (m_advanceDirection == 0)
        return;
    if (FindEditableCell(m_advanceDirection, true, Col(), Row())) {
        ShowEditor();
        return;
    }
    OnNoPrevCell(this);
    if (m_leaveGridAtEnd)
        SelectPrevTabControl(this);
}

// --- keyboard

void TQORCustomGrid::keyDown(int &vk, vcl::ShiftState shift)
{
    // A key the grid refuses, or one that navigate already handled, becomes 0, so the base does
    // not move again for it.
    extgrid::guarded("TQORCustomGrid.KeyDown", [&] {
        if (!CanGridAcceptKey(vk, shift))
            vk = 0;
        if (navigate(vk, shift))
            vk = 0;
    });
    TExtCustomGrid::keyDown(vk, shift);
}

int TQORCustomGrid::visibleColFrom(int col, int step, bool tabStop) const
{
    // The start column itself counts. Example: with columns 2 and 3 hidden, a search from 2 with
    // step +1 gives 4.
    for (; col >= FirstSelectableCol() && col < ColCount(); col += step) {
        if (!IsColHidden(col) && (!tabStop || TabStops(col)))
            return col;
    }
    return -1;
}

int TQORCustomGrid::visibleRowFrom(int row, int step) const
{
    for (; row >= FirstSelectableRow() && row < RowCount(); row += step) {
        if (!IsRowHidden(row))
            return row;
    }
    return -1;
}

bool TQORCustomGrid::navigate(int vk, vcl::ShiftState shift)
{
    namespace Vk = vcl::Vk;
    // With every column or row hidden there is nothing to move to, and the key goes on to the
    // base.
    if (vk == 0 || m_lastVisibleCol < 0 || m_lastVisibleRow < 0)
        return false;
    vk = columnKey(vk);
    const bool rowSelect = Options() & goRowSelect;
    TGridCoord current{Col(), Row()};
    TGridCoord topLeft{LeftCol(), TopRow()};
    // A page is the fully visible columns (rows) less one; it ends on the nearest visible column at or beyond
    // that distance, else on the first or last visible one.
    auto pageCol = [this](int col, int step) {
        // Example: with 5 fully visible columns the page is 4, so from column 3 the search starts
        // at 7 and takes the nearest visible column from there on.
        const int target = visibleColFrom(col + step * std::max(1, VisibleColCount() - 1), step);
        return target >= 0 ? target : (step > 0 ? m_lastVisibleCol : m_firstVisibleCol);
    };
    auto pageRow = [this](int row, int step) {
        const int target = visibleRowFrom(row + step * std::max(1, VisibleRowCount() - 1), step);
        return target >= 0 ? target : (step > 0 ? m_lastVisibleRow : m_firstVisibleRow);
    };
    // This check starts at FixedRows, not FirstSelectableRow. Ctrl+Up and Ctrl+Down only scroll
    // the top row by one and leave the current cell where it is.
    auto adjacentVisible = [this](int row) { return row >= FixedRows() && row < RowCount() && !IsRowHidden(row); };
    const int step = (vk == Vk::Left || vk == Vk::Up || vk == Vk::Prior) ? -1 : 1;

    if (shift & vcl::Shift::Ctrl) {
        switch (vk) {
        case Vk::Prior:
            current.Y = m_firstVisibleRow;
            break;
        case Vk::Next: {
            // The last visible row in view: the search goes upward from the bottom row of the
            // page.
            const int lastInView = visibleRowFrom(TopRow() + VisibleRowCount() - 1, -1);
            current.Y = lastInView >= 0 ? lastInView : m_firstVisibleRow;
            break;
        }
        case Vk::Home:
            current = {m_firstVisibleCol, m_firstVisibleRow};
            break;
        case Vk::End:
            current = {m_lastVisibleCol, m_lastVisibleRow};
            break;
        case Vk::Left:
        case Vk::Right:
            if (rowSelect)
                return false;
            current.X = pageCol(current.X, step);
            topLeft.X = pageCol(topLeft.X, step);
            break;
        case Vk::Up:
        case Vk::Down:
            if (adjacentVisible(topLeft.Y + step))
                topLeft.Y += step;
            break;
        default:
            return false;
        }
    } else {
        switch (vk) {
        case Vk::Tab: {
            if (shift & vcl::Shift::Alt)
                return false;
            const int tabStep = (shift & vcl::Shift::Shift) ? -1 : 1;
            // With Shift cleared, Shift+Tab moves back without extending the marks below.
            shift &= ~vcl::ShiftState(vcl::Shift::Shift); // the anchor moves along
            // Tab visits only visible columns with a tab stop. Past the last of them it goes to
            // the next visible row's first such column, and past the last row to the first visible
            // row.
            int col = visibleColFrom(current.X + tabStep, tabStep, true);
            if (col < 0) {
                int row = visibleRowFrom(current.Y + tabStep, tabStep);
                if (row < 0)
                    row = tabStep > 0 ? m_firstVisibleRow : m_lastVisibleRow;
                col = visibleColFrom(tabStep > 0 ? FirstSelectableCol() : ColCount() - 1, tabStep, true);
                // When no column has a tab stop, the cell stays put but the key still counts as
                // handled.
                if (col < 0)
                    break; // no column takes the tab
                current.Y = row;
            }
            current.X = col;
            break;
        }
        case Vk::Prior:
        case Vk::Next:
            current.Y = pageRow(current.Y, step);
            topLeft.Y = pageRow(topLeft.Y, step);
            break;
        case Vk::Home:
        case Vk::End:
            if (rowSelect)
                current.Y = vk == Vk::Home ? m_firstVisibleRow : m_lastVisibleRow;
            else
                current.X = vk == Vk::Home ? m_firstVisibleCol : m_lastVisibleCol;
            break;
        case Vk::Left:
        case Vk::Right:
            if (rowSelect) {
                // With row selection, Left and Right move by exactly one row, and a hidden
                // neighbour blocks the move.
                const int row = current.Y + step;
                if (row >= FirstSelectableRow() && row < RowCount() && !IsRowHidden(row))
                    current.Y = row;
            } else if (const int col = visibleColFrom(current.X + step, step); col >= 0) {
                current.X = col;
            }
            break;
        case Vk::Up:
        case Vk::Down:
            if (const int row = visibleRowFrom(current.Y + step, step); row >= 0)
                current.Y = row;
            break;
        default:
            return false;
        }
    }

    const TGridCoord maxTopLeft = MaxTopLeft();
    // The top-left cell is kept between the fixed cells and MaxTopLeft, also when a page
    // overshoots.
    topLeft.X = std::clamp(topLeft.X, FixedCols(), std::max(FixedCols(), maxTopLeft.X));
    topLeft.Y = std::clamp(topLeft.Y, FixedRows(), std::max(FixedRows(), maxTopLeft.Y));
    const int oldRow = Row();
    // The view scrolls first and then the current cell moves.
    if (topLeft.Y != TopRow())
        setTopRow(topLeft.Y);
    if (topLeft.X != LeftCol())
        setLeftCol(topLeft.X);
    if (current.X != Col())
        setCol(current.X);
    if (current.Y != Row())
        setRow(current.Y);
    const int newRow = Row();
    // In mark mode 2 with Shift held, marks are inverted from the old row up to the row before the
    // new one. Example: from row 3 to row 6 this calls InvertMarks(3, 5).
    if (MarkMode() == 2 && (shift & vcl::Shift::Shift) && newRow != oldRow)
        InvertMarks(oldRow, newRow > oldRow ? newRow - 1 : newRow + 1);
    return true;
}
