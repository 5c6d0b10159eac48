// Walking at play size: one frame's walking tick with two characters walking
// across a 40-item scene of 100 x 35 cells (a new path each time one
// arrives), and a full scan of a large base (a 60 x 30-cell box) into the grid.
#include <benchmark/benchmark.h>

#include "../tests/support/engine_world.h"

#include <string>

#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/link_opener.h"
#include "platform/random_source.h"
#include "platform/memory_storage.h"
#include "platform/room_registry.h"
#include "platform/simulated_ad_network.h"
#include "platform/stage.h"
#include "platform/timer.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"

namespace {

// Builds a small walkable scene from inline art and times two jobs on it: the walking tick and the
// scan of one large base. Each benchmark makes its own World, whose constructor places the clips,
// registers them as items, ties the two walkers to their records and finishes the terrain scan.
// The timed loops therefore start on a complete grid.
constexpr std::string_view Art = R"({"symbols": [
  {"name": "BenchWalkArea", "shapes": [{"rect": [0, 0, 699, 174], "fill": "#40A040"}]},
  {"template": "prop", "name": "BenchProp", "w": 30, "h": 30, "base": [0, 20, 30, 12]},
  {"template": "prop", "name": "BenchBigBase", "w": 420, "h": 150, "base": [0, 0, 420, 150]},
  {"template": "character", "name": "BenchFigure"}
]})";

struct World : EngineWorld {
    Escena* scene = nullptr;
    MovieCharacterRecord* walkers[2] = {};

    World()
    {
        library.loadText(Art, "bench.json");
        platform::Clip* clip = root->addChild(platform::Clip::create("mcCuartoBench", &stage.runtime()));
        auto place = [&](std::string_view symbol, std::string name, double x, double y) {
            platform::Clip::Ptr made = library.instantiate(symbol, std::move(name), stage.runtime());
            made->x = x;
            made->y = y;
            return clip->addChild(made);
        };
        platform::Clip* range = place("BenchWalkArea", "mcWalkRange", 50, 280);
        std::vector<platform::Clip*> props;
        // Twelve columns and three rows, 55 apart: prop 13 stands at (125, 315).
        for (int k = 0; k < 36; ++k) props.push_back(place("BenchProp", "mcProp" + std::to_string(k), 70 + (k % 12) * 55, 260 + (k / 12) * 55));
        platform::Clip* figures[2] = {place("BenchFigure", "mcFigura1", 60, 300), place("BenchFigure", "mcFigura2", 740, 440)};
        scene = engine.AddScene("CUARTO_BENCH", clip, "");
        // With cells of 7 x 5, the 699 x 174 walk area takes 100 columns and 35 rows, the last of
        // each partly filled.
        scene->CellWidth = 7;
        scene->CellHeight = 5;
        engine.AddItem(range, "TERRENO", "T");
        for (size_t k = 0; k < props.size(); ++k) engine.AddItem(props[k], "PROP" + std::to_string(k), "W");
        for (int k = 0; k < 2; ++k) {
            objItem* item = engine.AddItem(figures[k], "FIGURA" + std::to_string(k + 1), "W");
            item->CanBlockBase = false;
            walkers[k] = engine.LinkMovieCharacter(*item);
            walkers[k]->CurItem = item;
            walkers[k]->CurMovie = figures[k];
            walkers[k]->CurrentScene = scene;
        }
        // The scan works in steps and returns false until it is done. It runs after all the items
        // are added and before any timing.
        while (!engine.ScanTerrainStep(*scene)) {
        }
    }
};

void TwoWalkersFrame(benchmark::State& state)
{
    World world;
    const platform::Point ends[2] = {{60, 300}, {740, 440}};
    int turn[2] = {0, 0};
    double walks = 0, steps = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k)
            if (!world.walkers[k]->swWalking) {
                // Each walker flips its own turn, and the xor with k sends the two opposite ways.
                // On the first flip walker 0 heads for ends[1] and walker 1 for ends[0], each the
                // other's starting point; on the next both go back.
                turn[k] ^= 1;
                walks += world.engine.ProcessTerrainClick(ends[turn[k] ^ k], world.walkers[k]);
            }
        // Counted before the tick, so a walker that arrives during this frame is still included.
        // Both counters are totals over the whole run, not averages per frame.
        steps += world.engine.nWalkingMovieCharacters();
        world.engine.ProcessWalkingCharacters();
    }
    state.counters["paths"] = walks;
    state.counters["steps"] = steps;
}
BENCHMARK(TwoWalkersFrame)->Unit(benchmark::kMicrosecond);

void FullBaseScan(benchmark::State& state)
{
    World world;
    platform::Clip::Ptr big = world.library.instantiate("BenchBigBase", "mcGrande", world.stage.runtime());
    big->x = 100;
    big->y = 290;
    world.scene->Movie->addChild(big);
    world.engine.curScene = world.scene;
    objItem* item = world.engine.AddItem(big.get(), "GRANDE", "W");
    for (auto _ : state) {
        // Without clearing both lists, a later iteration would start with the cells of the one
        // before instead of from nothing.
        item->BaseCacheRows.clear();
        item->BaseCacheCols.clear();
        world.engine.PrepareBaseScan(*world.scene, *item);
        // ScanBase returns 0 while there is more to scan, so one iteration covers the whole base,
        // however many calls that takes.
        while (world.engine.ScanBase(*world.scene, *item, true) == 0) {
        }
    }
    // The lists were cleared at the start of the last iteration, so this is the cell count of a
    // single scan. The full 420 x 150 box would be 60 x 30 = 1,800 cells.
    state.counters["cells"] = double(item->BaseCacheRows.size());
}
BENCHMARK(FullBaseScan)->Unit(benchmark::kMicrosecond);

}  // namespace
