// TExtCustomGrid: keys, mouse, wheel, focus and scroll bars.
#include "general/screens/grids/extgrid.h"

#include "general/foundation/qorinfo.h"
#include "general/screens/grids/extgrid_p.h"
#include "platform/vcl/form.h"
#include "platform/vcl/loading.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace extgrid {

// Reports the exception currently being handled through GlobalInfo without rethrowing it, then
// shows the collected message. It is only meaningful inside a catch block, because outside one
// std::current_exception() yields a null pointer.
void reportHandlerFailure(const char *context)
{
    if (!GlobalInfo)
        return; // before start-up or after the end there is nobody to tell
    GlobalInfo->HandleException(QString::fromUtf8(context), std::current_exception(), /*reraise=*/false);
    GlobalInfo->ShowMeldung(0);
}

} // namespace extgrid

namespace {

// The cell-scrolling bars run from 0 to this value, and the top-left cell is mapped onto that
// range proportionally. The one-column pixel mode instead uses the real pixel overflow as its
// range.
constexpr int ScrollRange = 127;
// One wheel notch in Qt's angleDelta units. Finer wheels send smaller steps, which wheelEvent
// accumulates until a whole notch is reached.
constexpr int WheelDelta = 120;

// Only Shift, Control and Alt are carried over; any other modifier, such as Meta, is dropped.
vcl::ShiftState shiftOf(Qt::KeyboardModifiers modifiers)
{
    vcl::ShiftState shift;
    if (modifiers & Qt::ShiftModifier)
        shift |= vcl::Shift::Shift;
    if (modifiers & Qt::ControlModifier)
        shift |= vcl::Shift::Ctrl;
    if (modifiers & Qt::AltModifier)
        shift |= vcl::Shift::Alt;
    return shift;
}

// a * b / c rounded, 0 when there is nothing to scale over.
int mulDiv(int a, int b, int c)
{
    // Widening to qint64 keeps a * b from overflowing, and adding c / 2 rounds to nearest.
    // Example: mulDiv(3, 127, 10) = (381 + 5) / 10 = 38.
    if (c <= 0)
        return 0;
    return int((qint64(a) * b + c / 2) / c);
}

} // namespace

// --- keys

bool TExtCustomGrid::wantsKey(const vcl::KeyStroke &stroke) const
{
    // Tells the key router which keys belong to the grid. Arrows are always taken. Escape is taken
    // only while a drag, sizing or selection is running. Return is taken only when editing is on.
    // Tab is taken only with tabs on, no row select and no Alt. Any other character is taken only
    // when editing without row select.
    switch (stroke.vk) {
    case vcl::Vk::Left:
    case vcl::Vk::Right:
    case vcl::Vk::Up:
    case vcl::Vk::Down:
        return true;
    case vcl::Vk::Escape:
        return m_gridState != gsNormal; // cancels the drag
    case vcl::Vk::Return:
        return m_options & goEditing;
    case vcl::Vk::Tab:
        return !(m_options & goRowSelect) && (m_options & goTabs) && !(stroke.shift & vcl::Shift::Alt);
    default:
        return !(m_options & goRowSelect) && (m_options & goEditing) && stroke.isChar();
    }
}

