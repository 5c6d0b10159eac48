#pragma once
// Test-only: the path search written out the plain way, step by step, to
// check the heap-based PathFinder against: a node table of rows filled as
// cells are reached, an open list in the order cells were first reached, a
// pick that scans the list from its last entry to its first taking any sum
// less than or equal to the best so far (best starting at 999999, the start
// cell's missing sum never comparing), and a close that finds the entry again
// by a linear search. Slow (quadratic in the open list), deliberately simple.
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "scene/walk_grid.h"

namespace path_reference {

struct Node {
    bool open = false;
    bool closed = false;
    std::optional<GridCell> parent;
    int movementCost = 0;
    std::optional<int> heuristic;  // none for the start cell
};

// One map per grid row: a cell has a node once it has been reached.
using NodeTable = std::vector<std::map<int, Node>>;

inline Node* FindNode(NodeTable& nodes, int row, int col) {
    auto& r = nodes[static_cast<std::size_t>(row)];
    auto it = r.find(col);
    return it == r.end() ? nullptr : &it->second;
}

inline std::size_t PickBestOpenNode(NodeTable& nodes, const std::vector<GridCell>& openList) {
    int best = 999999;
    std::size_t index = 0;
    for (std::size_t i = openList.size(); i-- > 0;) {
        const Node* n = FindNode(nodes, openList[i].row, openList[i].col);
        if (!n->heuristic) continue;  // no sum: never compares
        const int sum = *n->heuristic + n->movementCost;
        if (sum <= best) {
            best = sum;
            index = i;
        }
    }
    return index;
}

inline void CloseNode(NodeTable& nodes, std::vector<GridCell>& openList, GridCell cell) {
    for (auto it = openList.begin(); it != openList.end(); ++it) {
        if (*it == cell) {
            openList.erase(it);
            break;
        }
    }
    Node* n = FindNode(nodes, cell.row, cell.col);
    n->open = false;
    n->closed = true;
}

// Target first, start last; nothing when there is no way. A start cell
// outside the grid gives nothing (it cannot enter the node table).
inline std::optional<std::vector<GridCell>> FindPathLinear(const WalkGrid& grid, int startRow, int startCol,
                                                           int endRow, int endCol, bool ignoreTerrain = false) {
    const int straight = 10, diagonal = 14;
    const std::uint8_t lookFor = ignoreTerrain ? WalkGrid::Blocked : WalkGrid::Walkable;
    if (!ignoreTerrain) {
        if (grid.empty()) return std::nullopt;
        if (!grid.Contains(endRow, endCol) || grid.Value(endRow, endCol) != WalkGrid::Walkable) return std::nullopt;
    }
    NodeTable nodes(static_cast<std::size_t>(grid.nRows()));
    if (!grid.Contains(startRow, startCol)) return std::nullopt;

    std::vector<GridCell> openList;
    openList.push_back({startRow, startCol});
    nodes[static_cast<std::size_t>(startRow)][startCol] = Node{true, false, std::nullopt, 0, std::nullopt};

    auto targetClosed = [&] {
        if (!grid.Contains(endRow, endCol)) return false;
        const Node* n = FindNode(nodes, endRow, endCol);
        return n && n->closed;
    };
    while (!openList.empty() && !targetClosed()) {
        const GridCell current = openList[PickBestOpenNode(nodes, openList)];
        CloseNode(nodes, openList, current);
        const int baseCost = FindNode(nodes, current.row, current.col)->movementCost;
        for (int r = current.row - 1; r <= current.row + 1; ++r) {
            for (int c = current.col - 1; c <= current.col + 1; ++c) {
                if (r == current.row && c == current.col) continue;
                if (!grid.Contains(r, c)) continue;
                if (grid.Value(r, c) != lookFor) continue;
                Node* n = FindNode(nodes, r, c);
                if (n && n->closed) continue;
                const int cost = baseCost + ((r == current.row || c == current.col) ? straight : diagonal);
                if (n && n->open) {
                    if (cost < n->movementCost) {
                        n->parent = current;
                        n->movementCost = cost;
                    }
                } else {
                    const int h = (std::abs(r - endRow) + std::abs(c - endCol)) * 10;
                    nodes[static_cast<std::size_t>(r)][c] = Node{true, false, current, cost, h};
                    openList.push_back({r, c});
                }
            }
        }
    }
    if (!targetClosed()) return std::nullopt;
    std::vector<GridCell> path;
    GridCell at{endRow, endCol};
    while (!(at == GridCell{startRow, startCol})) {
        path.push_back(at);
        at = *FindNode(nodes, at.row, at.col)->parent;
    }
    path.push_back({startRow, startCol});
    return path;
}

}  // namespace path_reference
