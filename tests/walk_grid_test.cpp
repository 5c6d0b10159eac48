// The walk grid value and the geometry of walk cells: grid sizes over a walk
// area, point-to-cell and cell-to-point conversions (outside the grid and
// fractional cells included) and the walkability switches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/walk_grid.h"

namespace {

using platform::Rect;

// A new grid starts with no walkable cell, so whatever builds one has to open cells explicitly.
// Cells() is stored row by row from index 0: cell (2, 3) of a grid with 4 columns sits at 2 * 4 +
// 3 = 11, the last of the 12.
TEST(WalkGridTest, NewGridIsBlockedEverywhere) {
    WalkGrid grid(3, 4);
    EXPECT_EQ(grid.nRows(), 3);
    EXPECT_EQ(grid.nCols(), 4);
    EXPECT_EQ(grid.nCells(), 12);
    EXPECT_EQ(grid.CountWalkable(), 0);
    grid.SetWalkable(2, 3);
    EXPECT_TRUE(grid.IsWalkable(2, 3));
    EXPECT_EQ(grid.Cells()[11], WalkGrid::Walkable);
    grid.SetBlocked(2, 3);
    EXPECT_EQ(grid.CountWalkable(), 0);
}

// A side that is zero, negative or above MaxSide makes the whole grid empty; it is not clamped,
// and the good side does not survive on its own, so nCells() is 0 even for 5 x -3.
TEST(WalkGridTest, BadSizesGiveAnEmptyGrid) {
    // The first element has to spell out std::pair, because the list's element type is deduced
    // from it and the bare braces after it are converted to that type.
    for (auto [rows, cols] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {WalkGrid::MaxSide + 1, 2}}) {
        WalkGrid grid(rows, cols);
        EXPECT_TRUE(grid.empty()) << rows << " x " << cols;
        EXPECT_EQ(grid.nCells(), 0);
    }
}

// Row and column must each be checked against their own range. With 3 columns, (0, 3) would land
// on flat index 3, which is the cell (1, 0), so a check of the index alone would let the write
// through.
TEST(WalkGridTest, CellsOutsideReadBlockedAndIgnoreWrites) {
    WalkGrid grid(2, 3);
    grid.Fill(WalkGrid::Walkable);
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 3}, {1000000, 1000000}}) {
        EXPECT_FALSE(grid.Contains(r, c));
        EXPECT_EQ(grid.Value(r, c), WalkGrid::Blocked);
        grid.SetBlocked(r, c);
    }
    // All 2 * 3 = 6 cells are still open, so none of the outside writes wrapped round into a real
    // cell.
    EXPECT_EQ(grid.CountWalkable(), 6);
}

// A cell number is row * columns + column + 1, so (1, 3) in a grid of 4 columns is 4 + 3 + 1 = 8.
// Zero is therefore never a cell's number.
TEST(WalkGridTest, CellNumbersCountFromOneInRowOrder) {
    WalkGrid grid(2, 4);
    EXPECT_EQ(grid.CellNumber(0, 0), 1);
    EXPECT_EQ(grid.CellNumber(0, 3), 4);
    EXPECT_EQ(grid.CellNumber(1, 0), 5);
    EXPECT_EQ(grid.CellNumber(1, 3), 8);
    for (int n = 1; n <= grid.nCells(); ++n) {
        GridCell c = grid.CellOfNumber(n);
        EXPECT_EQ(grid.CellNumber(c.row, c.col), n);
    }
    // Numbers run from 1 to nCells(), here 8. One on either side of that range gives the cell (-1,
    // -1), which Contains() refuses, and an empty grid has no valid number at all.
    EXPECT_EQ(grid.CellOfNumber(0), (GridCell{-1, -1}));
    EXPECT_EQ(grid.CellOfNumber(9), (GridCell{-1, -1}));
    EXPECT_EQ(WalkGrid().CellOfNumber(1), (GridCell{-1, -1}));
}