void TExtCustomGrid::keyDown(int &vk, vcl::ShiftState shift)
{
    // Setting vk to 0 is how the caller learns that the key was consumed. The user's OnKeyDown
    // handler runs first and may change vk, and CanGridAcceptKey can veto the key before any
    // navigation.
    extgrid::guarded("TExtCustomGrid.KeyDown", [&] {
        OnKeyDown(this, vk, shift);
        if (!CanGridAcceptKey(vk, shift))
            vk = 0;
        // Escape during a drag, sizing or selection only cancels that mode and moves nothing.
        if (vk == vcl::Vk::Escape && m_gridState != gsNormal) {
            cancelMode();
            vk = 0;
            return;
        }
        // Navigation uses the visually mapped key, while the row-mark rule further down tests the
        // raw vk.
        const int key = columnKey(vk);
        const DrawInfo info = calcDrawInfo();
        // Page sizes count the columns or rows from the top-left cell to the last fully visible
        // one, at least 1. Example: topLeft.X = 3 and lastFullVisibleCell = 7 give a page width of
        // 4.
        const int pageWidth = std::max(1, info.horz.lastFullVisibleCell - m_topLeft.X);
        const int pageHeight = std::max(1, info.vert.lastFullVisibleCell - m_topLeft.Y);
        const bool rowSelect = m_options & goRowSelect;
        // The target cell and the view are built on copies and applied once after clamping. This
        // way a key that overshoots, such as PageDown near the end, still lands on a valid cell.
        TGridCoord current = m_current;
        TGridCoord topLeft = m_topLeft;
        bool handled = true;
        // With Ctrl, Up and Down scroll the view by one row without moving the current cell. Left
        // and Right jump a page of columns. Prior and Next go to the first and last fully visible
        // rows, and Home and End go to the first selectable and last cells.
        if (shift & vcl::Shift::Ctrl) {
            switch (key) {
            case vcl::Vk::Up:
                --topLeft.Y;
                break;
            case vcl::Vk::Down:
                ++topLeft.Y;
                break;
            case vcl::Vk::Left:
            case vcl::Vk::Right:
                if (!rowSelect) {
                    const int step = key == vcl::Vk::Left ? -pageWidth : pageWidth;
                    current.X += step;
                    topLeft.X += step;
                }
                break;
            case vcl::Vk::Prior:
                current.Y = m_topLeft.Y;
                break;
            case vcl::Vk::Next:
                current.Y = info.vert.lastFullVisibleCell;
                break;
            case vcl::Vk::Home:
                current = {FirstSelectableCol(), FirstSelectableRow()};
                break;
            case vcl::Vk::End:
                current = {m_colCount - 1, m_rowCount - 1};
                break;
            default:
                handled = false;
            }
        } else {
            switch (key) {
            case vcl::Vk::Up:
                --current.Y;
                break;
            case vcl::Vk::Down:
                ++current.Y;
                break;
            // In row-select mode Left and Right move between rows, because there is no column to
            // move within.
            case vcl::Vk::Left:
                (rowSelect ? current.Y : current.X) -= 1;
                break;
            case vcl::Vk::Right:
                (rowSelect ? current.Y : current.X) += 1;
                break;
            case vcl::Vk::Next:
                // Paging moves the current cell and the view together, so the current row keeps
                // its place on screen unless a clamp below stops the view.
                current.Y += pageHeight;
                topLeft.Y += pageHeight;
                break;
            case vcl::Vk::Prior:
                current.Y -= pageHeight;
                topLeft.Y -= pageHeight;
                break;
            case vcl::Vk::Home:
                (rowSelect ? current.Y : current.X) = rowSelect ? FirstSelectableRow() : FirstSelectableCol();
                break;
            case vcl::Vk::End:
                (rowSelect ? current.Y : current.X) = rowSelect ? m_rowCount - 1 : m_colCount - 1;
                break;
            case vcl::Vk::Tab:
                if ((shift & vcl::Shift::Alt) || !(m_options & goTabs)) {
                    handled = false;
                    break;
                }
                // Along the columns whose tab stop is set, at most one round.
                for (int round = 0; round < m_colCount; ++round) {
                    if (shift & vcl::Shift::Shift) {
                        if (--current.X < FirstSelectableCol()) {
                            current.X = m_colCount - 1;
                            if (--current.Y < FirstSelectableRow())
                                current.Y = m_rowCount - 1;
                        }
                    } else if (++current.X >= m_colCount) {
                        current.X = FirstSelectableCol();
                        if (++current.Y >= m_rowCount)
                            current.Y = FirstSelectableRow();
                    }
                    if (TabStops(current.X) || current.X == m_current.X)
                        break;
                }
                // Clearing Shift makes the focusCell call below move the anchor with the current
                // cell, so Shift+Tab steps backwards without extending the selection.
                shift &= ~vcl::ShiftState(vcl::Shift::Shift); // the anchor moves along
                break;
            case vcl::Vk::fKey(2):
                setEditorMode(true);
                break;
            default:
                handled = false;
            }
        }
        // Row marks: Space and Insert toggle the current row; Insert then goes one row down.
        if ((m_markMode == 1 || m_markMode == 2) && (vk == vcl::Vk::Space || vk == vcl::Vk::Insert) &&
            m_current.Y >= FirstSelectableRow()) {
            SetRowMark(m_current.Y, !IsRowMarked(m_current.Y));
            if (vk == vcl::Vk::Insert)
                ++current.Y;
            handled = true;
        }

        // The view is clamped between the first scrollable cell and the largest top-left that
        // still shows the last cell, and it is moved before the current cell. Ctrl+Up therefore
        // stops at the first non-fixed row.
        const TGridCoord maxTopLeft = calcMaxTopLeft({m_colCount - 1, m_rowCount - 1}, info);
        topLeft.X = std::max(std::min(topLeft.X, maxTopLeft.X), m_fixedCols);
        topLeft.Y = std::max(std::min(topLeft.Y, maxTopLeft.Y), m_fixedRows);
        if (!(topLeft == m_topLeft))
            moveTopLeft(topLeft.X, topLeft.Y);
        current.X = std::clamp(current.X, FirstSelectableCol(), m_colCount - 1);
        current.Y = std::clamp(current.Y, FirstSelectableRow(), m_rowCount - 1);
        if (!(current == m_current)) {
            const int oldRow = m_current.Y;
            // Holding Shift makes focusCell's third argument false; otherwise it is true.
            const bool extend = shift & vcl::Shift::Shift;
            focusCell(current.X, current.Y, !extend);
            const int newRow = m_current.Y;
            // newRow is read back after focusCell because the move may end on a different row than
            // requested. In mark mode 2 the rows passed over are inverted, excluding the new row.
            // Example: oldRow 5 and newRow 8 give InvertMarks(5, 7).
            if (m_markMode == 2 && extend && newRow != oldRow)
                InvertMarks(oldRow, newRow > oldRow ? newRow - 1 : newRow + 1);
        }
        if (handled)
            vk = 0;
    });
}

