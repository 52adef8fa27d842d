// TExtCustomGrid, the framework's grid base: a table of cells in rows and columns on a scroll area, with
// leading fixed rows and columns that do not scroll, a rectangular selection and two modes of marking whole
// rows. It holds no contents and draws no cell itself: a descendant draws each cell (DrawCell), supplies the
// texts and, per cell, the editor (GetCellEditor).
//
// For the user it behaves like the platform's standard grid:
//  - Keys: arrows one cell; Home/End the first or last column (row with goRowSelect); Ctrl+Home/End the first
//    data cell or the last cell; PgUp/PgDn a page of fully visible rows, the view along; Ctrl+PgUp/PgDn the top
//    row or the last fully visible row; Ctrl+Left/Right a page of columns; Ctrl+Up/Down scroll one row; Tab
//    and Shift+Tab (goTabs) along the columns whose tab stop is set, wrapping rows; Shift extends the
//    selection from the anchor (goRangeSelect); F2 opens the editor, Enter switches it (goEditing). The
//    current cell is kept in view.
//  - Mouse: a press selects a cell, a drag extends the selection (outside the data area the view scrolls a
//    cell every 60 ms), Shift+press extends; the wheel moves the current row. Over a grid line in the fixed
//    area the split cursor shows: a drag sizes the column or row (goColSizing, goRowSizing) and the release
//    sets a size above 1 pixel. A fixed cell dragged (goColMoving, goRowMoving) moves its column or row to
//    where a 5-pixel line shows. Escape and losing the focus cancel a drag.
//  - Scroll bars (ScrollBars) run 0..127 over the scrollable cells, arrows a cell, paging a page; the view
//    follows the thumb while it is dragged only with goThumbTracking. A grid of a single column scrolls that
//    column by pixels.
//  - Right to left (Qt's layout direction), the grid is mirrored: the first column stands at the right edge,
//    the columns follow leftwards, lines, edges and drags are drawn mirrored, and Left and Right swap their
//    meaning (Left moves to the next column). The cells' own drawing is not mirrored: DrawCell draws on an
//    unmirrored canvas into the cell's rectangle as it lies on the viewport, so texts read as they should.
//
// FirstSelCol and FirstSelRow let data cells begin inside the fixed area: they count as data for drawing,
// keys and the mouse, while scrolling and the fixed lines still follow FixedCols and FixedRows.
//
// Invariants:
//  1. FixedCols < ColCount and FixedRows < RowCount; FixedCols <= LeftCol < ColCount, FixedRows <= TopRow <
//     RowCount; the current cell and the anchor lie inside the grid.
//  2. An extent array (widths, heights, tab stops, marks) is empty, meaning every entry has its default, or
//     holds exactly one entry per column or row; no array grows beyond 134,217,725 entries.
//  3. The mark array exists exactly while MarkMode is 1 or 2; MarkedCount counts its marks from the first
//     selectable row on.
//  4. An editor is open (Editor() not null) only on the cell EditorCol()/EditorRow(); closing forgets it even
//     when the editor fails.
//  5. No Qt event handler lets an exception through: a failure there is reported by the message service.
//     Calls through the interface raise EInvalidGridOperation (or Exception for the marks) and change nothing.
#pragma once

#include "general/foundation/color.h"
#include "general/foundation/exception.h"
#include "general/foundation/font.h"
#include "general/screens/grids/gridcelleditor.h"
#include "platform/vcl/control.h"
#include "platform/vcl/event.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <vector>

class ComponentReader;
class ComponentWriter;
class QPainter;
class QTimer;
class TGridEditorItem;
namespace extgrid {
struct Axis;
}

struct TGridCoord
{
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TGridCoord &) const = default;
};

// Cell indexes, inclusive.
struct TGridRect
{
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    bool operator==(const TGridRect &) const = default;
    bool contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
};

