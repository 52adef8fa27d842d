// Not API: the geometry of one axis of TExtCustomGrid, shared by its source files.
//
// Along an axis the fixed cells come first from pixel 0, each followed by its grid line; the scrolled cells
// follow from the fixed boundary, starting with the first visible data cell (TopLeft), shifted left by the
// pixel offset of a single-column grid. A cell of extent <= 0 (hidden) takes no room, its line neither.
// Pixels count from the grid's leading edge: the viewport's left edge, or its right edge right to left.
#pragma once

#include "general/screens/grids/extgrid.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace extgrid {

struct Axis
{
    const std::vector<int> *extents = nullptr; // empty: every cell has the default extent
    int defaultExtent = 0;
    int lineWidth = 0;      // 0 when the axis draws no data lines
    int fixedCellCount = 0; // FixedCols or FixedRows
    int firstGridCell = 0;  // LeftCol or TopRow
    int gridCellCount = 0;  // ColCount or RowCount
    int gridExtent = 0;     // client width or height
    int offset = 0;         // pixels the scrolled cells are shifted (single-column grids)

    // Computed by calc():
    int fixedBoundary = 0;       // end of the fixed cells with their lines
    int gridBoundary = 0;        // end of the last cell drawn, at most gridExtent
    int fullVisBoundary = 0;     // end of the last fully visible cell with its line
    int lastFullVisibleCell = 0; // at least firstGridCell, even when that does not fit

    int extent(int index) const
    {
        if (!extents || extents->empty() || index < 0 || index >= int(extents->size()))
            return defaultExtent;
        return (*extents)[std::size_t(index)];
    }
    // The room a cell takes with its line.
    int step(int index) const { return std::max(0, extent(index) + lineWidth); }

    void calc()
    {
        fixedBoundary = 0;
        for (int i = 0; i < fixedCellCount; ++i)
            fixedBoundary += step(i);
        gridBoundary = fixedBoundary - offset;
        fullVisBoundary = gridBoundary;
        lastFullVisibleCell = firstGridCell;
        for (int i = firstGridCell; i < gridCellCount; ++i) {
            gridBoundary += step(i);
            if (gridBoundary > gridExtent + lineWidth) {
                gridBoundary = gridExtent;
                break;
            }
            lastFullVisibleCell = i;
            fullVisBoundary = gridBoundary;
        }
        gridBoundary = std::min(gridBoundary, gridExtent);
    }

    // The start of a cell on screen, none when it is scrolled out or lies beyond the client area (a start left
    // of the client area is a start: the single column of a grid scrolled by pixels).
    std::optional<int> cellStart(int index) const
    {
        if (index < 0 || index >= gridCellCount)
            return std::nullopt;
        if (index < fixedCellCount) {
            int pos = 0;
            for (int i = 0; i < index; ++i)
                pos += step(i);
            return pos;
        }
        if (index < firstGridCell)
            return std::nullopt;
        int pos = fixedBoundary - offset;
        for (int i = firstGridCell; i < index && pos < gridExtent; ++i)
            pos += step(i);
        if (pos >= gridExtent)
            return std::nullopt;
        return pos;
    }

    // The cell under a pixel (a line belongs to the cell before it), -1 for none. Beyond the client area the
    // scrolled cells go on as if the client area were larger.
    int cellAt(int pos) const
    {
        if (pos < 0)
            return -1;
        int line = 0;
        int first = 0;
        int last = fixedCellCount;
        if (pos >= fixedBoundary) {
            line = fixedBoundary - offset;
            first = firstGridCell;
            last = gridCellCount;
        }
        for (int i = first; i < last; ++i) {
            line += step(i);
            if (pos < line)
                return i;
        }
        return -1;
    }

    // Calls fn(index, start) for the cells of the fixed part or of the scrolled part that start inside the
    // client area (hidden cells included), in ascending order.
    template <class F> void forEachVisible(bool fixedPart, F &&fn) const
    {
        if (fixedPart) {
            int pos = 0;
            for (int i = 0; i < fixedCellCount && pos < gridExtent; ++i) {
                fn(i, pos);
                pos += step(i);
            }
            return;
        }
        int pos = fixedBoundary - offset;
        for (int i = firstGridCell; i < gridCellCount && pos < gridExtent; ++i) {
            fn(i, pos);
            pos += step(i);
        }
    }

    // The pixel span [start, end) of the cells lo..hi (end includes the last cell's line when asked), clipped
    // to the client area; start == end when none of them shows.
    std::pair<int, int> span(int lo, int hi, bool includeLines) const
    {
        lo = std::max(lo, 0);
        hi = std::min(hi, gridCellCount - 1);
        if (lo > hi)
            return {0, 0};
        int i = lo;
        if (i >= fixedCellCount && i < firstGridCell) {
            if (hi < firstGridCell)
                return {0, 0};
            i = firstGridCell;
        }
        const std::optional<int> first = cellStart(i);
        if (!first)
            return {0, 0};
        int pos = *first;
        const int start = pos;
        int end = pos;
        for (; i <= hi && pos < gridExtent; ++i) {
            if (i >= fixedCellCount && i < firstGridCell) {
                if (hi < firstGridCell)
                    break;
                i = firstGridCell;
                pos = fixedBoundary - offset;
            }
            if (extent(i) > 0)
                end = pos + extent(i) + (includeLines ? lineWidth : 0);
            pos += step(i);
        }
        return {start, std::min(end, gridExtent)};
    }

    // The smallest first cell that still shows `start` whole (the largest top-left cell when `start` is the
    // last cell); never below the fixed cells.
    int maxFirstCell(int start) const
    {
        int result = start;
        int line = gridExtent + lineWidth;
        for (int i = start; i >= fixedCellCount; --i) {
            const int size = extent(i);
            if (size <= 0)
                continue;
            line -= size + lineWidth;
            if (line < fixedBoundary) {
                if (result == start && extent(start) <= 0)
                    result = i;
                break;
            }
            result = i;
        }
        return std::max(result, fixedCellCount);
    }
};

} // namespace extgrid

struct TExtCustomGrid::DrawInfo
{
    extgrid::Axis horz;
    extgrid::Axis vert;
};

namespace extgrid {

// "Gitterindex außerhalb des zulässigen Bereichs": a cell, row or column index outside the grid.
EInvalidGridOperation indexOutOfRange();

// A failure inside a Qt event handler cannot travel on through Qt: it is recorded by the message service
// under the handler's context and shown at once. Call from a catch block.
void reportHandlerFailure(const char *context);

template <class F> void guarded(const char *context, F &&body)
{
    try {
        body();
    } catch (...) {
        reportHandlerFailure(context);
    }
}

} // namespace extgrid