// In right-to-left layout Left and Right are swapped, so the arrows follow the visual direction of
// the columns.
int TExtCustomGrid::columnKey(int vk) const
{
    if (!isRightToLeft())
        return vk;
    if (vk == vcl::Vk::Left)
        return vcl::Vk::Right;
    if (vk == vcl::Vk::Right)
        return vcl::Vk::Left;
    return vk;
}

void TExtCustomGrid::keyPress(QChar &ch)
{
    extgrid::guarded("TExtCustomGrid.KeyPress", [&] {
        // With editing on, Backspace and any character from code 32 up open the editor with that
        // character. Clearing ch marks the key as consumed.
        if ((m_options & goEditing) && (ch == u'\b' || ch.unicode() >= 32)) {
            ShowEditorChar(ch);
            ch = QChar();
            return;
        }
        // Enter toggles the editor, except when it is always shown, where hiding it would not
        // apply.
        if (ch == u'\r' && !(m_options & goAlwaysShowEditor)) {
            if (m_editorMode)
                HideEditor();
            else
                ShowEditor();
            ch = QChar();
        }
    });
}

void TExtCustomGrid::exit()
{
    // Leaving the control closes the editor unless the options keep it always visible.
    extgrid::guarded("TExtCustomGrid.DoExit", [&] {
        if (!(m_options & goAlwaysShowEditor))
            HideEditor();
    });
}

void TExtCustomGrid::keyPressEvent(QKeyEvent *event)
{
    // On a framework form the key router has offered the key already; elsewhere the grid routes it itself.
    if (!vcl::formOf(this)) {
        // Here keyDown and keyPress are chained directly. keyPress runs whenever the stroke
        // carries a character, even when keyDown has already set vk to 0.
        const vcl::KeyStroke stroke = vcl::translate(*event);
        int vk = stroke.vk;
        keyDown(vk, stroke.shift);
        if (stroke.isChar()) {
            QChar ch = stroke.ch;
            keyPress(ch);
        }
    }
    // The event is always accepted, so keys never propagate to the parent widget.
    event->accept();
}

void TExtCustomGrid::keyReleaseEvent(QKeyEvent *event)
{
    // Releases are accepted for the same reason: they must not reach the parent.
    event->accept();
}

// --- mouse

void TExtCustomGrid::CalcSizingState(int x, int y, TGridState &state, int &index, int &sizingPos, int &sizingOfs) const
{
    // The defaults state = gsNormal and index = -1 are what a caller sees when the point is on no
    // grid line or sizing is not allowed.
    state = gsNormal;
    index = -1;
    const TGridOptions options = effectiveOptions();
    if (!(options & (goColSizing | goRowSizing)))
        return;
    // x is converted by flipX into the grid's layout coordinates before it is compared with the
    // axis boundaries.
    x = flipX(x);
    const DrawInfo info = calcDrawInfo();
    auto calcAxisState = [&](const extgrid::Axis &axis, int pos, TGridState newState) {
        // A band of 7 pixels around each line (the line itself when it is wider).
        const int range = std::max(axis.lineWidth, 7);
        // The grab band is max(lineWidth, 7) pixels wide, centred where possible. Example:
        // lineWidth 1 gives back 3 and range 7, so pos hits from line - 3 up to line + 3. With
        // lineWidth 10, back is 0 and the band is the line itself.
        const int back = axis.lineWidth < 7 ? (7 - axis.lineWidth) / 2 : 0;
        // line starts at the fixed boundary shifted back by the axis offset. Each shown cell's
        // extent moves it to that cell's far edge, where the grab band is tested before the line
        // width is added.
        int line = axis.fixedBoundary - axis.offset;
        for (int i = axis.firstGridCell; i < axis.gridCellCount; ++i) {
            if (axis.step(i) == 0)
                continue; // a hidden cell cannot be grabbed
            line += axis.extent(i);
            if (line > axis.gridBoundary)
                break;
            if (pos >= line - back && pos < line - back + range) {
                state = newState;
                sizingPos = line;
                // sizingOfs keeps the distance between the pointer and the line. pointerMoved adds
                // it back, so the line does not jump to the pointer when the drag begins.
                sizingOfs = line - pos;
                index = i;
                return;
            }
            line += axis.lineWidth;
        }
        // The client edge sizes the last cell shown when the cells reach it.
        if (axis.gridBoundary == axis.gridExtent && pos >= axis.gridExtent - back && pos <= axis.gridExtent) {
            state = newState;
            sizingPos = axis.gridExtent;
            sizingOfs = axis.gridExtent - pos;
            index = std::min(axis.lastFullVisibleCell + 1, axis.gridCellCount - 1);
        }
    };
    // Column lines are found only in the fixed header rows to the right of the fixed columns. Row
    // lines are found only in the fixed columns below the header. Inside the data area no sizing
    // is ever reported.
    if (x > info.horz.fixedBoundary && (options & goColSizing)) {
        if (y < info.vert.fixedBoundary)
            calcAxisState(info.horz, x, gsColSizing);
    } else if (y > info.vert.fixedBoundary && (options & goRowSizing)) {
        if (x < info.horz.fixedBoundary)
            calcAxisState(info.vert, y, gsRowSizing);
    }
}

void TExtCustomGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // The last pointer position is stored for scrollTimerTick, which has no event of its own. It
    // is recorded for every button, before the left-button filter.
    m_hitTest = pos;
    if (event->button() != Qt::LeftButton)
        return;
    extgrid::guarded("TExtCustomGrid.MouseDown", [&] {
        leftButtonDown(pos, shiftOf(event->modifiers()));
        // The click time is handed to the editor only if the click left it open.
        if (editorOpen())
            m_editor->SetClickTime(std::uint32_t(event->timestamp()));
    });
}

void TExtCustomGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        extgrid::guarded("TExtCustomGrid.DblClick", [&] { DblClick(); });
}

void TExtCustomGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_hitTest = pos;
    // The sizing cursor is only a hint shown while idle. During a drag the cursor is left as it
    // is.
    if (m_gridState == gsNormal) {
        TGridState zone = gsNormal;
        int index = 0, sizingPos = 0, sizingOfs = 0;
        CalcSizingState(pos.x(), pos.y(), zone, index, sizingPos, sizingOfs);
        if (zone == gsColSizing)
            viewport()->setCursor(Qt::SplitHCursor);
        else if (zone == gsRowSizing)
            viewport()->setCursor(Qt::SplitVCursor);
        else
            viewport()->unsetCursor();
    }
    extgrid::guarded("TExtCustomGrid.MouseMove", [&] { pointerMoved(pos, shiftOf(event->modifiers())); });
}

void TExtCustomGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    m_hitTest = pos;
    if (event->button() != Qt::LeftButton)
        return;
    extgrid::guarded("TExtCustomGrid.MouseUp", [&] { leftButtonUp(pos, shiftOf(event->modifiers())); });
}

void TExtCustomGrid::leftButtonDown(const QPoint &pos, vcl::ShiftState shift)
{
    // Outside design mode the click first takes focus. If the grid still is not the active control
    // afterwards, nothing else happens.
    HideEdit();
    if (!vcl::isDesigning()) {
        if (!hasFocus() && vcl::canFocus(this))
            setFocus(Qt::MouseFocusReason);
        if (!isActiveControl())
            return;
    }
    TGridState sizing = gsNormal;
    // A sizing line wins over the cell underneath it. The index, position and offset are stored
    // for pointerMoved and leftButtonUp.
    CalcSizingState(pos.x(), pos.y(), sizing, m_sizingIndex, m_sizingPos, m_sizingOfs);
    if (sizing != gsNormal) {
        m_gridState = sizing;
        viewport()->update();
        return;
    }
    const DrawInfo info = calcDrawInfo();
    const TGridCoord hit{info.horz.cellAt(flipX(pos.x())), info.vert.cellAt(pos.y())};
    const int firstCol = FirstSelectableCol();
    const int firstRow = FirstSelectableRow();
    if (hit.X >= firstCol && hit.Y >= firstRow) {
        // In editing mode a click never starts a drag selection. It opens the editor on the
        // current cell or moves to the clicked cell, and the state stays gsNormal.
        if (m_options & goEditing) {
            if (hit == m_current) {
                ShowEditor();
            } else {
                moveCurrent(hit.X, hit.Y, true, true);
                UpdateEdit();
            }
            Click();
            return;
        }
        // The timer keeps the selection following the pointer while the button is held outside the
        // visible cells.
        m_gridState = gsSelecting;
        m_scrollTimer->start();
        if (m_markMode == 1) {
            selectMarkedRows(hit.Y, true, shift & vcl::Shift::Shift, !(shift & vcl::Shift::Ctrl));
        } else if (m_markMode == 2) {
            // In mark mode 2, Ctrl toggles the clicked row. A plain click, or Shift without an
            // anchor, starts a new mark anchor that markRelease uses when the button comes up.
            if (shift & vcl::Shift::Ctrl) {
                SetRowMark(hit.Y, !IsRowMarked(hit.Y));
            } else if (!((shift & vcl::Shift::Shift) && m_markAnchor != -1)) {
                m_markAnchor = hit.Y;
                m_lastMarkRow = -1;
                m_markDrag = false;
            }
        }
        if (shift & vcl::Shift::Shift)
            moveAnchor(hit);
        else
            moveCurrent(hit.X, hit.Y, true, true);
        return;
    }
    // A fixed cell: moving a row or column by its header, or (row marking) the row's indicator.
    if ((m_options & goRowMoving) && hit.X >= 0 && hit.X < firstCol && hit.Y >= firstRow) {
        // Index and drop position both start at the grabbed cell. A release without movement
        // therefore leaves them equal and moves nothing.
        m_moveIndex = m_movePos = hit.Y;
        if (BeginRowDrag(m_moveIndex, m_movePos, pos)) {
            m_gridState = gsRowMoving;
            viewport()->update();
            m_scrollTimer->start();
            return;
        }
    } else if ((m_options & goColMoving) && hit.Y >= 0 && hit.Y < firstRow && hit.X >= firstCol) {
        m_moveIndex = m_movePos = hit.X;
        if (BeginColumnDrag(m_moveIndex, m_movePos, pos)) {
            m_gridState = gsColMoving;
            viewport()->update();
            m_scrollTimer->start();
            return;
        }
    }
    // Reaching here with a selectable row means the click was left of the data columns. hit.X may
    // be negative when no column is under the pointer, so it is raised to 0.
    if (m_markMode == 2 && hit.Y >= firstRow) {
        SetRowMark(hit.Y, !IsRowMarked(hit.Y));
        moveCurrent(std::max(hit.X, 0), hit.Y, true, true);
    }
}