// The outer vector holds rows and the inner ones columns, with 1 for walkable and 0 for blocked.
// Converting there and back must give an equal grid, size included.
TEST(WalkGridTest, RowsConvertBothWays) {
    WalkGrid grid(3, 2);
    grid.SetWalkable(0, 1);
    grid.SetWalkable(2, 0);
    const auto rows = grid.ToRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(rows[2], (std::vector<std::uint8_t>{1, 0}));
    EXPECT_EQ(WalkGrid::FromRows(rows), grid);
    // A ragged row is blocked past its end or cut at the first row's width.
    WalkGrid ragged = WalkGrid::FromRows({{1, 1, 1}, {1}, {1, 1, 1, 1}});
    EXPECT_EQ(ragged.nCols(), 3);
    EXPECT_EQ(ragged.ToRows(), (std::vector<std::vector<std::uint8_t>>{{1, 1, 1}, {1, 0, 0}, {1, 1, 1}}));
    EXPECT_TRUE(WalkGrid::FromRows({}).empty());
}

// Halves go towards positive infinity, so -2.5 gives -2, where std::round would give -3. NaN and
// values too large for an int need their own results, since converting them directly is undefined
// behaviour in C++.
TEST(WalkGridTest, RoundingTakesHalvesUp) {
    struct Case { double in; int out; };
    for (Case c : {Case{2.5, 3}, {2.49, 2}, {3.5, 4}, {-2.5, -2}, {-2.51, -3}, {-0.5, 0}, {0, 0},
                   {std::numeric_limits<double>::quiet_NaN(), 0}, {1e300, std::numeric_limits<int>::max()}})
        EXPECT_EQ(RoundHalfUp(c.in), c.out) << c.in;
}

TEST(WalkGridTest, GridSizeOverTheWalkArea) {
    struct Case {
        const char* what;
        Rect bounds;
        bool fine;
        GridSize size;
    };
    // Each side is the pixel extent plus one, divided by the cell side and rounded half up: (699 +
    // 1) / 7 = 100 columns, (23.5 + 1) / 7 = 3.5, which becomes 4. The sliver has height for 20
    // rows, but (1 + 1) / 7 rounds to no column, and one zero side turns the whole size into 0 x
    // 0.
    const Case cases[] = {
        {"700 px wide gives 100 columns of 7", Rect::of(0, 0, 699, 174), false, {35, 100}},
        {"3.5 columns round up to 4", Rect::of(10, 10, 23.5, 4), false, {1, 4}},
        {"3.49 columns round down to 3", Rect::of(10, 10, 23.4, 4), false, {1, 3}},
        {"rows use the cell height", Rect::of(0, 0, 6, 299), false, {60, 1}},
        {"the fine grid has 4 x 3 cells", Rect::of(5, 5, 399, 299), true, {100, 100}},
        {"no walk area gives no grid", Rect{}, false, {0, 0}},
        {"a sliver of no cell gives no grid", Rect::of(0, 0, 1, 100), false, {0, 0}},
        {"huge bounds are capped", Rect::of(0, 0, 1e12, 1e12), false, {WalkGrid::MaxSide, WalkGrid::MaxSide}},
    };
    for (const Case& c : cases) {
        const CellGeometry geometry = CellGeometry::ForBounds(c.bounds, c.fine);
        EXPECT_EQ(geometry.SizeFor(c.bounds), c.size) << c.what;
    }
}

// Only the corner of the bounds and the fine flag shape the geometry: cells are 7 x 5 normally and
// 4 x 3 when fine. The extent matters later, in SizeFor().
TEST(WalkGridTest, GeometryTakesTheCornerAndCellSize) {
    const CellGeometry normal = CellGeometry::ForBounds(Rect::of(12, 340, 500, 100), false);
    EXPECT_EQ(normal.left, 12);
    EXPECT_EQ(normal.top, 340);
    EXPECT_EQ(normal.CellWidth, 7);
    EXPECT_EQ(normal.CellHeight, 5);
    const CellGeometry fine = CellGeometry::ForBounds(Rect::of(12, 340, 500, 100), true);
    EXPECT_EQ(fine.CellWidth, 4);
    EXPECT_EQ(fine.CellHeight, 3);
}

class CellConversionTest : public ::testing::Test {
protected:
    CellGeometry geometry{10, 20, 7, 5};  // walk area from (10, 20)
};

