// TQORCustomGrid: cells, objects, styles and their attributes, hidden rows and columns, drawing, the editor
// list and the focus frame. Navigation and editing are in qorcustomgrid_edit.cpp, sorting and the stored
// properties in qorcustomgrid_sort.cpp.
#include "general/screens/grids/qorcustomgrid.h"

#include "general/foundation/looksettings.h"
#include "general/screens/focusbevel.h"
#include "general/screens/grids/extgrid_p.h"
#include "general/screens/grids/qorgridstrings.h"
#include "general/screens/grids/sparselist.h"
#include "platform/vcl/loading.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScopeGuard>

#include <utility>

// Above this many columns a row keeps its cells in sections of 256 instead of 16.
static constexpr int LargeRowColumns = 512;

// --- TGridEditorItem

TGridEditorItem::TGridEditorItem(const QString &name, QObject *editor) : m_name(name), m_editor(editor) {}

IGridCellEditor *TGridEditorItem::CellEditor() const
{
    return dynamic_cast<IGridCellEditor *>(m_editor.data());
}

// --- creation

TQORCustomGrid::TQORCustomGrid(QWidget *owner)
    : TExtCustomGrid(owner), m_defaultStyle(std::make_unique<TGridDefaultStyle>()),
      m_rows(std::make_unique<TSparseList>(SparseQuantum::Large)),
      m_rowObjects(std::make_unique<TSparseList>(SparseQuantum::Large)),
      m_colObjects(std::make_unique<TSparseList>(SparseQuantum::Large)),
      m_focusFrameColor(GetQorColor(sctFocusHighlight))
{
    m_defaultStyle->setGridOwner(this, -1, -1);
    // The default style's colour and font are the grid's own.
    setColor(m_defaultStyle->Color().color());
    setFont(m_defaultStyle->InternalFont());
    UpdateVisibleRange();
}

TQORCustomGrid::~TQORCustomGrid()
{
    // The editors outlive the grid (until its widgets go): none may call it while it is torn down. The open
    // editor is forgotten without being asked anything.
    for (const auto &item : m_editors) {
        if (IGridCellEditor *editor = item->CellEditor(); editor && editor->GetGrid() == this)
            editor->SetGrid(nullptr);
    }
    FreeFocusBevel(m_focusBevel);
    m_rowObjects->ForAll([](int, void *item) {
        delete static_cast<TQORGridStrings *>(item);
        return 0;
    });
    m_colObjects->ForAll([](int, void *item) {
        delete static_cast<TQORGridStrings *>(item);
        return 0;
    });
    m_rows->ForAll([](int, void *item) {
        delete static_cast<TStringSparseList *>(item);
        return 0;
    });
}

void TQORCustomGrid::CheckSize(int colCount, int rowCount) const
{
    if (colCount > MaxColCount || rowCount > MaxRowCount)
        throw EInvalidGridOperation(QStringLiteral("Gitter zu groß für Operation"));
}

// --- cells

TStringSparseList *TQORCustomGrid::rowCells(int row) const
{
    return static_cast<TStringSparseList *>(m_rows->Get(row));
}

TStringSparseList &TQORCustomGrid::ensureRowCells(int row)
{
    if (TStringSparseList *cells = rowCells(row))
        return *cells;
    const SparseQuantum quantum = ColCount() > LargeRowColumns ? SparseQuantum::Large : SparseQuantum::Small;
    auto cells = std::make_unique<TStringSparseList>(quantum, [this] { return m_cellStyleClass(); });
    m_rows->Put(row, cells.get());
    return *cells.release();
}

TQORGridStrings *TQORCustomGrid::rowObject(int row) const
{
    return static_cast<TQORGridStrings *>(m_rowObjects->Get(row));
}

TQORGridStrings *TQORCustomGrid::colObject(int col) const
{
    return static_cast<TQORGridStrings *>(m_colObjects->Get(col));
}

QString TQORCustomGrid::Cells(int col, int row) const
{
    const TStringSparseList *cells = rowCells(row);
    return cells ? cells->Strings(col) : QString();
}

void TQORCustomGrid::setCells(int col, int row, const QString &text)
{
    ensureRowCells(row).setStrings(col, text);
    Cols(col);
    Rows(row);
    cellChanged(col, row);
}

QObject *TQORCustomGrid::Objects(int col, int row) const
{
    const TStringSparseList *cells = rowCells(row);
    return cells ? cells->Objects(col) : nullptr;
}

void TQORCustomGrid::setObjects(int col, int row, QObject *object)
{
    ensureRowCells(row).setObjects(col, object);
    Cols(col);
    Rows(row);
    cellChanged(col, row);
}

TQORGridStrings *TQORCustomGrid::Rows(int row)
{
    if (TQORGridStrings *strings = rowObject(row))
        return strings;
    auto strings = std::make_unique<TQORGridStrings>(this, row + 1);
    m_rowObjects->Put(row, strings.get());
    return strings.release();
}