void TExtCustomGrid::pointerMoved(const QPoint &pos, vcl::ShiftState shift)
{
    const DrawInfo info = calcDrawInfo();
    const int x = flipX(pos.x());
    switch (m_gridState) {
    case gsSelecting: {
        const TGridCoord hit{info.horz.cellAt(x), info.vert.cellAt(pos.y())};
        // Hits outside the selectable cells, or more than one cell past the last fully visible
        // one, are ignored. The +1 lets the partly shown edge cell be reached.
        if (hit.X < FirstSelectableCol() || hit.Y < FirstSelectableRow() || hit.X > info.horz.lastFullVisibleCell + 1 ||
            hit.Y > info.vert.lastFullVisibleCell + 1)
            break;
        if (!(hit == m_anchor))
            moveAnchor(hit);
        // Mark mode 1 only reselects when the pointer reaches a row other than m_lastMarkRow, so
        // moves within one row do not repeat the work.
        if (m_markMode == 1 && hit.Y != m_lastMarkRow)
            selectMarkedRows(hit.Y, false, shift & vcl::Shift::Shift,
                             !(shift & (vcl::Shift::Shift | vcl::Shift::Ctrl)));
        else if (m_markMode == 2)
            markDrag(hit.Y);
        break;
    }
    case gsColMoving:
        moveAndScroll(x, info.horz.cellAt(x), true, pos);
        break;
    case gsRowMoving:
        moveAndScroll(pos.y(), info.vert.cellAt(pos.y()), false, pos);
        break;
    case gsColSizing:
        // The sizing line follows the pointer at the offset captured when the button went down.
        m_sizingPos = x + m_sizingOfs;
        viewport()->update();
        break;
    case gsRowSizing:
        m_sizingPos = pos.y() + m_sizingOfs;
        viewport()->update();
        break;
    case gsNormal:
        break;
    }
}

void TExtCustomGrid::leftButtonUp(const QPoint &pos, vcl::ShiftState shift)
{
    const TGridState state = m_gridState;
    // The guard resets the state and repaints on every way out, including an exception thrown by a
    // handler below.
    auto normal = qScopeGuard([this] {
        m_gridState = gsNormal;
        viewport()->update();
    });
    switch (state) {
    case gsSelecting: {
        // No pointer move here: the marks a release makes are the release rule's alone (a move on the release
        // would run the mark drag from the last click's row and undo a Ctrl+click next to it).
        m_scrollTimer->stop();
        if (m_markMode == 2) {
            // The release row is the row under the pointer if it is selectable; otherwise the
            // current row is used.
            const int row = vertAxis().cellAt(pos.y());
            markRelease(row >= FirstSelectableRow() ? row : m_current.Y, shift & vcl::Shift::Shift);
        }
        UpdateEdit();
        Click();
        break;
    }
    case gsColSizing:
    case gsRowSizing: {
        const extgrid::Axis axis = state == gsColSizing ? horzAxis() : vertAxis();
        const std::optional<int> start = axis.cellStart(m_sizingIndex);
        // The new size is the line's position minus the cell's start. Example: start 100 and
        // m_sizingPos 164 give 64. A cell with no start gives 0, and sizes of 1 or less are
        // ignored.
        const int size = start ? m_sizingPos - *start : 0;
        if (size > 1) {
            if (state == gsColSizing)
                setColWidths(m_sizingIndex, size);
            else
                setRowHeights(m_sizingIndex, size);
        }
        break;
    }
    case gsColMoving:
    case gsRowMoving: {
        m_scrollTimer->stop();
        const bool columns = state == gsColMoving;
        // The End drag hooks may veto the drop. A veto, or a drop on the starting place, moves
        // nothing.
        if ((columns ? EndColumnDrag(m_moveIndex, m_movePos, pos) : EndRowDrag(m_moveIndex, m_movePos, pos)) &&
            m_moveIndex != m_movePos) {
            if (columns)
                MoveColumn(m_moveIndex, m_movePos);
            else
                MoveRow(m_moveIndex, m_movePos);
        }
        UpdateEdit();
        break;
    }
    case gsNormal:
        UpdateEdit();
        break;
    }
}

