#include "general/screens/grids/gridstyle.h"

#include "general/screens/grids/extgrid.h"
#include "platform/vcl/loading.h"
#include "platform/vcl/system.h"

// Hiding a column or row keeps its size in `saved` and gives it minus the grid line width, so that it and its
// line take no room; showing gives the kept size back, the default when the kept one is below 1.
static void switchVisibility(TExtCustomGrid &grid, bool visible, int &saved, int defaultSize,
                             const std::function<int()> &size, const std::function<void(int)> &setSize)
{
    if (visible) {
        setSize(saved < 1 ? defaultSize : saved);
    } else {
        saved = size();
        setSize(-grid.GridLineWidth());
    }
    grid.UpdateVisibleRange();
}

// --- TGridStyle

TGridStyle::TGridStyle()
{
    m_fontFront = std::make_unique<TQORStdFont>(
        sctEingabeV, [this] { return m_font; }, [this](const TFont &font) { storeFont(font); }, sfnDefaultProp,
        sfsMedium);
    m_colorFront = std::make_unique<TQORStdColor>(
        sctEingabeH, [this] { return m_color; }, [this](TColor color) { storeColor(color); });
    Reset(nullptr);
    m_applyVector = gcAllApply;
}

TGridStyle::~TGridStyle() = default;

void TGridStyle::storeColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    colorStored(color);
    Changed();
}

void TGridStyle::storeFont(const TFont &font)
{
    m_font = font;
    fontStored(font);
    Changed();
}

void TGridStyle::Reset(const TGridStyle *source)
{
    if (source) {
        Assign(*source);
        return;
    }
    setAlignment(taLeftJustify);
    m_editable = true;
    m_editMask.clear();
    m_editLimit = 0;
    m_colorFront->setColorTyp(sctEingabeH);
    setLayout(tlTop);
    setWordWrap(false);
    setApplyVector(gcAllApply);
}

void TGridStyle::Assign(const TGridStyle &source)
{
    if (&source == this)
        return;
    m_alignment = source.m_alignment;
    m_editMask = source.m_editMask;
    m_editLimit = source.m_editLimit;
    m_editable = source.m_editable;
    m_colorFront->Assign(*source.m_colorFront);
    m_layout = source.m_layout;
    m_fontFront->Assign(*source.m_fontFront); // the font with its types, so a copy keeps following them
    m_wordWrap = source.m_wordWrap;
    m_applyVector = source.m_applyVector;
    m_editorName = source.m_editorName;
    // The cached entry belongs to the source's grid; another grid looks the name up in its own list.
    m_editorItem = m_grid && source.m_grid == m_grid ? source.m_editorItem : nullptr;
    Changed();
}

void TGridStyle::Changed()
{
    if (!m_grid)
        return;
    if (m_col == -1 && m_row == -1)
        m_grid->InvalidateGrid();
    else if (m_col == -1)
        m_grid->InvalidateRow(m_row);
    else if (m_row == -1)
        m_grid->InvalidateCol(m_col);
    else
        m_grid->InvalidateCell(m_col, m_row);
}

TExtCustomGrid *TGridStyle::Grid() const
{
    return m_grid;
}

void TGridStyle::setGridOwner(TExtCustomGrid *grid, int col, int row)
{
    if (grid != m_grid)
        m_editorItem = nullptr;
    m_grid = grid;
    m_col = col;
    m_row = row;
}

QString TGridStyle::GetNamePath() const
{
    if (!m_grid)
        return ClassName();
    QString path = m_grid->objectName() + u'.';
    if (dynamic_cast<const TRowGridStyle *>(this))
        return path + QStringLiteral("RowStyles[%1]").arg(m_row);
    if (dynamic_cast<const TColGridStyle *>(this))
        return path + QStringLiteral("ColStyles[%1]").arg(m_col);
    return path + QStringLiteral("CellStyles[%1,%2]").arg(m_col).arg(m_row);
}

void TGridStyle::setAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    Changed();
}

void TGridStyle::setLayout(TTextLayout layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    Changed();
}

void TGridStyle::setWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    Changed();
}

void TGridStyle::setApplyVector(TGridStyleApplyVector vector)
{
    vector &= gcAllApply;
    if (vector == m_applyVector)
        return;
    m_applyVector = vector;
    Changed();
}

QString TGridStyle::MissingEditorText() const
{
    return QStringLiteral("Editor nicht da: Zeile %1 Spalte %2").arg(m_row).arg(m_col);
}

