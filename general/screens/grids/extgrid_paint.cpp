// TExtCustomGrid: painting. Lines first, area by area; then the cells of the four areas (fixed corner, fixed
// rows, fixed columns, data) row by row; then the room right of and below the cells; then the line of a
// drag in progress. Focus rectangles and drag lines are drawn by inverting every other pixel, so drawing one
// twice removes it. Everything is drawn in the grid's layout, on a canvas mirrored at the viewport's edges
// when the grid runs right to left; DrawCell alone gets the canvas as it is, with the cell's rectangle on the
// viewport.
#include "general/screens/grids/extgrid.h"

#include "general/screens/grids/extgrid_p.h"
#include "platform/vcl/loading.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>

namespace {

// Bit flags for the sides of a cell's rectangle; paintCells combines them to choose which raised
// edges drawEdge paints.
enum EdgeSide : std::uint8_t { EdgeLeft = 1, EdgeTop = 2, EdgeRight = 4, EdgeBottom = 8 };

// Fills white; it only inverts because its callers first switch the painter to XOR composition,
// where white flips every bit of the pixel below.
void invertPixel(QPainter &painter, int x, int y, int width = 1, int height = 1)
{
    painter.fillRect(x, y, width, height, Qt::white);
}

// The dotted focus rectangle: every other pixel of the rectangle's border inverted.
void drawFocusRect(QPainter &painter, const QRect &rect)
{
    // An empty rectangle has no border, so nothing is inverted.
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    auto dot = [&painter](int x, int y) {
        // Only pixels whose x + y is even are inverted, which gives the dotted checkerboard along
        // every side and keeps the dots in step around the corners.
        if (((x + y) & 1) == 0)
            invertPixel(painter, x, y);
    };
    // The top and bottom rows take the corners. The bottom row is skipped for a one-pixel-high
    // rectangle, because a second XOR would undo the first.
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
        if (rect.bottom() > rect.top())
            dot(x, rect.bottom());
    }
    // The side columns leave out the top and bottom rows, which are already done, so no corner
    // pixel is inverted twice. The right column is skipped for a one-pixel-wide rectangle.
    for (int y = rect.top() + 1; y < rect.bottom(); ++y) {
        dot(rect.left(), y);
        if (rect.right() > rect.left())
            dot(rect.right(), y);
    }
    painter.restore();
}

// A dotted line of `width` pixels across, centred on `pos`, from `from` to `to` along its length.
void drawDottedLine(QPainter &painter, Qt::Orientation orientation, int pos, int from, int to, int width)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // With width 5 and pos 100 the line covers pixels 98 to 102 across. Along its length every
    // second pixel from `from` is inverted.
    const int across = pos - width / 2;
    for (int i = from; i < to; i += 2) {
        if (orientation == Qt::Vertical)
            invertPixel(painter, across, i, width, 1);
        else
            invertPixel(painter, i, across, 1, width);
    }
    painter.restore();
}

// Raised inner edges: button highlight on the left and top, button shadow on the right and bottom.
void drawEdge(QPainter &painter, const QRect &rect, std::uint8_t sides)
{
    const QColor highlight = look::toQColor(clBtnHighlight);
    const QColor shadow = look::toQColor(clBtnShadow);
    // The shadow goes first and the highlight second, so the highlight wins at the top-right and
    // bottom-left corners where both meet.
    if (sides & EdgeRight)
        painter.fillRect(rect.right(), rect.top(), 1, rect.height(), shadow);
    if (sides & EdgeBottom)
        painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, shadow);
    if (sides & EdgeLeft)
        painter.fillRect(rect.left(), rect.top(), 1, rect.height(), highlight);
    if (sides & EdgeTop)
        painter.fillRect(rect.left(), rect.top(), rect.width(), 1, highlight);
}

} // namespace

void TExtCustomGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    painter.setLayoutDirection(layoutDirection()); // texts in the control's reading order
    // Maps x to viewport width minus x, so the grid's leading edge, pixel 0, lands at the
    // viewport's right edge.
    if (isRightToLeft())
        painter.setTransform(QTransform(-1, 0, 0, 1, viewport()->width(), 0));
    // Lets DrawFocusRect, which DrawCell may call, reach this painter. The guard resets it to null
    // when painting ends, even on failure, so calls made outside painting do nothing.
    m_canvas = &painter;
    auto done = qScopeGuard([this] { m_canvas = nullptr; });
    extgrid::guarded("TExtCustomGrid.Paint", [&] {
        const DrawInfo info = calcDrawInfo();
        paintLines(painter, info);
        paintCells(painter, event->region(), info);
        // With row select, one focus rectangle frames the whole selection here, and paintCells
        // draws no focus rectangle for single cells.
        if (!vcl::isDesigning() && (m_options & goRowSelect) && m_defaultDrawing && hasFocus())
            drawFocusRect(painter, gridRectArea(Selection(), false));
        const QColor background = look::toQColor(m_color);
        const int width = std::max(info.horz.gridExtent, viewport()->width());
        const int height = std::max(info.vert.gridExtent, viewport()->height());
        // Fills the room right of the last drawn column, down to the end of the drawn rows, then
        // the full width below them. Together they cover the viewport and the client extent,
        // whichever is larger.
        if (info.horz.gridBoundary < width)
            painter.fillRect(info.horz.gridBoundary, 0, width - info.horz.gridBoundary, info.vert.gridBoundary,
                             background);
        if (info.vert.gridBoundary < height)
            painter.fillRect(0, info.vert.gridBoundary, width, height - info.vert.gridBoundary, background);
        paintDragLine(painter, info);
    });
}

void TExtCustomGrid::DrawFocusRect(const QRect &rect)
{
    // Outside paintEvent there is no painter, so the call does nothing.
    if (!m_canvas)
        return;
    drawFocusRect(*m_canvas, rect);
    // Tells paintCells that DrawCell framed the cell itself, so it adds no default focus rectangle
    // on top.
    m_cellFramed = true;
}

void TExtCustomGrid::paintLines(QPainter &painter, const DrawInfo &info)
{
    const extgrid::Axis &h = info.horz;
    const extgrid::Axis &v = info.vert;
    if (h.lineWidth == 0 && v.lineWidth == 0)
        return;
    const QColor black = look::toQColor(clBlack);
    const QColor fixedColor = look::toQColor(m_fixedColor);
    const QColor gridColor = look::toQColor(m_color);
    // On a silver grid, silver data lines would not show, so they are drawn in gray instead.
    const bool silverGrid = gridColor.rgb() == look::toQColor(clSilver).rgb();
    const QColor dataLine = look::toQColor(silverGrid ? clGray : clSilver);

    struct Area
    {
        bool fixedCols;
        bool fixedRows;
        QRect bounds;
    };
    // Fixed corner, fixed rows, fixed columns and data, each bounded by the fixed and grid
    // boundaries. An area whose boundary is 0 gets a zero-width rectangle and is skipped.
    const Area areas[] = {
        {true, true, QRect(QPoint(0, 0), QPoint(h.fixedBoundary - 1, v.fixedBoundary - 1))},
        {false, true, QRect(QPoint(h.fixedBoundary, 0), QPoint(h.gridBoundary - 1, v.fixedBoundary - 1))},
        {true, false, QRect(QPoint(0, v.fixedBoundary), QPoint(h.fixedBoundary - 1, v.gridBoundary - 1))},
        {false, false, QRect(QPoint(h.fixedBoundary, v.fixedBoundary), QPoint(h.gridBoundary - 1, v.gridBoundary - 1))},
    };
    for (const Area &area : areas) {
        if (area.bounds.isEmpty())
            continue;
        const bool fixedArea = area.fixedCols || area.fixedRows;
        // Lines are painted in every area. A line that is switched off is filled with the area's
        // background colour, so its gap keeps that colour.
        const bool horzOn = m_options & (fixedArea ? goFixedHorzLine : goHorzLine);
        const bool vertOn = m_options & (fixedArea ? goFixedVertLine : goVertLine);
        const QColor offColor = fixedArea ? fixedColor : gridColor;
        const QColor onColor = fixedArea ? black : dataLine;
        auto verticalLines = [&] {
            if (h.lineWidth == 0)
                return;
            h.forEachVisible(area.fixedCols, [&](int col, int start) {
                // A hidden cell with a step of 0 has no line. The line sits right after the cell's
                // extent and is clipped to the area's bounds.
                if (h.step(col) == 0)
                    return;
                const QRect line(start + h.extent(col), area.bounds.top(), h.lineWidth, area.bounds.height());
                painter.fillRect(line & area.bounds, vertOn ? onColor : offColor);
            });
        };
        auto horizontalLines = [&] {
            if (v.lineWidth == 0)
                return;
            v.forEachVisible(area.fixedRows, [&](int row, int start) {
                if (v.step(row) == 0)
                    return;
                const QRect line(area.bounds.left(), start + v.extent(row), area.bounds.width(), v.lineWidth);
                painter.fillRect(line & area.bounds, horzOn ? onColor : offColor);
            });
        };
        // Lines in the "on" colour go last, so they win where lines cross.
        if (horzOn) {
            verticalLines();
            horizontalLines();
        } else {
            horizontalLines();
            verticalLines();
        }
    }
}