// While a column or row is dragged: the drop place follows the pointer (at `mouse` along the grid's layout,
// `mousePt` on the viewport), and at the edges of the data area the view scrolls a cell.
void TExtCustomGrid::moveAndScroll(int mouse, int cellHit, bool columns, const QPoint &mousePt)
{
    const Qt::Orientation bar = columns ? Qt::Horizontal : Qt::Vertical;
    extgrid::Axis axis = columns ? horzAxis() : vertAxis();
    // Nothing changes while the pointer stays over the current drop place, or lies beyond an end
    // the drop place already occupies.
    if (cellHit == m_movePos)
        return;
    if (m_movePos == axis.fixedCellCount && mouse < axis.fixedBoundary)
        return;
    if (m_movePos == axis.gridCellCount - 1 && mouse > axis.gridBoundary)
        return;
    // Before the data area the view scrolls back one cell unless the drop place is already the
    // first movable cell. The axis is then recomputed, because the scroll changed its first grid
    // cell.
    if (mouse < axis.fixedBoundary) {
        if (m_movePos > axis.fixedCellCount) {
            modifyScrollBar(bar, ScrollCode::LineUp, 0);
            axis = columns ? horzAxis() : vertAxis();
        }
        cellHit = axis.firstGridCell;
    } else if (mouse >= axis.fullVisBoundary) {
        // Past the fully visible area the view scrolls one cell forward, but only when the drop
        // place is already the last fully visible cell and more cells follow.
        if (m_movePos == axis.lastFullVisibleCell && m_movePos < axis.gridCellCount - 1) {
            modifyScrollBar(bar, ScrollCode::LineDown, 0);
            axis = columns ? horzAxis() : vertAxis();
        }
        cellHit = axis.lastFullVisibleCell;
    } else if (cellHit < 0) {
        // A negative cellHit means no cell is under the pointer, so the drop place stays where it
        // is.
        cellHit = m_movePos;
    }
    // The Check drag hooks can refuse a place; the repaint happens either way.
    if (columns ? CheckColumnDrag(m_moveIndex, cellHit, mousePt) : CheckRowDrag(m_moveIndex, cellHit, mousePt))
        m_movePos = cellHit;
    viewport()->update();
}

void TExtCustomGrid::scrollTimerTick()
{
    extgrid::guarded("TExtCustomGrid.WMTimer", [&] {
        // Each tick reuses the pointer position stored by the mouse handlers. This keeps drags and
        // selections moving while the pointer rests outside the cells.
        const QPoint pt = m_hitTest;
        const int x = flipX(pt.x());
        const DrawInfo info = calcDrawInfo();
        switch (m_gridState) {
        case gsColMoving:
            moveAndScroll(x, info.horz.cellAt(x), true, pt);
            break;
        case gsRowMoving:
            moveAndScroll(pt.y(), info.vert.cellAt(pt.y()), false, pt);
            break;
        case gsSelecting: {
            std::uint8_t direction = 0;
            // Directions are combined per axis: left or right of the visible cells, and above or
            // below them. A corner therefore scrolls diagonally.
            if (x < info.horz.fixedBoundary)
                direction |= sdLeft;
            else if (x > info.horz.fullVisBoundary)
                direction |= sdRight;
            if (pt.y() < info.vert.fixedBoundary)
                direction |= sdUp;
            else if (pt.y() > info.vert.fullVisBoundary)
                direction |= sdDown;
            if (direction)
                TimedScroll(direction);
            break;
        }
        default:
            break;
        }
    });
}

void TExtCustomGrid::TimedScroll(std::uint8_t direction)
{
    // Each tick moves the anchor at most one cell per axis and never outside the selectable cells.
    TGridCoord anchor = m_anchor;
    if ((direction & sdLeft) && anchor.X > FirstSelectableCol())
        --anchor.X;
    if ((direction & sdRight) && anchor.X < m_colCount - 1)
        ++anchor.X;
    if ((direction & sdUp) && anchor.Y > FirstSelectableRow())
        --anchor.Y;
    if ((direction & sdDown) && anchor.Y < m_rowCount - 1)
        ++anchor.Y;
    if (!(anchor == m_anchor))
        moveAnchor(anchor);
}

void TExtCustomGrid::cancelMode()
{
    // An open editor gets a cancel-mode event first. Then the timer stops and any drag, sizing or
    // selection ends without being applied.
    if (editorOpen()) {
        QEvent cancel(CancelModeEvent());
        m_editor->WndProc(&cancel);
    }
    m_scrollTimer->stop();
    m_gridState = gsNormal;
    viewport()->update();
}

void TExtCustomGrid::wheelEvent(QWheelEvent *event)
{
    event->accept();
    // The delta is accumulated across events, so two half notches of 60 move one row together. The
    // remainder below 120 is kept for the next event.
    m_wheelDelta += event->angleDelta().y();
    extgrid::guarded("TExtCustomGrid.DoMouseWheel", [&] {
        while (std::abs(m_wheelDelta) >= WheelDelta) {
            const bool down = m_wheelDelta < 0;
            m_wheelDelta += down ? WheelDelta : -WheelDelta;
            // A negative delta moves down one row. At either end the notch is still consumed but
            // moves nothing. The upper limit is m_fixedRows, not FirstSelectableRow.
            if (down && m_current.Y < m_rowCount - 1)
                setRow(m_current.Y + 1);
            else if (!down && m_current.Y > m_fixedRows)
                setRow(m_current.Y - 1);
        }
    });
}

// --- focus

