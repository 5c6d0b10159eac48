#pragma once
// A* search over a walk grid, and the conversion of its result into the
// scene points that a walker follows one per frame.
//
// The search has its own rules, and the paths the player sees follow from
// them, so they are kept exactly:
// - eight neighbours, visited row by row from row - 1 to row + 1 and column by
//   column within a row (NW, N, NE, W, E, SW, S, SE); a straight step costs 10,
//   a diagonal one 14; there is no corner test, so a diagonal step between two
//   blocked straight neighbours is allowed;
// - the estimate to the target is (|row - endRow| + |col - endCol|) x 10, which
//   may overestimate: the result is not a shortest-path guarantee;
// - the next cell expanded is the open one with the lowest cost + estimate,
//   ties going to the cell that was opened first; a sum above 999999 never
//   counts as best, and when no open cell has a sum up to that the one opened
//   first is taken;
// - an open cell reached again is re-parented only for a strictly lower cost,
//   and keeps its place in the order of opening;
// - the target must be walkable (it is not tested in no-terrain mode); the
//   start is not tested, so a walker on a blocked cell still leaves it.
// The open cells are kept in a binary heap keyed on that order, which makes
// the same choices as scanning a list of them without the scan.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "scene/walk_grid.h"

enum class PathStatus {
    Found,
    NoGrid,             // the grid has no cells
    TargetOutsideGrid,  // the target cell is not one of the grid's
    TargetBlocked,      // the target cell is not walkable (answered before any search)
    StartOutsideGrid,   // the walker stands beside the grid: no way to enter the search
    Unreachable,        // the search ran out of open cells
};
std::string_view PathStatusText(PathStatus status);

struct PathResult {
    PathStatus status = PathStatus::Unreachable;
    // The cells from the target (index 0) back to the start (last index);
    // empty unless found. Start = target gives the one cell.
    std::vector<GridCell> cells;
    int expanded = 0;  // cells the search closed
    bool found() const { return status == PathStatus::Found; }
};

// Keeps the search's node table and heap between searches, so that a scene's
// walks do not allocate once it has found its first path. Not thread-safe;
// one per engine is enough.
class PathFinder {
public:
    // The search on a grid (a scene's TerrainMap) from the walker's cell to the
    // target's. In no-terrain mode (ignoreTerrain) a cell is open to the search
    // when it has no value instead of when it is 1: the grids are sized and left
    // empty then, so every cell qualifies, and the target is not tested.
    PathResult FindPath(const WalkGrid& grid, int startRow, int startCol, int endRow, int endCol,
                        bool ignoreTerrain = false);

private:
    struct Node {
        std::uint32_t stamp = 0;  // the node exists in the current search when equal to `generation`
        std::uint32_t order = 0;  // when the cell was first opened
        std::int32_t parent = -1;
        std::int32_t movementCost = 0;
        std::int32_t heuristic = 0;
        std::int32_t heapPos = -1;  // -1: not open
        bool closed = false;
    };
    // An open cell in the heap, with its place in the order of picking
    // packed into one number so that a comparison is one compare.
    struct HeapEntry {
        std::uint64_t key;
        std::int32_t node;
    };
    static std::uint64_t PickKey(const Node& n);
    void SiftUp(int pos);
    void SiftDown(int pos);
    void Push(int index);
    int PopBest();

    std::vector<Node> nodes;
    std::vector<HeapEntry> heap;
    std::uint32_t generation = 0;
};

// One search with a fresh finder.
PathResult FindPath(const WalkGrid& grid, int startRow, int startCol, int endRow, int endCol,
                    bool ignoreTerrain = false);

// The cells a slow walk steps through: [p0, mid(p0, p1), p1, mid(p1, p2), p2, ...],
// a midpoint being the average row and column of its two cells; n cells give
// 2n - 1 entries. A normal walk steps through the cells themselves.
std::vector<CellPosition> WalkCells(std::span<const GridCell> path, bool slowWalk);

// The scene points of a path (target first, start last): each cell (or
// midpoint, for a slow walk) turned into its centre with CellToPoint.
std::vector<platform::Point> WalkPathPoints(std::span<const GridCell> path, const CellGeometry& geometry,
                                            bool slowWalk);