enum TGridDrawStateFlag : std::uint8_t { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = std::uint8_t;

enum TGridState : std::uint8_t { gsNormal, gsSelecting, gsRowSizing, gsColSizing, gsRowMoving, gsColMoving };

enum TGridOption : std::uint16_t {
    goFixedVertLine = 1 << 0,
    goFixedHorzLine = 1 << 1,
    goVertLine = 1 << 2,
    goHorzLine = 1 << 3,
    goRangeSelect = 1 << 4,
    goDrawFocusSelected = 1 << 5,
    goRowSizing = 1 << 6,
    goColSizing = 1 << 7,
    goRowMoving = 1 << 8,
    goColMoving = 1 << 9,
    goEditing = 1 << 10,
    goTabs = 1 << 11,
    goRowSelect = 1 << 12,
    goAlwaysShowEditor = 1 << 13,
    goThumbTracking = 1 << 14,
};
using TGridOptions = std::uint16_t;
constexpr TGridOptions DefaultGridOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TGridBorderStyle : std::uint8_t { bsNone, bsSingle };
// Directions of a timed scroll.
enum TGridScrollDirection : std::uint8_t { sdLeft = 1, sdRight = 2, sdUp = 4, sdDown = 8 };

class EInvalidGridOperation : public Exception
{
public:
    using Exception::Exception;
    QString className() const override { return QStringLiteral("EInvalidGridOperation"); }
};

// The event that cancels a drag; the grid hands it to an open editor's WndProc before it ends its own drag.
QEvent::Type CancelModeEvent();

class TExtCustomGrid : public QAbstractScrollArea, public vcl::Control
{
    Q_OBJECT
public:
    // The largest number of entries of a width, height, tab-stop or mark array.
    static constexpr int MaxExtentCount = 134217725;

    explicit TExtCustomGrid(QWidget *owner = nullptr);
    ~TExtCustomGrid() override;

    // --- structure
    int ColCount() const { return m_colCount; }
    // Values below 1 become 1; a fixed count that is not below the new count is lowered to count - 1.
    void setColCount(int count);
    int RowCount() const { return m_rowCount; }
    void setRowCount(int count);
    int FixedCols() const { return m_fixedCols; }
    // Resets the view, the current cell and the anchor to the first data cell.
    void setFixedCols(int count);
    int FixedRows() const { return m_fixedRows; }
    void setFixedRows(int count);
    // -1 (default): data starts at FixedCols / FixedRows. Else the first column or row that counts as data;
    // accepted from -1 up to the fixed count.
    int FirstSelCol() const { return m_firstSelCol; }
    void setFirstSelCol(int col);
    int FirstSelRow() const { return m_firstSelRow; }
    void setFirstSelRow(int row);
    // The first column and row that count as data.
    int FirstSelectableCol() const { return m_firstSelCol == -1 ? m_fixedCols : m_firstSelCol; }
    int FirstSelectableRow() const { return m_firstSelRow == -1 ? m_fixedRows : m_firstSelRow; }

    int DefaultColWidth() const { return m_defaultColWidth; }
    // Gives every column the new default (the width array is dropped).
    void setDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void setDefaultRowHeight(int height);
    // Reading outside the grid gives the default; writing there raises.
    int ColWidths(int col) const;
    void setColWidths(int col, int width);
    int RowHeights(int row) const;
    void setRowHeights(int row, int height);
    bool TabStops(int col) const;
    void setTabStops(int col, bool stop);

    // --- look
    int GridLineWidth() const { return m_gridLineWidth; }
    void setGridLineWidth(int width);
    TGridOptions Options() const { return m_options; }
    void setOptions(TGridOptions options);
    TColor Color() const { return m_color; }
    void setColor(TColor color);
    TColor FixedColor() const { return m_fixedColor; }
    void setFixedColor(TColor color);
    const TFont &Font() const { return m_font; }
    using QWidget::setFont;
    void setFont(const TFont &font);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void setScrollBars(TScrollStyle bars);
    TGridBorderStyle BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(TGridBorderStyle style);
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void setDefaultDrawing(bool on);
    // Whether streaming stores the column widths and row heights.
    bool SaveCellExtents() const { return m_saveCellExtents; }
    void setSaveCellExtents(bool on) { m_saveCellExtents = on; }
    // What CanEditModify() answers unless a descendant decides otherwise.
    void setCanEditModify(bool on) { m_canEditModify = on; }

    // --- position and selection
    int Col() const { return m_current.X; }
    // Moves the current cell with the anchor, keeps it in view and refreshes the editor; raises when outside.
    void setCol(int col);
    int Row() const { return m_current.Y; }
    void setRow(int row);
    int LeftCol() const { return m_topLeft.X; }
    // Clamped to FixedCols..ColCount-1.
    void setLeftCol(int col);
    int TopRow() const { return m_topLeft.Y; }
    void setTopRow(int row);
    // The rectangle spanned by the current cell and the anchor.
    TGridRect Selection() const;
    // The anchor goes to the top-left corner and the current cell to the bottom-right one.
    void setSelection(const TGridRect &selection);
    int VisibleColCount() const;
    int VisibleRowCount() const;
    // The cell's rectangle in viewport coordinates, without its lines; empty when not shown.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point, (-1, -1) outside every cell.
    TGridCoord MouseCoord(int x, int y) const;
    TGridState GridState() const { return m_gridState; }
    // Pixels the single column of a one-column grid is scrolled by.
    int ColOffset() const { return m_colOffset; }