void TExtCustomGrid::focusChanged(QWidget *old, QWidget *now)
{
    // Only focus entering or leaving this grid matters. Moves between other widgets are ignored.
    if (now == old || (now != this && old != this))
        return;
    // A widget counts as part of the editor when it is the editor's window or lies inside it.
    auto inEditor = [this](const QWidget *widget) {
        if (!widget || !m_editor)
            return false;
        const QWidget *window = m_editor->GetEditHandle();
        return window && (widget == window || window->isAncestorOf(widget));
    };
    extgrid::guarded("TExtCustomGrid.FocusChanged", [&] {
        InvalidateGrid();
        if (now == this) {
            // Focus coming back from the open editor leaves the editor as it is. Other arrivals
            // let UpdateEdit decide.
            if (!(editorOpen() && inEditor(old)))
                UpdateEdit();
            return;
        }
        // Losing focus ends any running drag. The editor is hidden unless focus moved into it.
        if (m_gridState != gsNormal)
            cancelMode();
        if (editorOpen() && !inEditor(now))
            HideEdit();
    });
}

// --- scroll bars

void TExtCustomGrid::scrollContentsBy(int, int)
{
    // The grid paints from TopLeft itself; the scroll bars only report what the user asks for.
}

void TExtCustomGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new client size changes how many cells fit, so the bar ranges and the top-left cell are
    // recomputed.
    extgrid::guarded("TExtCustomGrid.WMSize", [&] { updateScrollRange(); });
}

void TExtCustomGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    extgrid::guarded("TExtCustomGrid.Show", [&] { updateScrollRange(); });
}

void TExtCustomGrid::updateScrollRange()
{
    // Setting a range can show or hide a bar and so resize the viewport, which re-enters here
    // through resizeEvent. The flag, restored by the rollback, makes that nested call return at
    // once.
    if (m_updatingScrollBars)
        return;
    QScopedValueRollback<bool> busy(m_updatingScrollBars, true);
    // The pixel offset only applies to a grid of exactly one column; any other column count resets
    // it.
    if (m_colCount != 1)
        m_colOffset = 0;
    const QRect inner = contentsRect();
    const int vertExtent = scrollBarExtent(Qt::Vertical);
    const int horzExtent = scrollBarExtent(Qt::Horizontal);
    const bool horzAllowed = m_scrollBars & ssHorizontal;
    const bool vertAllowed = m_scrollBars & ssVertical;
    auto needHorz = [&](int width) {
        if (!horzAllowed)
            return false;
        if (m_colCount == 1)
            return ColWidths(0) > width;
        // With several columns the bar is needed when the largest first column that still shows
        // the last one lies beyond the fixed columns.
        return makeAxis(true, width).maxFirstCell(m_colCount - 1) > m_fixedCols;
    };
    auto needVert = [&](int height) {
        return vertAllowed && makeAxis(false, height).maxFirstCell(m_rowCount - 1) > m_fixedRows;
    };
    // A bar that takes room can make the other one needed, never unneeded.
    bool horz = needHorz(inner.width());
    const bool vert = needVert(inner.height() - (horz ? horzExtent : 0));
    if (vert && !horz)
        horz = needHorz(inner.width() - vertExtent);
    const int width = std::max(0, inner.width() - (vert ? vertExtent : 0));
    // A one-column grid ranges over its pixel overflow. Example: a column 500 wide in 380 pixels
    // gives 0 to 120. Other grids use 0 to ScrollRange.
    if (m_colCount == 1)
        horizontalScrollBar()->setRange(0, horz ? ColWidths(0) - width : 0);
    else
        horizontalScrollBar()->setRange(0, horz ? ScrollRange : 0);
    verticalScrollBar()->setRange(0, vert ? ScrollRange : 0);

    // The view keeps a valid top-left cell for the new client size.
    const TGridCoord old = m_topLeft;
    const DrawInfo info = calcDrawInfo();
    const TGridCoord maxTopLeft = calcMaxTopLeft({m_colCount - 1, m_rowCount - 1}, info);
    m_topLeft.X = std::max(std::min(m_topLeft.X, maxTopLeft.X), m_fixedCols);
    m_topLeft.Y = std::max(std::min(m_topLeft.Y, maxTopLeft.Y), m_fixedRows);
    if (m_colCount == 1)
        m_colOffset = std::clamp(m_colOffset, 0, std::max(0, ColWidths(0) - info.horz.gridExtent));
    updateScrollPos();
    // topLeftMoved is told only when the clamp really moved the view.
    if (!(old == m_topLeft))
        topLeftMoved(old);
}

void TExtCustomGrid::updateScrollPos()
{
    const DrawInfo info = calcDrawInfo();
    const TGridCoord maxTopLeft = calcMaxTopLeft({m_colCount - 1, m_rowCount - 1}, info);
    if (m_colCount == 1)
        horizontalScrollBar()->setValue(m_colOffset);
    else
        horizontalScrollBar()->setValue(mulDiv(m_topLeft.X - m_fixedCols, ScrollRange, maxTopLeft.X - m_fixedCols));
    verticalScrollBar()->setValue(mulDiv(m_topLeft.Y - m_fixedRows, ScrollRange, maxTopLeft.Y - m_fixedRows));
}