TQORGridStrings *TQORCustomGrid::Cols(int col)
{
    if (TQORGridStrings *strings = colObject(col))
        return strings;
    auto strings = std::make_unique<TQORGridStrings>(this, -(col + 1));
    m_colObjects->Put(col, strings.get());
    return strings.release();
}

void TQORCustomGrid::cellChanged(int col, int row)
{
    if (m_updating)
        m_repaintPending = true;
    else
        InvalidateCell(col, row);
    if (col == Col() && row == Row() && m_editTextNesting == 0)
        InvalidateEditor();
}

void TQORCustomGrid::SetUpdateState(bool updating)
{
    m_updating = updating;
    if (!updating && m_repaintPending) {
        m_repaintPending = false;
        InvalidateGrid();
    }
}

// --- styles

TGridStyle *TQORCustomGrid::CellStyles(int col, int row) const
{
    const TStringSparseList *cells = rowCells(row);
    return cells ? cells->CellStyle(col) : nullptr;
}

void TQORCustomGrid::setCellStyles(int col, int row, const TGridStyle *source)
{
    TStringSparseList &cells = ensureRowCells(row);
    cells.setCellStyle(col, source);
    if (TGridStyle *style = cells.CellStyle(col))
        style->setGridOwner(this, col, row);
    Cols(col);
    Rows(row);
    InvalidateCell(col, row);
}

TColGridStyle *TQORCustomGrid::ColStyles(int col)
{
    return static_cast<TColGridStyle *>(Cols(col)->Style());
}

void TQORCustomGrid::setColStyles(int col, const TGridStyle *source)
{
    TQORGridStrings *strings = Cols(col);
    strings->setStyle(source);
    if (TGridStyle *style = strings->Style())
        style->setGridOwner(this, col, -1);
    InvalidateCol(col);
    UpdateVisibleRange();
}

TRowGridStyle *TQORCustomGrid::RowStyles(int row)
{
    return static_cast<TRowGridStyle *>(Rows(row)->Style());
}

void TQORCustomGrid::setRowStyles(int row, const TGridStyle *source)
{
    TQORGridStrings *strings = Rows(row);
    strings->setStyle(source);
    if (TGridStyle *style = strings->Style())
        style->setGridOwner(this, -1, row);
    InvalidateRow(row);
    UpdateVisibleRange();
}

void TQORCustomGrid::setCellStyleClass(TGridStyleClass styleClass)
{
    m_cellStyleClass = styleClass ? styleClass : StandardCellStyleClass;
}

void TQORCustomGrid::setColStyleClass(TColGridStyleClass styleClass)
{
    m_colStyleClass = styleClass ? styleClass : StandardColStyleClass;
}

void TQORCustomGrid::setRowStyleClass(TRowGridStyleClass styleClass)
{
    m_rowStyleClass = styleClass ? styleClass : StandardRowStyleClass;
}

std::vector<TGridStyle *> TQORCustomGrid::cellStyles(int col, int row) const
{
    std::vector<TGridStyle *> styles;
    styles.reserve(4);
    if (TGridStyle *style = CellStyles(col, row))
        styles.push_back(style);
    if (const TQORGridStrings *strings = rowObject(row); strings && strings->Style())
        styles.push_back(strings->Style());
    if (const TQORGridStrings *strings = colObject(col); strings && strings->Style())
        styles.push_back(strings->Style());
    styles.push_back(m_defaultStyle.get());
    return styles;
}

const TGridStyle &TQORCustomGrid::EffectiveStyle(int col, int row) const
{
    return *cellStyles(col, row).front();
}

void TQORCustomGrid::GetCellAttributes(int col, int row, TQORCustomGridCellDrawInfo &info) const
{
    info.Alignment = taLeftJustify;
    info.Layout = tlTop;
    info.Font = Font();
    info.FontColor = Font().Color;
    info.Color = Color();
    info.WordWrap = false;
    TGridStyleApplyVector collected = 0;
    for (const TGridStyle *style : cellStyles(col, row)) {
        const TGridStyleApplyVector take = style->ApplyVector() & ~collected;
        if (take & gcAlignmentApply)
            info.Alignment = style->Alignment();
        if (take & gcLayOutApply)
            info.Layout = style->Layout();
        if (take & gcColorApply)
            info.Color = style->Color().color();
        if (take & gcFontNameApply)
            info.Font = style->InternalFont();
        if (take & gcFontColorApply)
            info.FontColor = style->InternalFont().Color;
        if (take & gcWordWrapApply)
            info.WordWrap = style->WordWrap();
        collected |= take;
        if (collected == gcAllApply)
            break;
    }
}

