// TQORCustomGrid, the framework's string grid: a TExtCustomGrid that keeps a text, an object and a style per
// cell, a style per row and column and a default style, draws each cell with the attributes its styles
// combine to, hides the rows and columns whose style says so, edits cells in the editor its styles name,
// sorts its data rows by a click on a header cell and stores its contents and styles. TQORGrid is the grid a
// screen places.
//
// Styles combine per attribute: a cell takes each attribute from the first of its cell style, row style,
// column style and default style whose ApplyVector supplies it. Whether a cell can be edited and how long
// its text may be come from its effective style, the first of the four that exists.
//
// For the user the grid moves like its base, but over the visible rows and columns only; the current cell
// always takes the anchor along. With goEditing, typing or F2 opens the cell's editor (an entry of the editor
// list, usually a TQORInplaceEdit); when the user finishes a cell the editor moves on by AdvanceDirection to
// the next cell that has an editor.
//
// Invariants:
//  1. ColCount stays at most 65,536 and RowCount at most 1,048,576: larger counts are refused with
//     "Gitter zu groß für Operation", so that every cell fits the sparse lists that hold it.
//  2. The grid owns its cell lists, row and column objects, their styles, the default style and the
//     editor-list entries; an entry guards its editor and forgets it when the editor goes.
//  3. A style the grid holds has the grid as owner with its own column and row (-1 for none), also after
//     rows and columns moved.
//  4. The first and last visible column and row are those of the current styles and counts (-1 when every
//     column or row is hidden).
#pragma once

#include "general/screens/grids/extgrid.h"
#include "general/screens/grids/gridstyle.h"

#include <QPointer>

#include <memory>
#include <vector>

class QCollator;
class TQORFocusBevel;
class TQORGridStrings;
class TSparseList;
class TStringSparseList;

// The attributes one cell is drawn and edited with.
class TQORCustomGridCellDrawInfo : public TCellDrawInfo
{
public:
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    TFont Font;
    TColor FontColor = clWindowText;
    TColor Color = clWindow;
    bool WordWrap = false;
};

// One entry of a grid's editor list: an editor component known by its name. The entry never owns the
// component and forgets it when the component goes.
class TGridEditorItem
{
public:
    TGridEditorItem(const QString &name, QObject *editor);
    QString Name() const { return m_name; }
    // The component, null once it is gone.
    QObject *Editor() const { return m_editor; }
    // The component as a cell editor, null when it is gone or is none.
    IGridCellEditor *CellEditor() const;

private:
    QString m_name;
    QPointer<QObject> m_editor;
};

enum TGridSortDirection : std::uint8_t { sdNone = 0, sdAscending = 1, sdDescending = 2 };

class TQORCustomGrid : public TExtCustomGrid
{
    Q_OBJECT
public:
    static constexpr int MaxColCount = 65536;
    static constexpr int MaxRowCount = 1048576;

    explicit TQORCustomGrid(QWidget *owner = nullptr);
    ~TQORCustomGrid() override;

    // --- cells (indexes from 0, fixed cells included)
    // Empty or null where nothing was stored.
    QString Cells(int col, int row) const;
    // Writing stores the text or object, makes the column and row objects and repaints the cell; a write to
    // the current cell reloads its open editor unless the editor itself wrote it.
    void setCells(int col, int row, const QString &text);
    QObject *Objects(int col, int row) const;
    void setObjects(int col, int row, QObject *object);
    // The row or column as a string list, made on first use.
    TQORGridStrings *Rows(int row);
    TQORGridStrings *Cols(int col);
    // The list that holds the row's cells, null while nothing was stored in the row.
    const TStringSparseList *CellList(int row) const { return rowCells(row); }