void TExtCustomGrid::scrollBarAction(Qt::Orientation bar, int action)
{
    // Slider actions are mapped onto the grid's scroll codes, and the grid moves by cells, not by
    // the slider's own step.
    ScrollCode code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        code = ScrollCode::LineDown;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        code = ScrollCode::LineUp;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = ScrollCode::PageDown;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = ScrollCode::PageUp;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = ScrollCode::Top;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = ScrollCode::Bottom;
        break;
    default:
        return; // the thumb: sliderMoved and sliderReleased
    }
    extgrid::guarded("TExtCustomGrid.WMScroll", [&] { modifyScrollBar(bar, code, 0); });
    // The slider shows where the view is, not where the slider's own step would have put it.
    updateScrollPos();
    QScrollBar *scrollBar = bar == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    scrollBar->setSliderPosition(scrollBar->value());
}

void TExtCustomGrid::modifyScrollBar(Qt::Orientation bar, ScrollCode code, int pos)
{
    // Thumb dragging moves the view only when thumb tracking is on.
    if (code == ScrollCode::ThumbTrack && !(m_options & goThumbTracking))
        return;
    // Using a scroll bar focuses the grid when it is visible, focusable, a tab stop and not in
    // design mode.
    if (isVisible() && vcl::canFocus(this) && vcl::tabStop(this) && !vcl::isDesigning() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    const bool horizontal = bar == Qt::Horizontal;
    if (horizontal && m_colCount == 1) {
        modifyPixelScrollBar(code, pos);
        return;
    }
    const DrawInfo info = calcDrawInfo();
    const extgrid::Axis &axis = horizontal ? info.horz : info.vert;
    const int minimum = axis.fixedCellCount;
    // Valid first cells run from the first non-fixed cell to the largest first cell that still
    // shows the last cell.
    const int maximum = axis.maxFirstCell(axis.gridCellCount - 1);
    const int current = axis.firstGridCell;
    int value = current;
    auto step = [&] {
        switch (code) {
        case ScrollCode::LineUp:
            --value;
            break;
        case ScrollCode::LineDown:
            ++value;
            break;
        case ScrollCode::PageUp:
            // PageUp steps back by the distance from the current first cell to
            // axis.maxFirstCell(current), at least one cell. Example: current 20 with
            // maxFirstCell(20) = 14 goes back 6.
            value -= std::max(1, current - axis.maxFirstCell(current));
            break;
        case ScrollCode::PageDown:
            // PageDown makes the last fully visible cell the new first one, advancing at least one
            // cell.
            value += std::max(1, axis.lastFullVisibleCell - current);
            break;
        case ScrollCode::ThumbPosition:
        case ScrollCode::ThumbTrack:
            // The thumb position is scaled from 0 to ScrollRange onto the valid range. Example:
            // minimum 1, maximum 11 and pos 64 give 1 + 5 = 6.
            value = minimum + mulDiv(pos, maximum - minimum, ScrollRange);
            break;
        case ScrollCode::Top:
            value = minimum;
            break;
        case ScrollCode::Bottom:
            value = maximum;
            break;
        }
    };
    step();
    // Line and page steps pass over hidden cells.
    const bool stepping = code == ScrollCode::LineUp || code == ScrollCode::LineDown || code == ScrollCode::PageUp ||
                          code == ScrollCode::PageDown;
    // A step that lands on a cell with no extent is repeated, with the same step size, until it
    // reaches a shown cell or an end of the range.
    while (stepping && value > minimum && value < maximum && axis.extent(value) <= 0)
        step();
    // The upper bound is raised to minimum when everything fits, so std::clamp always gets an
    // ordered range.
    value = std::clamp(value, minimum, std::max(minimum, maximum));
    if (horizontal)
        moveTopLeft(value, m_topLeft.Y);
    else
        moveTopLeft(m_topLeft.X, value);
}

// A grid of one column scrolls that column by pixels.
void TExtCustomGrid::modifyPixelScrollBar(ScrollCode code, int pos)
{
    // Lines step by the width of the digit 0 in the grid's font. Pages step by the space right of
    // the fixed columns. The offset is limited to the column's overflow.
    const int colWidth = ColWidths(0);
    const int gridSpace = clientWidth() - horzAxis().fixedBoundary;
    int offset = m_colOffset;
    switch (code) {
    case ScrollCode::LineUp:
        offset -= QFontMetrics(m_font.toQFont()).horizontalAdvance(u'0');
        break;
    case ScrollCode::LineDown:
        offset += QFontMetrics(m_font.toQFont()).horizontalAdvance(u'0');
        break;
    case ScrollCode::PageUp:
        offset -= gridSpace;
        break;
    case ScrollCode::PageDown:
        offset += gridSpace;
        break;
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
        offset = pos;
        break;
    case ScrollCode::Top:
        offset = 0;
        break;
    case ScrollCode::Bottom:
        offset = colWidth - gridSpace;
        break;
    }
    offset = std::clamp(offset, 0, std::max(0, colWidth - gridSpace));
    // An unchanged offset returns early, so no repaint or TopLeftChanged notification is sent.
    if (offset == m_colOffset)
        return;
    m_colOffset = offset;
    InvalidateGrid();
    updateScrollPos();
    TopLeftChanged();
}