TEST_F(CellConversionTest, PointFallsInTheCellThatCoversIt) {
    struct Case {
        double x, y;
        GridCell cell;
    };
    // Points are given as x, y but cells as row, column, so the order swaps. For (-4, 5) the row
    // is (5 - 20) / 5 = -3 and the column (-4 - 10) / 7 = -2. At x = 9.99 truncation would give
    // column 0 and pull an outside point into the grid; floor gives -1.
    const Case cases[] = {
        {10, 20, {0, 0}},          // the grid's corner
        {16.99, 24.99, {0, 0}},    // last pixel of the first cell
        {17, 25, {1, 1}},          // first pixel of the next
        {9.99, 20, {0, -1}},       // left of the grid
        {10, 19.5, {-1, 0}},       // above it
        {-4, 5, {-3, -2}},         // floor, not truncation, on the far side
        {710, 195, {35, 100}},     // beyond the last cell of a 100 x 35 grid
    };
    for (const Case& c : cases)
        EXPECT_EQ(geometry.PointToCell(c.x, c.y), c.cell) << c.x << ", " << c.y;
}

// A NaN coordinate must not end up as 0 here, as it does in RoundHalfUp, because column 0 is a
// real cell. The other coordinate, 30, falls in row or column 2, so the bad one alone has to put
// the cell outside.
TEST_F(CellConversionTest, PointsThatAreNoNumberFallFarOutside) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The largest grid allowed is used, so a cell outside this one is outside every smaller grid
    // too.
    const WalkGrid grid(WalkGrid::MaxSide, WalkGrid::MaxSide);
    for (auto [x, y] : {std::pair{nan, 30.0}, {30.0, nan}, {inf, 30.0}, {30.0, -inf}, {1e300, 30.0}}) {
        const GridCell cell = geometry.PointToCell(x, y);
        EXPECT_FALSE(grid.Contains(cell.row, cell.col)) << x << ", " << y;
    }
}

// The centre is the corner plus (index + 0.5) cell sides: column 3 gives 10 + 3.5 * 7 = 34.5 and
// row 2 gives 20 + 2.5 * 5 = 32.5. The same sum serves fractional and negative cells.
TEST_F(CellConversionTest, CellToPointGivesTheCentre) {
    EXPECT_EQ(geometry.CellToPoint(0, 0), (platform::Point{13.5, 22.5}));
    EXPECT_EQ(geometry.CellToPoint(GridCell{2, 3}), (platform::Point{34.5, 32.5}));
    // A fractional cell (a slow walk's midpoint) lies between two centres.
    EXPECT_EQ(geometry.CellToPoint(CellPosition{0.5, 2.5}), (platform::Point{31, 25}));
    // Cells outside the grid still have a place.
    EXPECT_EQ(geometry.CellToPoint(-1, -1), (platform::Point{6.5, 17.5}));
}

// The range starts at -2 and runs past the grid sizes used above, and the second geometry has a
// negative, fractional corner, so the round trip does not depend on the cell being inside a grid.
TEST_F(CellConversionTest, CentreOfEveryCellFallsBackInTheCell) {
    for (const CellGeometry& g : {geometry, CellGeometry{-3.25, 101.5, 4, 3}}) {
        for (int r = -2; r < 40; ++r)
            for (int c = -2; c < 110; ++c) ASSERT_EQ(g.PointToCell(g.CellToPoint(r, c)), (GridCell{r, c}));
    }
}

// With both switches off the answer is the grid's own, and outside counts as blocked. Either
// switch alone opens every cell, even one outside the grid, so a true result does not prove that
// the row and column are valid indices.
TEST(CellIsWalkableTest, SwitchesOpenEveryCell) {
    WalkGrid grid(2, 2);
    grid.SetWalkable(0, 0);
    struct Case {
        const char* what;
        int row, col;
        bool ignoreTerrain, fastTesting, walkable;
    };
    const Case cases[] = {
        {"walkable cell", 0, 0, false, false, true},
        {"blocked cell", 1, 1, false, false, false},
        {"row outside", -1, 0, false, false, false},
        {"column outside", 0, 2, false, false, false},
        {"blocked cell, terrain ignored", 1, 1, true, false, true},
        {"outside, terrain ignored", 5, 5, true, false, true},
        {"blocked cell, fast testing", 1, 1, false, true, true},
        {"outside, fast testing", -5, 0, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellIsWalkable(grid, c.row, c.col, c.ignoreTerrain, c.fastTesting), c.walkable) << c.what;
    // An empty grid has no cell (0, 0), so without a switch nothing in it can be walked on.
    EXPECT_FALSE(CellIsWalkable(WalkGrid(), 0, 0, false, false));
}

}  // namespace