    // --- changing rows and columns
    // The size, tab-stop and mark entries move along; so do the current cell, the anchor and the editor.
    // ColumnMoved or RowMoved follows every move, also one onto the same index (which changes nothing).
    void MoveColumn(int fromIndex, int toIndex);
    void MoveRow(int fromIndex, int toIndex);
    virtual void DeleteColumn(int col);
    virtual void DeleteRow(int row);
    // Inserts `amount` rows or columns before `index` (amount > 0) or deletes -amount from `index` on.
    virtual void AdjustSize(int index, int amount, bool rows);

    void InvalidateCell(int col, int row);
    void InvalidateCol(int col);
    void InvalidateRow(int row);
    void InvalidateGrid();

    // --- row marks
    std::uint8_t MarkMode() const { return m_markMode; }
    // 0 standard, 1 row selection, 2 row marking; 1 and 2 keep the marks, 0 drops them; above 2 raises
    // "Nicht Implementierter Modus".
    void setMarkMode(int mode);
    bool IsRowMarked(int row) const;
    // Raises "Ungueltiger Modus" without marks (mode 0).
    void SetRowMark(int row, bool marked);
    // -1 as start means the first selectable row, as end the last row; either direction; rows outside the
    // grid are skipped. Nothing in mode 0.
    void SetMarks(bool marked, int startRow = -1, int endRow = -1);
    // The same, clamped to the first selectable row and the last row, each mark inverted.
    void InvertMarks(int startRow = -1, int endRow = -1);
    int MarkedCount() const { return m_markedCount; }
    vcl::Event<void(QObject *sender)> OnMarksChanged{this};

    // --- cell editing
    bool EditorMode() const { return m_editorMode; }
    void setEditorMode(bool on);
    void ShowEditor();
    void HideEditor();
    void ShowEditorChar(QChar ch);
    // Closes the open editor and opens it again with fresh text.
    void InvalidateEditor();
    void UpdateEdit();
    void HideEdit();
    void UpdateText();
    IGridCellEditor *Editor() const { return m_editor; }
    QObject *EditorData() const { return m_editorData; }
    int EditorCol() const { return m_editorCol; }
    int EditorRow() const { return m_editorRow; }
    // The editor's window reports that its text changed; from the open editor's window the text is written
    // through to the cell at once.
    void EditorChanged(QWidget *editWindow);
    vcl::Event<void(QObject *sender, int col, int row)> OnEditorHidden{this};
    vcl::Event<void(QObject *sender, int col, int row, bool &allow)> OnCanEditCell{this};

    // What an editor asks of its grid: may it take this key, may the text change, how long may it be.
    virtual bool CanEditAcceptKey(QChar key) const;
    // Answers the CanEditModify switch.
    virtual bool CanEditModify() const { return m_canEditModify; }
    virtual int GetEditLimit() const;

    vcl::Event<void(QObject *sender)> OnClick{this};
    vcl::Event<void(QObject *sender)> OnDblClick{this};
    // Sees every key the grid's key handling gets, before the grid acts on it.
    vcl::Event<void(QObject *sender, int &key, vcl::ShiftState shift)> OnKeyDown{this};
    virtual void Click();
    virtual void DblClick();

    // The painter of the paint in progress (null otherwise): what DrawCell and its handlers draw on.
    QPainter *Canvas() const { return m_canvas; }

    // --- what the framework grid fills in for its styles
    // The visibility of a column or row style changed: recompute the first and last visible column and row.
    virtual void UpdateVisibleRange() {}
    // The entry of the grid's editor list of that name (compared without regard to case), null when none.
    virtual TGridEditorItem *FindGridEditor(const QString &name) const;

    // --- stored properties
    // Writes the grid's stored properties as one list: with SaveCellExtents the column widths and row heights
    // (each only when it differs from the default of every entry) and what a descendant adds.
    void WriteProperties(ComponentWriter &writer) const;
    // Reads such a list written for a grid of the same ColCount and RowCount. The whole list is read and
    // checked before anything changes: a damaged or truncated list, an unknown property or a size list whose
    // count is not the grid's raises EReadError and leaves the grid as it was.
    void ReadProperties(ComponentReader &reader);

    // --- the 60-ms timer of drags (tests drive it)
    QTimer *scrollTimer() const { return m_scrollTimer; }
    void scrollTimerTick();

