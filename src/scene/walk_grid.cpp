/*
 * Stores walkability as one flat, row-major byte array and converts between scene points, cell
 * addresses and cell numbers that start at 1. CellGeometry takes its corner and cell size from the
 * area's bounds, SizeFor turns those bounds into row and column counts, and a WalkGrid of that
 * size holds the cells. Input out of range ends as an empty grid, an outside cell or a clamped
 * number, not as an error.
 */
#include "scene/walk_grid.h"

#include <algorithm>
#include <climits>
#include <cmath>

WalkGrid::WalkGrid(int rowCount, int colCount) {
    // Returning before a member is set leaves 0 x 0 with no storage, so the size of cells still
    // equals rows * cols.
    if (rowCount <= 0 || colCount <= 0 || rowCount > MaxSide || colCount > MaxSide) return;
    rows = rowCount;
    cols = colCount;
    cells.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), Blocked);
}

WalkGrid WalkGrid::FromRows(const std::vector<std::vector<std::uint8_t>>& source) {
    if (source.empty()) return {};
    // Capped one above MaxSide so that the constructor still refuses an oversized source: 5000
    // rows become 4097 and give an empty grid, not a truncated one.
    const int rowCount = static_cast<int>(std::min<std::size_t>(source.size(), MaxSide + 1));
    const int colCount = static_cast<int>(std::min<std::size_t>(source.front().size(), MaxSide + 1));
    WalkGrid grid(rowCount, colCount);
    for (int r = 0; r < grid.rows; ++r) {
        const auto& row = source[static_cast<std::size_t>(r)];
        const int n = std::min(grid.cols, static_cast<int>(row.size()));
        std::copy_n(row.begin(), n, grid.cells.begin() + grid.Index(r, 0));
    }
    return grid;
}

std::vector<std::vector<std::uint8_t>> WalkGrid::ToRows() const {
    std::vector<std::vector<std::uint8_t>> out(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        auto first = cells.begin() + Index(r, 0);
        out[static_cast<std::size_t>(r)].assign(first, first + cols);
    }
    return out;
}

void WalkGrid::Fill(std::uint8_t value) { std::fill(cells.begin(), cells.end(), value); }

int WalkGrid::CountWalkable() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), Walkable));
}

GridCell WalkGrid::CellOfNumber(int number) const {
    if (number < 1 || number > nCells()) return {-1, -1};
    // With 5 columns, number 7 gives row 6 / 5 = 1 and column 6 % 5 = 1. An empty grid has no
    // valid number, so cols is not 0 here.
    return {(number - 1) / cols, (number - 1) % cols};
}

int RoundHalfUp(double value) {
    if (!std::isfinite(value)) return 0;
    const double r = std::floor(value + 0.5);
    // Clamped before the cast, because converting a double outside the int range is undefined.
    return static_cast<int>(std::clamp(r, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

CellGeometry CellGeometry::ForBounds(const platform::Rect& bounds, bool fineGrid) {
    CellGeometry g;
    if (!bounds.isEmpty) {
        g.left = bounds.left();
        g.top = bounds.top();
    }
    g.CellWidth = fineGrid ? FineCellWidth : NormalCellWidth;
    g.CellHeight = fineGrid ? FineCellHeight : NormalCellHeight;
    return g;
}

GridSize CellGeometry::SizeFor(const platform::Rect& bounds) const {
    if (bounds.isEmpty || CellWidth <= 0 || CellHeight <= 0) return {};
    auto side = [](double extent, int cell) {
        // The + 1 counts both edge pixels: with cells 7 wide, an extent of 69 gives 70 / 7 = 10
        // and one of 73 gives 10.57, so 11.
        return std::clamp(RoundHalfUp((extent + 1) / cell), 0, WalkGrid::MaxSide);
    };
    GridSize size{side(bounds.bottom() - bounds.top(), CellHeight), side(bounds.right() - bounds.left(), CellWidth)};
    if (size.nRows == 0 || size.nCols == 0) return {};
    return size;
}

namespace {

// floor() of a cell coordinate as an int; values that are not finite, or far
// beyond any grid, land far outside so that no grid ever contains them.
int CellIndex(double offset, int cellSize) {
    constexpr double Far = 1e9;
    if (cellSize <= 0) return static_cast<int>(-Far);
    // Floor, not truncation: offset -3 with size 7 gives -1, while truncation would give 0 and put
    // a point beside the area in the first column.
    const double c = std::floor(offset / cellSize);
    if (!std::isfinite(c)) return static_cast<int>(-Far);
    return static_cast<int>(std::clamp(c, -Far, Far));
}

}  // namespace

GridCell CellGeometry::PointToCell(double x, double y) const {
    return {CellIndex(y - top, CellHeight), CellIndex(x - left, CellWidth)};
}

platform::Point CellGeometry::CellToPoint(double row, double col) const {
    // Dividing by 2.0 keeps the half pixel: column 2 of width 7 with left 10 gives 14 + 10 + 3.5 =
    // 27.5.
    return {col * CellWidth + left + CellWidth / 2.0, row * CellHeight + top + CellHeight / 2.0};
}

bool CellIsWalkable(const WalkGrid& grid, int row, int col, bool ignoreTerrain, bool fastTesting) {
    if (ignoreTerrain || fastTesting) return true;
    return grid.IsWalkable(row, col);
}