// Loops over the cells, which start inside the client area and meet the update region, and draws
// each one through drawOne.
void TExtCustomGrid::paintCells(QPainter &painter, const QRegion &region, const DrawInfo &info)
{
    const extgrid::Axis &h = info.horz;
    const extgrid::Axis &v = info.vert;
    const bool designing = vcl::isDesigning();
    const bool active = isActiveControl();
    const TGridRect selection = Selection();
    const int firstCol = FirstSelectableCol();
    const int firstRow = FirstSelectableRow();
    // framesFar gets the right and bottom sides and framesNear the left and top sides, according
    // to which fixed lines are on.
    std::uint8_t framesFar = 0; // the sides of a fixed cell that meet a fixed line
    std::uint8_t framesNear = 0;
    if (m_options & goFixedVertLine) {
        framesFar |= EdgeRight;
        framesNear |= EdgeLeft;
    }
    if (m_options & goFixedHorzLine) {
        framesFar |= EdgeBottom;
        framesNear |= EdgeTop;
    }
    const QFont font = m_font.toQFont();

    auto drawOne = [&](int col, int row, const QRect &where) {
        TGridDrawState state = 0;
        if (active && col == m_current.X && row == m_current.Y)
            state |= gdFocused;
        // Mark mode 1 selects the data cells of marked rows. Otherwise the selection rectangle
        // decides.
        const bool selected = m_markMode == 1 ? IsRowMarked(row) && col >= firstCol : selection.contains(col, row);
        if (selected)
            state |= gdSelected;
        const bool fixed = col < firstCol || row < firstRow;
        if (fixed)
            state |= gdFixed;
        TColor background = fixed ? m_fixedColor : m_color;
        // In mark mode 2, the fixed cells of a marked row show as the highlight colour.
        if (m_markMode == 2 && col < firstCol && row >= firstRow && IsRowMarked(row))
            background = clHighlight; // the indicator of a marked row
        // The open editor covers its cell.
        if ((state & gdFocused) && (m_options & goEditing) && m_editorMode && !designing && m_editor &&
            m_editorCol == col && m_editorRow == row)
            return;
        if (m_defaultDrawing || designing) {
            TColor fill = background;
            TColor text = m_font.Color;
            // A focused selected cell keeps its normal colours unless goDrawFocusSelected or
            // goRowSelect is set.
            if ((state & gdSelected) && (!(state & gdFocused) || (m_options & (goDrawFocusSelected | goRowSelect)))) {
                fill = clHighlight;
                text = clHighlightText;
            }
            painter.setFont(font);
            painter.setPen(look::toQColor(text));
            painter.setBrush(look::toQColor(fill));
            painter.fillRect(where, look::toQColor(fill));
        }
        painter.save();
        // DrawCell gets the unmirrored canvas and the cell's rectangle mapped onto the viewport by
        // flipped. save and restore bring back the mirroring for the edges and focus rectangle
        // drawn next.
        painter.resetTransform();
        m_cellFramed = false;
        DrawCell(col, row, flipped(where), state);
        painter.restore();
        if (m_defaultDrawing && fixed && (framesFar | framesNear)) {
            QRect edges = where;
            // Where the right side has no fixed line, the edge box reaches over the line width.
            // Failing that, the bottom is stretched where it has no fixed line.
            if (!(framesFar & EdgeRight))
                edges.setRight(edges.right() + h.lineWidth);
            else if (!(framesFar & EdgeBottom))
                edges.setBottom(edges.bottom() + v.lineWidth);
            drawEdge(painter, edges, framesFar);
            drawEdge(painter, edges, framesNear);
        }
        // No default focus rectangle is drawn when the editor is always shown while editing, or in
        // row-select mode, which paintEvent frames as a whole.
        if (m_defaultDrawing && !designing && (state & gdFocused) && !m_cellFramed &&
            (m_options & (goEditing | goAlwaysShowEditor)) != (goEditing | goAlwaysShowEditor) &&
            !(m_options & goRowSelect))
            drawFocusRect(painter, where);
    };

    // Fixed rows come before scrolled rows, and within them fixed columns before scrolled ones.
    // Hidden rows and columns are skipped. The update region is in viewport coordinates, so the
    // cell is tested through flipped.
    for (const bool fixedRows : {true, false}) {
        for (const bool fixedCols : {true, false}) {
            v.forEachVisible(fixedRows, [&](int row, int top) {
                const int height = v.extent(row);
                if (height <= 0)
                    return;
                h.forEachVisible(fixedCols, [&](int col, int left) {
                    const int width = h.extent(col);
                    const QRect where(left, top, width, height);
                    if (width > 0 && region.intersects(flipped(where)))
                        drawOne(col, row, where);
                });
            });
        }
    }
}

