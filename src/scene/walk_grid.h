#pragma once
// The walk grid of a scene: rows x columns of cells laid over the bounds of
// the walk area, each cell walkable (value 1) or blocked (no value, 0 here),
// and the geometry that maps scene points to cells and back.
//
// A scene keeps two of these: TerrainMap (where a character may stand now)
// and TerrainMask (the walk area's own shape, never changed by item bases).
// Both are plain values: the scene owns them, the path finder and the walking
// code read them.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

// A cell address; either part may lie outside a grid (a point beside the
// walk area has a cell too, just not one of the grid's).
struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

// A possibly fractional cell position: slow walks step through the midpoint
// of two cells, which may be half a cell.
struct CellPosition {
    double row = 0;
    double col = 0;
    bool operator==(const CellPosition&) const = default;
};

class WalkGrid {
public:
    static constexpr std::uint8_t Walkable = 1;
    static constexpr std::uint8_t Blocked = 0;
    // Sizes beyond this are refused (an empty grid), so a corrupt bounds
    // rectangle cannot ask for gigabytes.
    static constexpr int MaxSide = 4096;

    WalkGrid() = default;
    // Every cell blocked. Negative or oversized dimensions give an empty grid.
    WalkGrid(int rows, int cols);

    // The same grid from (or as) one vector per row; a row shorter than the
    // first counts as blocked beyond its end, a longer one is cut.
    static WalkGrid FromRows(const std::vector<std::vector<std::uint8_t>>& rows);
    std::vector<std::vector<std::uint8_t>> ToRows() const;

    int nRows() const { return rows; }
    int nCols() const { return cols; }
    int nCells() const { return rows * cols; }
    bool empty() const { return rows == 0 || cols == 0; }

    bool Contains(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < cols; }
    // The raw value; 0 (blocked) outside the grid.
    std::uint8_t Value(int row, int col) const { return Contains(row, col) ? cells[Index(row, col)] : Blocked; }
    bool IsWalkable(int row, int col) const { return Value(row, col) == Walkable; }
    // Writes outside the grid are ignored.
    void SetValue(int row, int col, std::uint8_t value) {
        if (Contains(row, col)) cells[Index(row, col)] = value;
    }
    void SetWalkable(int row, int col) { SetValue(row, col, Walkable); }
    void SetBlocked(int row, int col) { SetValue(row, col, Blocked); }
    void Fill(std::uint8_t value);
    int CountWalkable() const;

    // Cells are numbered from 1 in row order: (row, col) is row * nCols + col + 1.
    int CellNumber(int row, int col) const { return row * cols + col + 1; }
    // The cell of a number in 1..nCells; {-1, -1} for any other number.
    GridCell CellOfNumber(int number) const;

    // Row-major index of an inside cell, and the flat storage (row 0 first).
    int Index(int row, int col) const { return row * cols + col; }
    const std::vector<std::uint8_t>& Cells() const { return cells; }

    bool operator==(const WalkGrid&) const = default;

private:
    int rows = 0;
    int cols = 0;
    std::vector<std::uint8_t> cells;
};

// Cell sizes in pixels: 7 x 5, or 4 x 3 in scenes with a fine grid.
inline constexpr int NormalCellWidth = 7;
inline constexpr int NormalCellHeight = 5;
inline constexpr int FineCellWidth = 4;
inline constexpr int FineCellHeight = 3;

// Rounds to the nearest integer with halves going up (2.5 -> 3, -2.5 -> -2).
int RoundHalfUp(double value);

struct GridSize {
    int nRows = 0;
    int nCols = 0;
    bool operator==(const GridSize&) const = default;
};

// The placement of the cells over a walk area: the area's top-left corner in
// scene-clip coordinates and the cell size.
struct CellGeometry {
    double left = 0;
    double top = 0;
    int CellWidth = NormalCellWidth;
    int CellHeight = NormalCellHeight;

    // The geometry of a walk area's bounds (left and top of the rectangle).
    static CellGeometry ForBounds(const platform::Rect& bounds, bool fineGrid);

    // Grid size over a bounds rectangle: round((right - left + 1) / CellWidth)
    // columns and round((bottom - top + 1) / CellHeight) rows, halves up. An
    // empty rectangle (no walk area) gives 0 x 0; sides are capped at MaxSide.
    GridSize SizeFor(const platform::Rect& bounds) const;

    // Column floor((x - left) / CellWidth), row floor((y - top) / CellHeight).
    // The cell may lie outside any grid; a point that is not a finite number
    // gives a cell far outside.
    GridCell PointToCell(double x, double y) const;
    GridCell PointToCell(platform::Point p) const { return PointToCell(p.x, p.y); }

    // The centre of a cell, also of a fractional one:
    // x = col * CellWidth + left + CellWidth / 2, y likewise with rows.
    platform::Point CellToPoint(double row, double col) const;
    platform::Point CellToPoint(CellPosition cell) const { return CellToPoint(cell.row, cell.col); }
    platform::Point CellToPoint(GridCell cell) const { return CellToPoint(cell.row, cell.col); }
};

// Whether a walker may stand on the cell: inside the grid and walkable. While
// the terrain is ignored (no-terrain mode) or in fast testing every cell is.
bool CellIsWalkable(const WalkGrid& grid, int row, int col, bool ignoreTerrain, bool fastTesting);
