#include "scene/path_finding.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int StraightCost = 10;
constexpr int DiagonalCost = 14;
// The best sum a pick starts from: only sums up to it can be chosen by value.
constexpr int BestStart = 999999;

}  // namespace

std::string_view PathStatusText(PathStatus status) {
    switch (status) {
        case PathStatus::Found: return "found";
        case PathStatus::NoGrid: return "no grid";
        case PathStatus::TargetOutsideGrid: return "target outside the grid";
        case PathStatus::TargetBlocked: return "target cell blocked";
        case PathStatus::StartOutsideGrid: return "start outside the grid";
        case PathStatus::Unreachable: return "target unreachable";
    }
    return "unknown";
}

// The order in which open cells are picked: sums up to BestStart first,
// lowest sum first; then (all sums above BestStart) nothing but the order of
// opening; ties always to the cell opened first. Packed as: bit 63 set for a
// sum above BestStart, else the sum in bits 32..62; the order of opening in
// bits 0..31. The start cell, which has no estimate, is only ever open alone,
// so its key does not matter.
std::uint64_t PathFinder::PickKey(const Node& n) {
    const std::int64_t sum = static_cast<std::int64_t>(n.movementCost) + n.heuristic;
    const std::uint64_t rank = sum > BestStart ? (std::uint64_t{1} << 63) : (static_cast<std::uint64_t>(sum) << 32);
    return rank | n.order;
}

void PathFinder::SiftUp(int pos) {
    const HeapEntry item = heap[static_cast<std::size_t>(pos)];
    while (pos > 0) {
        const int parent = (pos - 1) / 2;
        const HeapEntry above = heap[static_cast<std::size_t>(parent)];
        if (above.key <= item.key) break;
        heap[static_cast<std::size_t>(pos)] = above;
        nodes[static_cast<std::size_t>(above.node)].heapPos = pos;
        pos = parent;
    }
    heap[static_cast<std::size_t>(pos)] = item;
    nodes[static_cast<std::size_t>(item.node)].heapPos = pos;
}

void PathFinder::SiftDown(int pos) {
    const int size = static_cast<int>(heap.size());
    const HeapEntry item = heap[static_cast<std::size_t>(pos)];
    while (true) {
        int child = 2 * pos + 1;
        if (child >= size) break;
        if (child + 1 < size && heap[static_cast<std::size_t>(child + 1)].key < heap[static_cast<std::size_t>(child)].key)
            ++child;
        const HeapEntry below = heap[static_cast<std::size_t>(child)];
        if (item.key <= below.key) break;
        heap[static_cast<std::size_t>(pos)] = below;
        nodes[static_cast<std::size_t>(below.node)].heapPos = pos;
        pos = child;
    }
    heap[static_cast<std::size_t>(pos)] = item;
    nodes[static_cast<std::size_t>(item.node)].heapPos = pos;
}

void PathFinder::Push(int index) {
    heap.push_back({PickKey(nodes[static_cast<std::size_t>(index)]), index});
    SiftUp(static_cast<int>(heap.size()) - 1);
}

int PathFinder::PopBest() {
    const int best = heap.front().node;
    nodes[static_cast<std::size_t>(best)].heapPos = -1;
    const HeapEntry last = heap.back();
    heap.pop_back();
    if (!heap.empty()) {
        heap.front() = last;
        nodes[static_cast<std::size_t>(last.node)].heapPos = 0;
        SiftDown(0);
    }
    return best;
}