TCellDrawInfo *TQORCustomGrid::GetCellDrawInfo(int col, int row)
{
    GetCellAttributes(col, row, m_drawInfo);
    return &m_drawInfo;
}

// --- hidden rows and columns

bool TQORCustomGrid::IsColHidden(int col) const
{
    const TQORGridStrings *strings = col >= 0 ? colObject(col) : nullptr;
    const auto *style = strings ? dynamic_cast<const TColGridStyle *>(strings->Style()) : nullptr;
    return style && !style->Visible();
}

bool TQORCustomGrid::IsRowHidden(int row) const
{
    const TQORGridStrings *strings = row >= 0 ? rowObject(row) : nullptr;
    const auto *style = strings ? dynamic_cast<const TRowGridStyle *>(strings->Style()) : nullptr;
    return style && !style->Visible();
}

void TQORCustomGrid::UpdateVisibleRange()
{
    auto scan = [](int first, int last, int step, const auto &hidden) {
        for (int i = first; step > 0 ? i <= last : i >= last; i += step) {
            if (!hidden(i))
                return i;
        }
        return -1;
    };
    auto colHidden = [this](int col) { return IsColHidden(col); };
    auto rowHidden = [this](int row) { return IsRowHidden(row); };
    m_firstVisibleCol = scan(FixedCols(), ColCount() - 1, 1, colHidden);
    m_lastVisibleCol = scan(ColCount() - 1, FixedCols(), -1, colHidden);
    m_firstVisibleRow = scan(FixedRows(), RowCount() - 1, 1, rowHidden);
    m_lastVisibleRow = scan(RowCount() - 1, FixedRows(), -1, rowHidden);
}

// --- moving rows and columns

void TQORCustomGrid::ColumnMoved(int fromIndex, int toIndex)
{
    m_columnsMoved = true;
    const int lo = std::min(fromIndex, toIndex);
    const int hi = std::max(fromIndex, toIndex);
    m_rows->ForAll([&](int row, void *item) {
        auto *cells = static_cast<TStringSparseList *>(item);
        cells->Move(fromIndex, toIndex);
        for (int col = lo; col <= hi; ++col) {
            if (TGridStyle *style = cells->CellStyle(col))
                style->setGridOwner(this, col, row);
        }
        return 0;
    });
    m_colObjects->Move(fromIndex, toIndex);
    for (int col = lo; col <= hi; ++col) {
        if (TQORGridStrings *strings = colObject(col)) {
            strings->setIndex(-(col + 1));
            if (TGridStyle *style = strings->Style())
                style->setGridOwner(this, col, -1);
        }
    }
    UpdateVisibleRange();
    InvalidateGrid();
    OnColumnMoved(this, fromIndex, toIndex);
}

void TQORCustomGrid::RowMoved(int fromIndex, int toIndex)
{
    // The two moves of an exchange find their rows in place and the grid invalidated.
    if (!std::exchange(m_rowsInPlace, false)) {
        m_rows->Move(fromIndex, toIndex);
        m_rowObjects->Move(fromIndex, toIndex);
        for (int row = std::min(fromIndex, toIndex); row <= std::max(fromIndex, toIndex); ++row)
            rowPlaced(row);
        UpdateVisibleRange();
        InvalidateGrid();
    }
    OnRowMoved(this, fromIndex, toIndex);
}

// Only the two rows change places: their cell lists and row objects are exchanged and take their new indexes
// before the two moves are told.
void TQORCustomGrid::RowsExchanged(int index1, int index2)
{
    m_rows->Exchange(index1, index2);
    m_rowObjects->Exchange(index1, index2);
    rowPlaced(index1);
    rowPlaced(index2);
    UpdateVisibleRange();
    for (const auto &[from, to] : {std::pair(index1, index2), std::pair(index2 - 1, index1)}) {
        m_rowsInPlace = true;
        const auto done = qScopeGuard([this] { m_rowsInPlace = false; });
        RowMoved(from, to);
    }
}

void TQORCustomGrid::rowPlaced(int row)
{
    if (TQORGridStrings *strings = rowObject(row)) {
        strings->setIndex(row + 1);
        if (TGridStyle *style = strings->Style())
            style->setGridOwner(this, -1, row);
    }
    if (TStringSparseList *cells = rowCells(row); cells && cells->HasCellStyles()) {
        cells->List().ForAll([&](int col, void *item) {
            if (TGridStyle *style = static_cast<TStrItem *>(item)->style.get())
                style->setGridOwner(this, col, row);
            return 0;
        });
    }
}

void TQORCustomGrid::SizeChanged(int, int)
{
    UpdateVisibleRange();
}

void TQORCustomGrid::ColWidthsChanged()
{
    m_colWidthsChanged = true;
    TExtCustomGrid::ColWidthsChanged();
}