void TExtCustomGrid::paintDragLine(QPainter &painter, const DrawInfo &info)
{
    switch (m_gridState) {
    case gsColSizing:
        // While sizing, a one-pixel dotted line marks m_sizingPos across the drawn rows or
        // columns. Drawing it again with the same position removes it.
        drawDottedLine(painter, Qt::Vertical, m_sizingPos, 0, info.vert.gridBoundary, 1);
        break;
    case gsRowSizing:
        drawDottedLine(painter, Qt::Horizontal, m_sizingPos, 0, info.horz.gridBoundary, 1);
        break;
    case gsColMoving:
    case gsRowMoving: {
        const bool columns = m_gridState == gsColMoving;
        const extgrid::Axis &axis = columns ? info.horz : info.vert;
        // Span of the target cell without its line. When the target is not on screen, start equals
        // end and no line is drawn.
        const auto [start, end] = axis.span(m_movePos, m_movePos, false);
        if (start == end)
            break;
        // Moving forward marks the target's far edge and moving backward its near edge. For
        // example, moving column 2 onto column 5 draws a five-pixel line at the end of column 5.
        const int pos = m_movePos > m_moveIndex ? end : start;
        if (columns)
            drawDottedLine(painter, Qt::Vertical, pos, 0, info.vert.gridExtent, 5);
        else
            drawDottedLine(painter, Qt::Horizontal, pos, 0, info.horz.gridExtent, 5);
        break;
    }
    case gsNormal:
    case gsSelecting:
        break;
    }
}