    // --- styles
    // The cell's own style, null when it has none.
    TGridStyle *CellStyles(int col, int row) const;
    // Copies `source` into the cell's own style (made from the cell-style class when missing); null frees it.
    void setCellStyles(int col, int row, const TGridStyle *source);
    // The column's or row's style, null when it has none (the column or row object is made).
    TColGridStyle *ColStyles(int col);
    void setColStyles(int col, const TGridStyle *source);
    TRowGridStyle *RowStyles(int row);
    void setRowStyles(int row, const TGridStyle *source);
    TGridDefaultStyle &DefaultStyle() { return *m_defaultStyle; }
    // The first of cell, row, column and default style that exists.
    const TGridStyle &EffectiveStyle(int col, int row) const;
    // Each attribute from the first style, in the order cell, row, column, default, that supplies it;
    // what none supplies comes from the grid's own font and colour, left aligned at the top without wrapping.
    void GetCellAttributes(int col, int row, TQORCustomGridCellDrawInfo &info) const;

    // The classes the grid makes its cell, column and row styles of; null sets the standard class.
    TGridStyleClass CellStyleClass() const { return m_cellStyleClass; }
    void setCellStyleClass(TGridStyleClass styleClass);
    TColGridStyleClass ColStyleClass() const { return m_colStyleClass; }
    void setColStyleClass(TColGridStyleClass styleClass);
    TRowGridStyleClass RowStyleClass() const { return m_rowStyleClass; }
    void setRowStyleClass(TRowGridStyleClass styleClass);

    // While the row and column objects update (their BeginUpdate/EndUpdate), cell writes only note that a
    // repaint is due; the end repaints the grid once.
    void SetUpdateState(bool updating);

    // --- hidden rows and columns
    bool IsColHidden(int col) const;
    bool IsRowHidden(int row) const;
    // The first visible column from FixedCols on and the last one, -1 when none (rows likewise).
    int FirstVisibleCol() const { return m_firstVisibleCol; }
    int LastVisibleCol() const { return m_lastVisibleCol; }
    int FirstVisibleRow() const { return m_firstVisibleRow; }
    int LastVisibleRow() const { return m_lastVisibleRow; }
    void UpdateVisibleRange() override;

    // --- editor list
    // Adds an entry for the editor component (known by `name`, its object name when empty) and attaches a
    // cell editor to this grid. The grid keeps the entries as long as it lives. Null adds nothing.
    TGridEditorItem *AddEditor(QObject *editor, const QString &name = QString());
    int EditorCount() const { return int(m_editors.size()); }
    TGridEditorItem *EditorItems(int index) const;
    TGridEditorItem *FindGridEditor(const QString &name) const override;

    // --- navigation and cell editing
    // The class of the framework's cell editor, TQORInplaceEdit.
    virtual TGridCellEditorClass EditorClass() const;
    // Looks for the next cell that has an editor, starting one step from (col, row) in the direction (1..12,
    // see the table in the source); a found cell becomes the current cell. Direction 0 finds nothing.
    bool FindEditableCell(int direction, bool reverse, int col, int row);
    // 0 (no moving on) or a direction of FindEditableCell; values above 12 raise ERangeError.
    int AdvanceDirection() const { return m_advanceDirection; }
    void setAdvanceDirection(int direction);
    // Set: the next forward move from the editor stays where it is (and clears the switch).
    bool SkipAdvance() const { return m_skipAdvance; }
    void setSkipAdvance(bool on) { m_skipAdvance = on; }
    // Moving on past the last (first) editable cell moves the focus to the form's next (previous) control.
    bool LeaveGridAtEnd() const { return m_leaveGridAtEnd; }
    void setLeaveGridAtEnd(bool on) { m_leaveGridAtEnd = on; }
    // What the cell editor asks for when the user finishes a cell: close the editor and, by AdvanceDirection,
    // open it on the next cell up, down, forward or back.
    virtual void CellUp();
    virtual void CellDown();
    virtual void NextField();
    virtual void PrevField();
    vcl::Event<void(QObject *sender)> OnNoNextCell{this};
    vcl::Event<void(QObject *sender)> OnNoPrevCell{this};

    // --- the focus frame around the focused grid
    bool ShowFocusFrame() const { return m_showFocusFrame; }
    void setShowFocusFrame(bool on) { m_showFocusFrame = on; }
    TColor FocusFrameColor() const { return m_focusFrameColor; }
    void setFocusFrameColor(TColor color) { m_focusFrameColor = color; }
    // The frame while it is shown.
    TQORFocusBevel *FocusFrame() const;