void TGridStyle::showMissingEditor() const
{
    vcl::showMessage(MissingEditorText());
}

void TGridStyle::setEditor(const QString &name)
{
    if (name.isEmpty()) {
        m_editorName.clear();
        m_editorItem = nullptr;
        return;
    }
    if (m_grid && vcl::isDesigning() && !m_grid->FindGridEditor(name)) {
        showMissingEditor();
        m_editorName.clear();
        m_editorItem = nullptr;
        return;
    }
    if (name != m_editorName)
        m_editorItem = nullptr;
    m_editorName = name;
}

TGridEditorItem *TGridStyle::FindEditorItem()
{
    if (m_editorName.isEmpty())
        return nullptr;
    if (!m_editorItem && m_grid)
        m_editorItem = m_grid->FindGridEditor(m_editorName);
    return m_editorItem;
}

TGridEditorItem *TGridStyle::EditorItem()
{
    TGridEditorItem *item = FindEditorItem();
    if (!item && !m_editorName.isEmpty())
        showMissingEditor();
    return item;
}

// --- TColGridStyle

TColGridStyle::TColGridStyle() = default;

void TColGridStyle::Reset(const TGridStyle *source)
{
    TGridStyle::Reset(source);
    if (!source)
        setVisible(true);
}

void TColGridStyle::Assign(const TGridStyle &source)
{
    TGridStyle::Assign(source);
    if (const auto *column = dynamic_cast<const TColGridStyle *>(&source); column && column != this) {
        setWidth(column->Width());
        setVisible(column->Visible());
        m_sortable = column->m_sortable; // a copy (or a stored style read back) sorts as its source
    }
}

int TColGridStyle::Width() const
{
    if (m_visible && Grid() && Col() >= 0)
        return Grid()->ColWidths(Col());
    return m_savedWidth;
}

void TColGridStyle::setWidth(int width)
{
    m_savedWidth = width;
    if (m_visible && Grid() && Col() >= 0) {
        Grid()->setColWidths(Col(), width);
        Changed();
    }
}

void TColGridStyle::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible; // the grid reads it when it looks for its visible range
    TExtCustomGrid *grid = Grid();
    if (grid && Col() >= 0) {
        const int col = Col();
        switchVisibility(
            *grid, visible, m_savedWidth, grid->DefaultColWidth(), [grid, col] { return grid->ColWidths(col); },
            [grid, col](int width) { grid->setColWidths(col, width); });
    }
    Changed();
}

// --- TRowGridStyle

TRowGridStyle::TRowGridStyle() = default;

void TRowGridStyle::Reset(const TGridStyle *source)
{
    TGridStyle::Reset(source);
    if (!source)
        setVisible(true);
}

void TRowGridStyle::Assign(const TGridStyle &source)
{
    TGridStyle::Assign(source);
    if (const auto *row = dynamic_cast<const TRowGridStyle *>(&source); row && row != this) {
        m_visible = row->m_visible;
        m_savedHeight = row->m_savedHeight;
    }
}

int TRowGridStyle::Height() const
{
    if (m_visible && Grid() && Row() >= 0)
        return Grid()->RowHeights(Row());
    return m_savedHeight;
}

void TRowGridStyle::setHeight(int height)
{
    TExtCustomGrid *grid = Grid();
    if (!grid || Row() < 0) {
        m_savedHeight = height;
    } else if (m_visible) {
        grid->setRowHeights(Row(), height);
    } else {
        m_savedHeight = height;
        grid->setRowHeights(Row(), -grid->GridLineWidth());
    }
}

void TRowGridStyle::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible; // the grid reads it when it looks for its visible range
    TExtCustomGrid *grid = Grid();
    if (grid && Row() >= 0) {
        const int row = Row();
        switchVisibility(
            *grid, visible, m_savedHeight, grid->DefaultRowHeight(), [grid, row] { return grid->RowHeights(row); },
            [grid, row](int height) { grid->setRowHeights(row, height); });
    }
    Changed();
}

// --- TGridDefaultStyle

void TGridDefaultStyle::colorStored(TColor color)
{
    if (TExtCustomGrid *grid = Grid())
        grid->setColor(color);
}

void TGridDefaultStyle::fontStored(const TFont &font)
{
    if (TExtCustomGrid *grid = Grid())
        grid->setFont(font);
}