void TQORCustomGrid::TopLeftChanged()
{
    TExtCustomGrid::TopLeftChanged();
    OnTopLeftChanged(this);
}

// --- drawing

void TQORCustomGrid::DrawCell(int col, int row, const QRect &rect, TGridDrawState state)
{
    QPainter *canvas = Canvas();
    if (DefaultDrawing() && canvas) {
        TQORCustomGridCellDrawInfo attributes;
        GetCellAttributes(col, row, attributes);
        // A selected row is highlighted as a whole and framed as a whole by the base.
        const bool rowSelect = Options() & goRowSelect;
        const bool focused = state & gdFocused;
        const bool highlighted = (state & gdSelected) && (!focused || rowSelect || (Options() & goDrawFocusSelected));
        if (!(state & gdFixed)) {
            if (!highlighted)
                canvas->fillRect(rect, look::toQColor(attributes.Color));
            if (focused && !rowSelect)
                DrawFocusRect(rect);
        }
        TColor textColor = attributes.FontColor;
        if (highlighted)
            textColor = clHighlightText;
        if (MarkMode() == 2 && col < FirstSelectableCol() && row >= FirstSelectableRow() && IsRowMarked(row))
            textColor = clHighlightText;
        drawCellText(*canvas, rect, Cells(col, row), attributes, textColor);
    }
    OnDrawCell(this, col, row, rect, state);
}

void TQORCustomGrid::drawCellText(QPainter &canvas, const QRect &rect, const QString &text,
                                  const TQORCustomGridCellDrawInfo &attributes, TColor textColor) const
{
    canvas.setBrush(Qt::NoBrush);
    canvas.setFont(attributes.Font.toQFont());
    int flags = Qt::AlignTop | Qt::TextExpandTabs;
    switch (attributes.Alignment) {
    case taRightJustify:
        flags |= Qt::AlignRight;
        break;
    case taCenter:
        flags |= Qt::AlignHCenter;
        break;
    case taLeftJustify:
        flags |= Qt::AlignLeft;
        break;
    }
    if (attributes.WordWrap)
        flags |= Qt::TextWordWrap;
    QRect textRect = rect.adjusted(2, 2, -2, -2);
    if (attributes.Layout != tlTop) {
        // The text is measured where it would stand at the top, then moved down by what is left below it.
        const QRect measured =
            canvas.fontMetrics().boundingRect(textRect, flags, text.isEmpty() ? QStringLiteral(" ") : text);
        int distance = (rect.y() + rect.height()) - (measured.y() + measured.height());
        if (attributes.Layout == tlCenter)
            distance /= 2;
        textRect.translate(0, distance);
    }
    if (!isEnabled()) {
        // The highlight lies one pixel towards the trailing side and down.
        canvas.setPen(look::toQColor(clBtnHighlight));
        canvas.drawText(textRect.translated(isRightToLeft() ? -1 : 1, 1), flags, text);
        canvas.setPen(look::toQColor(clBtnShadow));
    } else {
        canvas.setPen(look::toQColor(textColor));
    }
    canvas.drawText(textRect, flags, text);
}

// --- editor list

TGridEditorItem *TQORCustomGrid::AddEditor(QObject *editor, const QString &name)
{
    if (!editor)
        return nullptr;
    m_editors.push_back(std::make_unique<TGridEditorItem>(name.isEmpty() ? editor->objectName() : name, editor));
    if (IGridCellEditor *cellEditor = m_editors.back()->CellEditor())
        cellEditor->SetGrid(this);
    return m_editors.back().get();
}

TGridEditorItem *TQORCustomGrid::EditorItems(int index) const
{
    if (index < 0 || index >= EditorCount())
        throw EListError(QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(index));
    return m_editors[std::size_t(index)].get();
}

TGridEditorItem *TQORCustomGrid::FindGridEditor(const QString &name) const
{
    for (const auto &item : m_editors) {
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

// --- focus frame

void TQORCustomGrid::enter()
{
    TExtCustomGrid::enter();
    if (m_showFocusFrame)
        ShowFocusBevel(m_focusBevel, this, m_focusFrameColor);
}

void TQORCustomGrid::exit()
{
    TExtCustomGrid::exit();
    FreeFocusBevel(m_focusBevel);
}

TQORFocusBevel *TQORCustomGrid::FocusFrame() const
{
    return m_focusBevel;
}

void TQORCustomGrid::repositionFocusFrame()
{
    if (m_focusBevel && !vcl::isLoading(this) && !vcl::isDesigning())
        m_focusBevel->Reposition(this);
}

void TQORCustomGrid::resizeEvent(QResizeEvent *event)
{
    TExtCustomGrid::resizeEvent(event);
    repositionFocusFrame();
}

void TQORCustomGrid::moveEvent(QMoveEvent *event)
{
    TExtCustomGrid::moveEvent(event);
    repositionFocusFrame();
}