    // --- sorting by a click on a header cell
    bool SortOnHeaderClick() const { return m_sortOnHeaderClick; }
    void setSortOnHeaderClick(bool on) { m_sortOnHeaderClick = on; }
    int SortColumn() const { return m_sortColumn; }
    std::uint8_t SortDirection() const { return m_sortDirection; }
    int LastSortColumn() const { return m_lastSortColumn; }
    std::uint8_t LastSortDirection() const { return m_lastSortDirection; }
    // Compares two rows for every column without a compare function of its own.
    vcl::Event<int(vcl::StringList &item1, vcl::StringList &item2)> OnCompare{this};
    // A sort exchanges rows two at a time. Each exchange of the rows at I < J is told once both rows stand in
    // their new places: as the two moves (I, J) and (J - 1, I) through RowMoved and OnRowMoved, then as
    // OnSortExchange (I, J). Data kept beside the grid follows the sort step by step, and a handler reads
    // the rows where the sort has put them.
    vcl::Event<void(int index1, int index2)> OnSortExchange{this};
    vcl::Event<void(QObject *sender, int col, QString &rowText, QString &pivotText)> OnGetSortText{this};
    vcl::Event<void(QObject *sender, int col, std::uint8_t &direction, bool &allow)> OnBeforeSort{this};

    // --- what the stored properties hold besides the sizes
    bool StoreCells() const { return m_storeCells; }
    void setStoreCells(bool on) { m_storeCells = on; }
    bool StoreCellStyles() const { return m_storeCellStyles; }
    void setStoreCellStyles(bool on) { m_storeCellStyles = on; }
    bool StoreColStyles() const { return m_storeColStyles; }
    void setStoreColStyles(bool on) { m_storeColStyles = on; }
    bool StoreRowStyles() const { return m_storeRowStyles; }
    void setStoreRowStyles(bool on) { m_storeRowStyles = on; }

    // Set once columns were moved or column widths changed.
    bool ColumnsMovedMarker() const { return m_columnsMoved; }
    bool ColWidthsChangedMarker() const { return m_colWidthsChanged; }

    vcl::Event<void(QObject *sender, int fromIndex, int toIndex)> OnColumnMoved{this};
    vcl::Event<void(QObject *sender, int fromIndex, int toIndex)> OnRowMoved{this};
    vcl::Event<void(QObject *sender, int col, int row, const QRect &rect, TGridDrawState state)> OnDrawCell{this};
    vcl::Event<void(QObject *sender, int col, int row, QString &value)> OnGetEditText{this};
    vcl::Event<void(QObject *sender, int col, int row, const QString &value)> OnSetEditText{this};
    vcl::Event<void(QObject *sender, int col, int row, bool &canSelect)> OnSelectCell{this};
    vcl::Event<void(QObject *sender)> OnTopLeftChanged{this};

    // EditLimit of the current cell's effective style.
    int GetEditLimit() const override;

    // vcl::Control
    void keyDown(int &vk, vcl::ShiftState shift) override;
    void enter() override;
    void exit() override;

protected:
    // Sorting: the texts the default comparison compares (fires OnGetSortText), and the last word before a
    // sort (fires OnBeforeSort).
    virtual void GetSortTexts(int col, QString &rowText, QString &pivotText);
    virtual void BeforeSort(QObject *sender, int col, std::uint8_t &direction, bool &allow);

