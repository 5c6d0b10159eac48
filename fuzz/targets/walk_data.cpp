// The stored walk data of assets/terrain: a scene's terrain file
// (AddTerrainMap with its two run lists) and an item base file (one
// AddItemBaseCache line per item), each input read as both. What reads is
// then checked against grids of the game's sizes and laid as loading lays it;
// a list that fits must come back unchanged from its grid, and a base cache
// unchanged from its own text form.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "scene/stored_terrain.h"
#include "scene/terrain_runs.h"
#include "scene/walk_grid.h"

namespace {

struct GridSize {
    int rows, cols;
};

// A small scene, the usual room and the largest grid of the game.
constexpr GridSize GameGrids[] = {{1, 1}, {35, 100}, {60, 140}};

void layRunList(std::string_view text) {
    const RunListParse parsed = ParseRunListText(text);
    if (!parsed.ok()) return;
    std::vector<GridSize> sizes(std::begin(GameGrids), std::end(GameGrids));
    // One row just long enough for the list's last cell.
    if (parsed.runs.size() >= 2) sizes.push_back({1, std::clamp(parsed.runs[parsed.runs.size() - 2], 1, WalkGrid::MaxSide)});
    for (const GridSize size : sizes) {
        WalkGrid grid(size.rows, size.cols);
        if (LoadRunList(parsed.runs, grid)) continue;  // refused: the grid stays as it was
        FUZZ_CHECK(EncodeRunList(grid) == parsed.runs);
        FUZZ_CHECK(ParseRunListText(RunListText(parsed.runs)).runs == parsed.runs);
    }
}

void readBaseCache(std::string_view cells) {
    std::vector<int> rows, cols;
    if (UnzipBaseCache(cells, rows, cols)) return;
    FUZZ_CHECK(rows.size() == cols.size());
    for (const GridSize size : GameGrids) CheckBaseCache(rows, cols, size.rows, size.cols);
    std::vector<int> rowsAgain, colsAgain;
    const std::string zipped = ZipBaseCache(rows, cols);
    FUZZ_CHECK(!UnzipBaseCache(zipped, rowsAgain, colsAgain));
    if (!zipped.empty()) FUZZ_CHECK(rowsAgain == rows && colsAgain == cols);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    const TerrainFileParse terrain = ParseTerrainFile(text);
    if (!terrain.error) {
        FUZZ_CHECK(IsExportName(terrain.scene.sceneId));
        layRunList(terrain.scene.mapRuns);
        layRunList(terrain.scene.maskRuns);
    }
    const ItemBaseFileParse items = ParseItemBaseFile(text);
    if (!items.error)
        for (const StoredItemBaseCache& item : items.items) readBaseCache(item.cells);
    return 0;
}
