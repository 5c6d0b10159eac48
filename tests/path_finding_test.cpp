// The path search: hand-worked golden paths for the tie-breaks, the missing
// corner test and the overestimating heuristic; the early answers; the heap
// against the plain linear search on many seeded random grids; and the
// conversion of a path into scene points.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "path_finding_reference.h"
#include "scene/path_finding.h"

namespace {

// A grid drawn as text: '.' walkable, '#' blocked; 'S' and 'T' mark the start
// and the target on walkable cells, 's' and 't' on blocked ones.
struct Drawn {
    WalkGrid grid;
    GridCell start{-1, -1}, target{-1, -1};
};

Drawn Draw(const std::vector<std::string>& lines) {
    Drawn d;
    d.grid = WalkGrid(static_cast<int>(lines.size()), static_cast<int>(lines.front().size()));
    for (int r = 0; r < d.grid.nRows(); ++r) {
        for (int c = 0; c < d.grid.nCols(); ++c) {
            const char ch = lines[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (ch == '.' || ch == 'S' || ch == 'T') d.grid.SetWalkable(r, c);
            if (ch == 'S' || ch == 's') d.start = {r, c};
            if (ch == 'T' || ch == 't') d.target = {r, c};
        }
    }
    return d;
}

PathResult Find(const Drawn& d, bool ignoreTerrain = false) {
    return FindPath(d.grid, d.start.row, d.start.col, d.target.row, d.target.col, ignoreTerrain);
}

int PathCost(const std::vector<GridCell>& path) {
    int cost = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        cost += (path[i].row == path[i - 1].row || path[i].col == path[i - 1].col) ? 10 : 14;
    return cost;
}

// Every step of a found path: from the target back to the start, one of the
// eight neighbours each time, over cells the search may enter.
void ExpectPathFitsGrid(const WalkGrid& grid, const std::vector<GridCell>& path, GridCell start, GridCell target,
                        bool ignoreTerrain, const std::string& label) {
    ASSERT_FALSE(path.empty()) << label;
    EXPECT_EQ(path.front(), target) << label;
    EXPECT_EQ(path.back(), start) << label;
    const std::uint8_t lookFor = ignoreTerrain ? WalkGrid::Blocked : WalkGrid::Walkable;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        ASSERT_TRUE(grid.Contains(path[i].row, path[i].col)) << label;
        ASSERT_EQ(grid.Value(path[i].row, path[i].col), lookFor) << label << " step " << i;
        const int dr = std::abs(path[i].row - path[i + 1].row), dc = std::abs(path[i].col - path[i + 1].col);
        ASSERT_TRUE(dr <= 1 && dc <= 1 && dr + dc > 0) << label << " step " << i;
    }
}

// --- golden paths, worked by hand -------------------------------------------------------------------

TEST(PathFindingGoldenTest, EqualSumsGoToTheCellOpenedFirst) {
    // From S the diagonals (1,0) and (1,2) both sum 14 + 20 = 34; (1,0) was
    // opened first (north-west before north-east), so the path goes left.
    const Drawn d = Draw({
        ".T.",
        ".#.",
        ".S.",
    });
    const PathResult r = Find(d);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(r.cells, (std::vector<GridCell>{{0, 1}, {1, 0}, {2, 1}}));
    // The same rule sideways: (0,1) and (2,1) both sum 34 and the upper one,
    // north-east of S, was opened before the lower one, south-east.
    const Drawn side = Draw({
        "...",
        "S#T",
        "...",
    });
    EXPECT_EQ(Find(side).cells, (std::vector<GridCell>{{1, 2}, {0, 1}, {1, 0}}));
}

TEST(PathFindingGoldenTest, EqualCostKeepsTheFirstParent) {
    // S opens (2,0) [10 + 20] and (2,1) [14 + 30]. (2,0) is expanded and
    // opens (1,1) at cost 24 (sum 44). (2,1) and (1,1) then tie at 44 and
    // (2,1) goes first: it reaches (1,1) straight, again at cost 24. Equal
    // cost: (1,1) keeps (2,0) as its parent. (1,1) then opens the target
    // at 38, which is taken next.
    const Drawn d = Draw({
        "T.",
        "#.",
        "..",
        "S#",
    });
    const PathResult r = Find(d);
    EXPECT_EQ(r.cells, (std::vector<GridCell>{{0, 0}, {1, 1}, {2, 0}, {3, 0}}));
}

TEST(PathFindingGoldenTest, StrictlyLowerCostReparents) {
    // S opens (2,0) [10 + 30], (2,1) [14 + 20] and (3,1) [10 + 30]. (2,1) is
    // expanded first and opens (1,0) diagonally at cost 28. (2,0) comes next
    // (it ties with (3,1) at 40 and was opened first) and reaches (1,0)
    // straight at 20 < 28: (1,0) takes (2,0) as its parent. (3,1) opens
    // nothing; (1,0) opens the target diagonally, sum 34, the lowest.
    const Drawn d = Draw({
        ".T",
        ".#",
        "..",
        "S.",
    });
    const PathResult r = Find(d);
    EXPECT_EQ(r.cells, (std::vector<GridCell>{{0, 1}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST(PathFindingGoldenTest, HeuristicCanLeadTheLongWay) {
    // Going up first looks better to the straight-step estimate: (1,0) and
    // (2,1) tie at 50, (1,0) opens (0,1) at 24 + 20 = 44, and the row along
    // the top stays at 44 up to the target. Cost 44; 38 was possible
    // through (2,1) and (1,2).
    const Drawn d = Draw({
        "#..T",
        ".#..",
        "S...",
    });
    const PathResult r = Find(d);
    EXPECT_EQ(r.cells, (std::vector<GridCell>{{0, 3}, {0, 2}, {0, 1}, {1, 0}, {2, 0}}));
    EXPECT_EQ(PathCost(std::vector<GridCell>(r.cells.rbegin(), r.cells.rend())), 44);
}

TEST(PathFindingGoldenTest, DiagonalPassesBetweenTwoBlockedCorners) {
    const Drawn d = Draw({
        "S#",
        "#T",
    });
    EXPECT_EQ(Find(d).cells, (std::vector<GridCell>{{1, 1}, {0, 0}}));
    // A diagonal wall is no wall: with a corner test this target could not
    // be reached. S opens (0,1) and (1,0) at 40 each; (0,1), opened first,
    // slips diagonally to (1,2) [24 + 10], which opens the target at 34.
    const Drawn wall = Draw({
        "S.#",
        ".#.",
        "#.T",
    });
    EXPECT_EQ(Find(wall).cells, (std::vector<GridCell>{{2, 2}, {1, 2}, {0, 1}, {0, 0}}));
}

TEST(PathFindingGoldenTest, StraightLineWhenNothingIsInTheWay) {
    const Drawn d = Draw({
        ".....",
        "S...T",
        ".....",
    });
    EXPECT_EQ(Find(d).cells, (std::vector<GridCell>{{1, 4}, {1, 3}, {1, 2}, {1, 1}, {1, 0}}));
}

// --- early answers and edge cases ------------------------------------------------------------------

TEST(PathFindingTest, StartEqualToTargetGivesOneEntry) {
    const Drawn d = Draw({
        "...",
        ".S.",
        "...",
    });
    const PathResult r = FindPath(d.grid, 1, 1, 1, 1);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(r.cells, (std::vector<GridCell>{{1, 1}}));
    EXPECT_EQ(r.expanded, 1);
}

TEST(PathFindingTest, NoPathAnswers) {
    struct Case {
        const char* what;
        std::vector<std::string> art;
        PathStatus status;
        int expanded;  // cells the search closed before giving up
    };
    const Case cases[] = {
        {"blocked target: at once, without a search", {"S..", "..t"}, PathStatus::TargetBlocked, 0},
        {"walled-off target: every reachable cell closed", {"S.#..", "..#.T", "###.."}, PathStatus::Unreachable, 4},
    };
    for (const Case& c : cases) {
        const PathResult r = Find(Draw(c.art));
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_TRUE(r.cells.empty()) << c.what;
        EXPECT_EQ(r.expanded, c.expanded) << c.what;
    }
    // A blocked cell is no target even when the walker stands on it.
    const Drawn own = Draw({"...", ".s."});
    EXPECT_EQ(FindPath(own.grid, own.start.row, own.start.col, own.start.row, own.start.col).status,
              PathStatus::TargetBlocked);
}

TEST(PathFindingTest, CellsOutsideTheGrid) {
    WalkGrid grid(3, 4);
    grid.Fill(WalkGrid::Walkable);
    struct Case {
        const char* what;
        GridCell start, target;
        PathStatus status;
    };
    const Case cases[] = {
        {"target left of the grid", {1, 1}, {1, -1}, PathStatus::TargetOutsideGrid},
        {"target below the grid", {1, 1}, {3, 1}, PathStatus::TargetOutsideGrid},
        {"start above the grid", {-1, 1}, {2, 2}, PathStatus::StartOutsideGrid},
        {"start right of the grid", {1, 4}, {2, 2}, PathStatus::StartOutsideGrid},
        {"start far outside", {1000000, -1000000}, {2, 2}, PathStatus::StartOutsideGrid},
    };
    for (const Case& c : cases) {
        for (bool ignore : {false, true}) {
            WalkGrid g = ignore ? WalkGrid(3, 4) : grid;
            const PathResult r = FindPath(g, c.start.row, c.start.col, c.target.row, c.target.col, ignore);
            EXPECT_EQ(r.status, c.status) << c.what << (ignore ? " (terrain ignored)" : "");
            EXPECT_EQ(r.expanded, 0) << c.what;
        }
    }
    EXPECT_EQ(FindPath(WalkGrid(), 0, 0, 0, 0).status, PathStatus::NoGrid);
}

TEST(PathFindingTest, BlockedStartCellStillLeaves) {
    const Drawn open = Draw({
        "#s#",
        "#.#",
        "T..",
    });
    EXPECT_EQ(Find(open).cells, (std::vector<GridCell>{{2, 0}, {1, 1}, {0, 1}}));
}

TEST(PathFindingTest, IgnoringTheTerrainLooksForCellsWithoutAValue) {
    // The grids of no-terrain mode are sized and left empty: every cell is
    // open, the target is not tested, and a cell that does hold a value is
    // the one thing the search will not enter.
    WalkGrid empty(3, 3);
    EXPECT_EQ(FindPath(empty, 0, 0, 2, 2, true).cells, (std::vector<GridCell>{{2, 2}, {1, 1}, {0, 0}}));
    WalkGrid marked(3, 3);
    marked.SetWalkable(1, 1);
    const PathResult r = FindPath(marked, 0, 0, 2, 2, true);
    ASSERT_TRUE(r.found());
    EXPECT_EQ(std::count(r.cells.begin(), r.cells.end(), GridCell{1, 1}), 0);
    // A target with a value is never opened, but start = target still closes it.
    EXPECT_EQ(FindPath(marked, 0, 0, 1, 1, true).status, PathStatus::Unreachable);
    EXPECT_EQ(FindPath(marked, 1, 1, 1, 1, true).cells, (std::vector<GridCell>{{1, 1}}));
}

TEST(PathFindingTest, StatusTexts) {
    for (PathStatus s : {PathStatus::Found, PathStatus::NoGrid, PathStatus::TargetOutsideGrid, PathStatus::TargetBlocked,
                         PathStatus::StartOutsideGrid, PathStatus::Unreachable})
        EXPECT_NE(PathStatusText(s), "unknown");
}

// --- the heap against the plain search ---------------------------------------------------------------

WalkGrid RandomGrid(std::mt19937& rng, int rows, int cols, unsigned blockedPercent) {
    WalkGrid grid(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (rng() % 100 >= blockedPercent) grid.SetWalkable(r, c);
    return grid;
}

// Rooms of open floor split by walls with doors: many equal sums, and long
// detours where the estimate misleads.
WalkGrid RandomRooms(std::mt19937& rng, int rows, int cols) {
    WalkGrid grid(rows, cols);
    grid.Fill(WalkGrid::Walkable);
    const int walls = 1 + static_cast<int>(rng() % 4);
    for (int w = 0; w < walls; ++w) {
        if (rng() % 2) {
            const int c = static_cast<int>(rng() % static_cast<unsigned>(cols));
            for (int r = 0; r < rows; ++r) grid.SetBlocked(r, c);
            grid.SetWalkable(static_cast<int>(rng() % static_cast<unsigned>(rows)), c);
        } else {
            const int r = static_cast<int>(rng() % static_cast<unsigned>(rows));
            for (int c = 0; c < cols; ++c) grid.SetBlocked(r, c);
            grid.SetWalkable(r, static_cast<int>(rng() % static_cast<unsigned>(cols)));
        }
    }
    return grid;
}

TEST(PathFindingEquivalenceTest, HeapMakesTheSameChoicesAsTheLinearScan) {
    std::mt19937 rng(5150);
    PathFinder reused;  // one finder across grids of every size: no stale nodes
    int found = 0;
    for (int i = 0; i < 500; ++i) {
        const int rows = 1 + static_cast<int>(rng() % 36), cols = 1 + static_cast<int>(rng() % 50);
        const unsigned kind = rng() % 4;
        WalkGrid grid = kind == 0   ? RandomGrid(rng, rows, cols, 0)
                        : kind == 1 ? RandomRooms(rng, rows, cols)
                                    : RandomGrid(rng, rows, cols, rng() % 35);
        const bool ignore = rng() % 10 == 0;
        // Now and then a coordinate just outside the grid.
        auto pick = [&](int n) {
            if (rng() % 30 == 0) return rng() % 2 ? -1 : n;
            return static_cast<int>(rng() % static_cast<unsigned>(n));
        };
        int sr = pick(rows), sc = pick(cols), er = pick(rows), ec = pick(cols);
        if (rng() % 3 != 0) grid.SetWalkable(er, ec);
        if (rng() % 20 == 0) {
            sr = er;
            sc = ec;
        }
        const std::string label = "case " + std::to_string(i) + " (" + std::to_string(rows) + " x " +
                                  std::to_string(cols) + ") " + std::to_string(sr) + "," + std::to_string(sc) +
                                  " -> " + std::to_string(er) + "," + std::to_string(ec);
        const auto expected = path_reference::FindPathLinear(grid, sr, sc, er, ec, ignore);
        const PathResult fresh = FindPath(grid, sr, sc, er, ec, ignore);
        const PathResult again = reused.FindPath(grid, sr, sc, er, ec, ignore);
        ASSERT_EQ(fresh.found(), expected.has_value()) << label;
        ASSERT_EQ(again.cells, fresh.cells) << label;
        if (expected) {
            ++found;
            ASSERT_EQ(fresh.cells, *expected) << label;
            ExpectPathFitsGrid(grid, fresh.cells, {sr, sc}, {er, ec}, ignore, label);
        }
    }
    EXPECT_GT(found, 300);  // the comparison is mostly about real paths
}

TEST(PathFindingEquivalenceTest, SumsBeyondTheBestStartAreTakenInTheOrderOfOpening) {
    // A long winding corridor runs the cost past 999999 before it opens into
    // a room with the target: there the plain scan finds no sum it can take
    // and expands the cell opened first, the heap must do the same.
    const int cols = 500, corridorRows = 500, roomRows = 24;
    WalkGrid grid(corridorRows + roomRows, cols);
    for (int r = 0; r < corridorRows; r += 2) {
        for (int c = 0; c < cols; ++c) grid.SetWalkable(r, c);
        // The way down to the next corridor alternates between the two ends.
        if (r + 1 < corridorRows) grid.SetWalkable(r + 1, (r / 2) % 2 == 0 ? cols - 1 : 0);
    }
    for (int r = corridorRows; r < corridorRows + roomRows; ++r)
        for (int c = 0; c < cols; ++c) grid.SetWalkable(r, c);
    for (int c = 0; c < cols; ++c) grid.SetBlocked(corridorRows - 1, c);
    grid.SetWalkable(corridorRows - 1, 0);  // the corridor's last turn leads into the room
    const GridCell start{0, 0}, target{corridorRows + roomRows - 1, cols / 2};
    const auto expected = path_reference::FindPathLinear(grid, start.row, start.col, target.row, target.col);
    ASSERT_TRUE(expected.has_value());
    ASSERT_GT(PathCost(*expected), 999999);
    const PathResult r = FindPath(grid, start.row, start.col, target.row, target.col);
    EXPECT_EQ(r.cells, *expected);
}

// --- scene points ---------------------------------------------------------------------------------------

TEST(WalkPathTest, SlowWalksStepThroughMidpoints) {
    const std::vector<GridCell> path{{3, 4}, {3, 5}, {4, 6}};
    EXPECT_EQ(WalkCells(path, false), (std::vector<CellPosition>{{3, 4}, {3, 5}, {4, 6}}));
    EXPECT_EQ(WalkCells(path, true),
              (std::vector<CellPosition>{{3, 4}, {3, 4.5}, {3, 5}, {3.5, 5.5}, {4, 6}}));
    EXPECT_EQ(WalkCells(std::vector<GridCell>{{2, 2}}, true).size(), 1u);
    EXPECT_TRUE(WalkCells(std::vector<GridCell>{}, true).empty());
}

TEST(WalkPathTest, PointsAreCellCentresOverTheWalkArea) {
    const CellGeometry geometry{100, 300, 7, 5};
    const std::vector<GridCell> path{{1, 1}, {0, 0}};
    EXPECT_EQ(WalkPathPoints(path, geometry, false),
              (std::vector<platform::Point>{{110.5, 307.5}, {103.5, 302.5}}));
    EXPECT_EQ(WalkPathPoints(path, geometry, true),
              (std::vector<platform::Point>{{110.5, 307.5}, {107, 305}, {103.5, 302.5}}));
    const CellGeometry fine{0, 0, 4, 3};
    EXPECT_EQ(WalkPathPoints(std::vector<GridCell>{{0, 1}}, fine, true), (std::vector<platform::Point>{{6, 1.5}}));
}

}  // namespace