    // TExtCustomGrid
    bool CanEditShow() const override;
    void DrawCell(int col, int row, const QRect &rect, TGridDrawState state) override;
    bool SelectCell(int col, int row) override;
    TCellDrawInfo *GetCellDrawInfo(int col, int row) override;
    void GetCellEditor(int col, int row, IGridCellEditor *&editor, QObject *&editorData) override;
    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString &value) override;
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
    void RowsExchanged(int index1, int index2) override;
    void SizeChanged(int oldColCount, int oldRowCount) override;
    void TopLeftChanged() override;
    void ColWidthsChanged() override;
    void CheckSize(int colCount, int rowCount) const override;
    void WriteStoredProperties(ComponentWriter &writer) const override;
    bool ReadStoredProperty(const QString &name, ComponentReader &reader, StreamChanges &changes) override;

    // Qt
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    friend class TQORGridStrings; // clears rows and columns in the cell lists

    TStringSparseList *rowCells(int row) const;
    TStringSparseList &ensureRowCells(int row);
    TQORGridStrings *rowObject(int row) const;
    TQORGridStrings *colObject(int col) const;
    // The row object and the styles of the row now at `row` take that index.
    void rowPlaced(int row);
    // The cell's styles that exist, in the order cell, row, column, default.
    std::vector<TGridStyle *> cellStyles(int col, int row) const;
    void cellChanged(int col, int row);
    void drawCellText(QPainter &canvas, const QRect &rect, const QString &text,
                      const TQORCustomGridCellDrawInfo &attributes, TColor textColor) const;
    void repositionFocusFrame();

    // navigation
    bool navigate(int vk, vcl::ShiftState shift);
    // The nearest visible column (row) from `col` on in steps of `step` (+1 or -1) among the selectable
    // columns, -1 when none; with `tabStop` only a column whose tab stop is set.
    int visibleColFrom(int col, int step, bool tabStop = false) const;
    int visibleRowFrom(int row, int step) const;
    // The cell's editor and, when a style names an editor the list lacks, that style's message (shown
    // at once unless `missing` collects it).
    void cellEditor(int col, int row, IGridCellEditor *&editor, QObject *&editorData, QString *missing);

    // sorting
    void headerClicked(int col);
    // Sorts the data rows with `compare`, or with the default comparison when it is empty.
    void sortRows(const TQORGridSortFunc &compare);
    // The comparison of a column without one of its own: the texts of the sort column, without regard to case.
    int defaultCompare(const QCollator &collator, QString rowText, QString pivotText);

    std::unique_ptr<TGridDefaultStyle> m_defaultStyle;
    std::unique_ptr<TSparseList> m_rows; // per row its TStringSparseList of cells, owned
    std::unique_ptr<TSparseList> m_rowObjects;
    std::unique_ptr<TSparseList> m_colObjects;
    std::vector<std::unique_ptr<TGridEditorItem>> m_editors;
    TQORCustomGridCellDrawInfo m_drawInfo;
    static constexpr TGridStyleClass StandardCellStyleClass = GridStyleClass<TGridStyle>;
    static constexpr TColGridStyleClass StandardColStyleClass = GridStyleClass<TColGridStyle, TColGridStyle>;
    static constexpr TRowGridStyleClass StandardRowStyleClass = GridStyleClass<TRowGridStyle, TRowGridStyle>;
    TGridStyleClass m_cellStyleClass = StandardCellStyleClass;
    TColGridStyleClass m_colStyleClass = StandardColStyleClass;
    TRowGridStyleClass m_rowStyleClass = StandardRowStyleClass;

    QPointer<TQORFocusBevel> m_focusBevel;
    bool m_showFocusFrame = true;
    TColor m_focusFrameColor;

    bool m_updating = false;
    bool m_repaintPending = false;
    int m_editTextNesting = 0;
    QString m_editText;
    int m_firstVisibleCol = -1;
    int m_lastVisibleCol = -1;
    int m_firstVisibleRow = -1;
    int m_lastVisibleRow = -1;
    bool m_columnsMoved = false;
    bool m_colWidthsChanged = false;
    // Set for each move an exchange of rows is told as: the cell lists and row objects already stand there.
    bool m_rowsInPlace = false;

    int m_advanceDirection = 0;
    bool m_skipAdvance = false;
    bool m_leaveGridAtEnd = false;

    bool m_sortOnHeaderClick = false;
    int m_sortColumn = -1;
    std::uint8_t m_sortDirection = sdNone;
    int m_lastSortColumn = -1;
    std::uint8_t m_lastSortDirection = sdNone;

    bool m_storeCells = true;
    bool m_storeCellStyles = true;
    bool m_storeColStyles = true;
    bool m_storeRowStyles = true;
};

class TQORGrid : public TQORCustomGrid
{
    Q_OBJECT
public:
    using TQORCustomGrid::TQORCustomGrid;
};