    // vcl::Control
    bool wantsKey(const vcl::KeyStroke &stroke) const override;
    void keyDown(int &vk, vcl::ShiftState shift) override;
    void keyPress(QChar &ch) override;
    void exit() override;

protected:
    // --- descendants
    // Whether the viewport point (x, y) lies on a sizing zone. The line position and the offset it answers are
    // counted from the grid's leading edge (the right edge of the viewport in a right-to-left grid).
    virtual void CalcSizingState(int x, int y, TGridState &state, int &index, int &sizingPos, int &sizingOfs) const;
    virtual bool CanEditShow() const;
    // Draws one cell on Canvas(); with DefaultDrawing the cell is filled and the canvas has the grid's font
    // (the text colour as pen) when this is called.
    virtual void DrawCell(int col, int row, const QRect &rect, TGridDrawState state) = 0;
    virtual bool SelectCell(int col, int row);
    virtual TCellDrawInfo *GetCellDrawInfo(int col, int row) = 0;
    virtual void EditorHidden(QObject *sender, int col, int row);
    virtual void CanEditCell(QObject *sender, int col, int row, bool &allow);
    virtual void GetCellEditor(int col, int row, IGridCellEditor *&editor, QObject *&editorData) = 0;

    // --- notifications
    virtual bool CanGridAcceptKey(int key, vcl::ShiftState shift) const;
    virtual QString GetEditText(int col, int row) = 0;
    virtual void SetEditText(int col, int row, const QString &value) = 0;
    virtual void ColumnMoved(int fromIndex, int toIndex);
    virtual void RowMoved(int fromIndex, int toIndex);
    // ExchangeRows exchanged the rows at index1 < index2. They are told as the two moves that make the
    // exchange, RowMoved (index1, index2) and then RowMoved (index2 - 1, index1), after both rows stand in
    // their new places; a descendant that keeps its rows' data in lists of its own can exchange two entries
    // here instead of moving every entry between them.
    virtual void RowsExchanged(int index1, int index2);
    virtual void SizeChanged(int oldColCount, int oldRowCount);
    virtual void TopLeftChanged();
    virtual void TimedScroll(std::uint8_t direction);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual bool BeginColumnDrag(int &origin, int &destination, const QPoint &mousePt);
    virtual bool BeginRowDrag(int &origin, int &destination, const QPoint &mousePt);
    virtual bool CheckColumnDrag(int &origin, int &destination, const QPoint &mousePt);
    virtual bool CheckRowDrag(int &origin, int &destination, const QPoint &mousePt);
    virtual bool EndColumnDrag(int &origin, int &destination, const QPoint &mousePt);
    virtual bool EndRowDrag(int &origin, int &destination, const QPoint &mousePt);
    virtual void MarksChanged();
    // Called before the counts change; a descendant refuses counts it cannot hold by raising, and then
    // nothing changes.
    virtual void CheckSize(int colCount, int rowCount) const;

    // --- stored properties
    // The changes a read list makes, applied in order once the whole list has been read.
    using StreamChanges = std::vector<std::function<void()>>;
    virtual void WriteStoredProperties(ComponentWriter &writer) const;
    // Reads the value of the property `name` when the class stores one of that name (true), else false.
    virtual bool ReadStoredProperty(const QString &name, ComponentReader &reader, StreamChanges &changes);

    // --- for descendants
    // The rows at index1 and index2 change places, as MoveRow (lower, higher) followed by MoveRow (higher - 1,
    // lower) would leave them, at a cost that does not grow with the rows between them: height and mark entries
    // go along, so do the current cell, the anchor and the editor; then RowsExchanged. Equal indexes change
    // nothing; an index outside the grid raises "Gitterindex außerhalb des zulässigen Bereichs" and changes
    // nothing.
    void ExchangeRows(int index1, int index2);
    // The dotted focus rectangle, drawn by inverting every other pixel on Canvas(). Drawn by DrawCell over
    // the cell being drawn, it takes the place of the frame the grid draws around a focused cell.
    void DrawFocusRect(const QRect &rect);
    // The largest top-left cell: the one that shows the last column and row.
    TGridCoord MaxTopLeft() const;
    // A key as it moves through the columns: Left and Right swap in a right-to-left grid.
    int columnKey(int vk) const;

    // --- Qt
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *event) override;

private:
    struct DrawInfo;
    DrawInfo calcDrawInfo() const;
    // The viewport's size with the scroll bars that the ranges ask for (before Qt has laid them out).
    int clientWidth() const;
    int clientHeight() const;
    int scrollBarExtent(Qt::Orientation orientation) const;
    // One axis for a client extent; horzAxis() and vertAxis() for the current client size.
    extgrid::Axis makeAxis(bool horizontal, int gridExtent) const;
    extgrid::Axis horzAxis() const;
    extgrid::Axis vertAxis() const;
    TGridCoord calcMaxTopLeft(const TGridCoord &coord, const DrawInfo &info) const;
    bool isActiveControl() const;
    TGridOptions effectiveOptions() const;