PathResult PathFinder::FindPath(const WalkGrid& grid, int startRow, int startCol, int endRow, int endCol,
                                bool ignoreTerrain) {
    PathResult result;
    // In no-terrain mode the cells looked for are those without a value.
    const std::uint8_t lookFor = ignoreTerrain ? WalkGrid::Blocked : WalkGrid::Walkable;
    if (!ignoreTerrain && grid.empty()) {
        result.status = PathStatus::NoGrid;
        return result;
    }
    // A target outside the grid can never be closed; answering at once gives
    // the search's own answer without the search.
    if (!grid.Contains(endRow, endCol)) {
        result.status = PathStatus::TargetOutsideGrid;
        return result;
    }
    if (!ignoreTerrain && grid.Value(endRow, endCol) != WalkGrid::Walkable) {
        result.status = PathStatus::TargetBlocked;
        return result;
    }
    if (!grid.Contains(startRow, startCol)) {
        result.status = PathStatus::StartOutsideGrid;
        return result;
    }

    // A fresh generation makes every node of an earlier search absent, so the
    // table is filled lazily, as cells are reached.
    const std::size_t cellCount = static_cast<std::size_t>(grid.nCells());
    if (nodes.size() < cellCount) nodes.resize(cellCount);
    if (++generation == 0) {
        for (Node& n : nodes) n.stamp = 0;
        generation = 1;
    }
    heap.clear();
    std::uint32_t nextOrder = 0;

    const int rows = grid.nRows();
    const int cols = grid.nCols();
    const int start = grid.Index(startRow, startCol);
    const int target = grid.Index(endRow, endCol);
    auto open = [&](int index, int parent, int cost, int heuristic) {
        Node& n = nodes[static_cast<std::size_t>(index)];
        n.stamp = generation;
        n.order = nextOrder++;
        n.parent = parent;
        n.movementCost = cost;
        n.heuristic = heuristic;
        n.closed = false;
        Push(index);
    };
    open(start, -1, 0, 0);

    const auto& cells = grid.Cells();
    while (!heap.empty()) {
        const int current = PopBest();
        Node& cur = nodes[static_cast<std::size_t>(current)];
        cur.closed = true;
        ++result.expanded;
        if (current == target) break;
        const int row = current / cols;
        const int col = current % cols;
        const int baseCost = cur.movementCost;
        // The neighbours inside the grid, in the order NW, N, NE, W, E, SW, S, SE.
        const int rowFirst = std::max(row - 1, 0), rowLast = std::min(row + 1, rows - 1);
        const int colFirst = std::max(col - 1, 0), colLast = std::min(col + 1, cols - 1);
        for (int r = rowFirst; r <= rowLast; ++r) {
            for (int c = colFirst; c <= colLast; ++c) {
                if (r == row && c == col) continue;
                const int index = r * cols + c;
                if (cells[static_cast<std::size_t>(index)] != lookFor) continue;
                Node& n = nodes[static_cast<std::size_t>(index)];
                const bool known = n.stamp == generation;
                if (known && n.closed) continue;
                const int cost = baseCost + ((r == row || c == col) ? StraightCost : DiagonalCost);
                if (known) {
                    if (cost < n.movementCost) {
                        n.parent = current;
                        n.movementCost = cost;
                        heap[static_cast<std::size_t>(n.heapPos)].key = PickKey(n);
                        SiftUp(n.heapPos);
                    }
                } else {
                    open(index, current, cost, (std::abs(r - endRow) + std::abs(c - endCol)) * StraightCost);
                }
            }
        }
    }

    const Node& goal = nodes[static_cast<std::size_t>(target)];
    if (goal.stamp != generation || !goal.closed) {
        result.status = PathStatus::Unreachable;
        return result;
    }
    for (int at = target; at != start; at = nodes[static_cast<std::size_t>(at)].parent)
        result.cells.push_back({at / cols, at % cols});
    result.cells.push_back({startRow, startCol});
    result.status = PathStatus::Found;
    return result;
}

PathResult FindPath(const WalkGrid& grid, int startRow, int startCol, int endRow, int endCol, bool ignoreTerrain) {
    PathFinder finder;
    return finder.FindPath(grid, startRow, startCol, endRow, endCol, ignoreTerrain);
}

std::vector<CellPosition> WalkCells(std::span<const GridCell> path, bool slowWalk) {
    std::vector<CellPosition> out;
    out.reserve(slowWalk && !path.empty() ? path.size() * 2 - 1 : path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (slowWalk && i > 0) {
            out.push_back({(path[i - 1].row + path[i].row) / 2.0, (path[i - 1].col + path[i].col) / 2.0});
        }
        out.push_back({static_cast<double>(path[i].row), static_cast<double>(path[i].col)});
    }
    return out;
}

std::vector<platform::Point> WalkPathPoints(std::span<const GridCell> path, const CellGeometry& geometry,
                                            bool slowWalk) {
    std::vector<platform::Point> points;
    for (const CellPosition& cell : WalkCells(path, slowWalk)) points.push_back(geometry.CellToPoint(cell));
    return points;
}
