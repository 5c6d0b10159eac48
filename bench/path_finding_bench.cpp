// Walk grids at their real sizes: A* on a typical 100 x 35 scene and on a
// 140 x 60 maze (the largest grid, with walls that make the estimate
// mislead), the heap against the plain linear scan it replaces, and the
// decoding of a stored 8,400-cell run list and of a large base cache.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "../tests/path_finding_reference.h"
#include "scene/path_finding.h"
#include "scene/terrain_runs.h"

namespace {

// A room-like floor: a walk area with furniture standing on it.
WalkGrid TypicalScene() {
    WalkGrid grid(35, 100);
    grid.Fill(WalkGrid::Walkable);
    auto block = [&](int r0, int c0, int rows, int cols) {
        for (int r = r0; r < r0 + rows; ++r)
            for (int c = c0; c < c0 + cols; ++c) grid.SetBlocked(r, c);
    };
    block(5, 20, 12, 10);
    block(18, 45, 14, 8);
    block(0, 60, 20, 6);
    block(10, 75, 6, 18);
    block(25, 70, 10, 4);
    return grid;
}

// A perfect maze (every corridor one cell wide) carved by a seeded
// depth-first walk, on the largest grid.
WalkGrid Maze(int rows, int cols, unsigned seed) {
    WalkGrid grid(rows, cols);
    std::mt19937 rng(seed);
    std::vector<GridCell> stack{{1, 1}};
    grid.SetWalkable(1, 1);
    while (!stack.empty()) {
        const GridCell at = stack.back();
        GridCell options[4];
        int n = 0;
        for (auto [dr, dc] : {std::pair{-2, 0}, {2, 0}, {0, -2}, {0, 2}}) {
            const int r = at.row + dr, c = at.col + dc;
            if (r > 0 && r < rows - 1 && c > 0 && c < cols - 1 && !grid.IsWalkable(r, c)) options[n++] = {r, c};
        }
        if (n == 0) {
            stack.pop_back();
            continue;
        }
        const GridCell next = options[rng() % static_cast<unsigned>(n)];
        grid.SetWalkable((at.row + next.row) / 2, (at.col + next.col) / 2);
        grid.SetWalkable(next.row, next.col);
        stack.push_back(next);
    }
    return grid;
}

// A comb of walls with gaps at alternate ends: the path winds across the
// whole grid while the estimate keeps pointing straight at the target.
WalkGrid Serpentine(int rows, int cols) {
    WalkGrid grid(rows, cols);
    grid.Fill(WalkGrid::Walkable);
    for (int c = 3, k = 0; c < cols - 1; c += 4, ++k) {
        for (int r = 0; r < rows; ++r) grid.SetBlocked(r, c);
        grid.SetWalkable(k % 2 == 0 ? rows - 1 : 0, c);
    }
    return grid;
}

struct Search {
    WalkGrid grid;
    GridCell start, target;
};

Search TypicalSearch() { return {TypicalScene(), {30, 2}, {2, 97}}; }
Search MazeSearch() { return {Maze(60, 140, 17), {1, 1}, {57, 137}}; }
Search SerpentineSearch() { return {Serpentine(60, 140), {0, 0}, {0, 139}}; }

void RunHeap(benchmark::State& state, const Search& s) {
    PathFinder finder;
    int length = 0, expanded = 0;
    for (auto _ : state) {
        PathResult r = finder.FindPath(s.grid, s.start.row, s.start.col, s.target.row, s.target.col);
        length = static_cast<int>(r.cells.size());
        expanded = r.expanded;
        benchmark::DoNotOptimize(r);
    }
    state.counters["path"] = length;
    state.counters["expanded"] = expanded;
}

void RunLinear(benchmark::State& state, const Search& s) {
    for (auto _ : state) {
        auto path = path_reference::FindPathLinear(s.grid, s.start.row, s.start.col, s.target.row, s.target.col);
        benchmark::DoNotOptimize(path);
    }
}

void BM_FindPath_Typical_100x35(benchmark::State& state) { RunHeap(state, TypicalSearch()); }
void BM_FindPath_Maze_140x60(benchmark::State& state) { RunHeap(state, MazeSearch()); }
void BM_FindPath_Serpentine_140x60(benchmark::State& state) { RunHeap(state, SerpentineSearch()); }
void BM_FindPath_FreshFinder_Maze_140x60(benchmark::State& state) {
    const Search s = MazeSearch();
    for (auto _ : state) {
        PathResult r = FindPath(s.grid, s.start.row, s.start.col, s.target.row, s.target.col);
        benchmark::DoNotOptimize(r);
    }
}
void BM_LinearScan_Typical_100x35(benchmark::State& state) { RunLinear(state, TypicalSearch()); }
void BM_LinearScan_Maze_140x60(benchmark::State& state) { RunLinear(state, MazeSearch()); }
void BM_LinearScan_Serpentine_140x60(benchmark::State& state) { RunLinear(state, SerpentineSearch()); }

BENCHMARK(BM_FindPath_Typical_100x35)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPath_Maze_140x60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPath_Serpentine_140x60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindPath_FreshFinder_Maze_140x60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScan_Typical_100x35)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScan_Maze_140x60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinearScan_Serpentine_140x60)->Unit(benchmark::kMicrosecond);

// --- stored walk data -----------------------------------------------------------------------------

// The maze has a run for nearly every corridor: far more toggles than a
// scene's walk area, so this is an upper bound for a stored list.
void BM_DecodeRunList_8400Cells(benchmark::State& state) {
    const WalkGrid source = Maze(60, 140, 17);
    const std::vector<int> runs = EncodeRunList(source);
    for (auto _ : state) {
        WalkGrid grid(60, 140);
        auto error = LoadRunList(runs, grid);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(grid);
    }
    state.counters["numbers"] = static_cast<double>(runs.size());
}
void BM_EncodeRunList_8400Cells(benchmark::State& state) {
    const WalkGrid source = Maze(60, 140, 17);
    for (auto _ : state) {
        auto runs = EncodeRunList(source);
        benchmark::DoNotOptimize(runs);
    }
}
void BM_UnzipBaseCache_527Cells(benchmark::State& state) {
    // The size of the largest stored cache: 17 groups, 527 cells.
    std::vector<int> rows, cols;
    for (int g = 0; g < 17; ++g)
        for (int c = 0; c < 31; ++c) {
            rows.push_back(20 + g);
            cols.push_back(40 + c);
        }
    const std::string text = ZipBaseCache(rows, cols);
    for (auto _ : state) {
        std::vector<int> r, c;
        auto error = UnzipBaseCache(text, r, c);
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(r);
    }
}

BENCHMARK(BM_DecodeRunList_8400Cells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncodeRunList_8400Cells)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnzipBaseCache_527Cells)->Unit(benchmark::kMicrosecond);

}  // namespace