    // structure
    void changeSize(int newColCount, int newRowCount);
    void initialize();
    void resizeExtents(std::vector<int> &extents, int count, int defaultValue);
    // Writing outside the grid raises; true when the entry changed.
    bool storeExtent(std::vector<int> &extents, int index, int count, int defaultValue, int value);
    void moveCurrent(int col, int row, bool moveAnchor, bool show);
    void moveAnchor(const TGridCoord &anchor);
    void focusCell(int col, int row, bool moveAnchor);
    void clampInView(const TGridCoord &coord);
    void moveTopLeft(int left, int top);
    void topLeftMoved(const TGridCoord &oldTopLeft);
    void selectionMoved(const TGridRect &oldSelection);
    void invalidateGridRect(const TGridRect &rect);
    // The area of cells in the grid's layout, which counts from its leading edge; gridRectToScreen gives it in
    // viewport coordinates.
    QRect gridRectArea(const TGridRect &rect, bool includeLines) const;
    QRect gridRectToScreen(const TGridRect &rect, bool includeLines) const;
    // Between the grid's layout and viewport coordinates: right to left the layout is mirrored at the
    // viewport's edges (so each is its own inverse); left to right they are the same.
    int flipX(int x) const;
    QRect flipped(const QRect &rect) const;

    // scrolling
    void updateScrollRange();
    void updateScrollPos();
    enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, ThumbPosition, ThumbTrack, Top, Bottom };
    void modifyScrollBar(Qt::Orientation bar, ScrollCode code, int pos);
    void modifyPixelScrollBar(ScrollCode code, int pos);
    void scrollBarAction(Qt::Orientation bar, int action);

    // mouse
    void leftButtonDown(const QPoint &pos, vcl::ShiftState shift);
    void pointerMoved(const QPoint &pos, vcl::ShiftState shift);
    void leftButtonUp(const QPoint &pos, vcl::ShiftState shift);
    void moveAndScroll(int mouse, int cellHit, bool columns, const QPoint &mousePt);
    void cancelMode();

    // focus
    void focusChanged(QWidget *old, QWidget *now);

    // marks
    bool hasMarks() const { return !m_rowMarks.empty(); }
    void recountMarks();
    void marksAltered();
    void selectMarkedRows(int row, bool first, bool shift, bool clearFirst);
    void markDrag(int row);
    void markRelease(int row, bool shift);

    // editor
    bool editorOpen();
    void forgetEditor();

    // painting
    void paintLines(QPainter &painter, const DrawInfo &info);
    void paintCells(QPainter &painter, const QRegion &region, const DrawInfo &info);
    void paintDragLine(QPainter &painter, const DrawInfo &info);

    int m_colCount = 5;
    int m_rowCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_firstSelCol = -1;
    int m_firstSelRow = -1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    std::vector<int> m_tabStops;
    std::vector<int> m_rowMarks;
    int m_gridLineWidth = 1;
    TGridOptions m_options = DefaultGridOptions;
    TColor m_color = clWindow;
    TColor m_fixedColor = clBtnFace;
    TFont m_font;
    TScrollStyle m_scrollBars = ssBoth;
    TGridBorderStyle m_borderStyle = bsSingle;
    bool m_defaultDrawing = true;
    bool m_saveCellExtents = true;
    bool m_canEditModify = true;

    TGridCoord m_current{1, 1};
    TGridCoord m_anchor{1, 1};
    TGridCoord m_topLeft{1, 1};
    int m_colOffset = 0;
    TGridState m_gridState = gsNormal;
    int m_sizingIndex = -1;
    int m_sizingPos = 0;
    int m_sizingOfs = 0;
    int m_moveIndex = -1;
    int m_movePos = -1;
    QPoint m_hitTest;
    int m_wheelDelta = 0;
    QTimer *m_scrollTimer = nullptr;
    bool m_updatingScrollBars = false;

    std::uint8_t m_markMode = 0;
    bool m_markDrag = false;
    int m_markAnchor = -1;
    int m_lastMarkRow = -1;
    std::vector<std::pair<int, bool>> m_savedMarks;
    int m_markedCount = 0;

    bool m_editorMode = false;
    int m_editorCol = -1;
    int m_editorRow = -1;
    IGridCellEditor *m_editor = nullptr;
    QPointer<QObject> m_editorData;
    bool m_editorDataGiven = false;

    QPainter *m_canvas = nullptr;
    bool m_cellFramed = false; // DrawCell framed the cell being drawn
};
