// Depth sorting at play size: one sort of a 40-item room, the character
// stepping between two places so that each pass moves clips (the work of a
// walking frame); and the main-rule sort of a MultiCharacter room whose main
// rule lists the 40 items, with three characters.
#include <benchmark/benchmark.h>

#include "../tests/support/engine_world.h"

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

namespace {

constexpr std::string_view Art = R"({"symbols": [
  {"name": "BenchDepthBox", "shapes": [{"rect": [0, 0, 60, 60]}]},
  {"name": "BenchDepthStrip", "shapes": [{"rect": [0, 0, 60, 12]}]},
  {"name": "BenchDepthFront", "children": [{"name": "mcFront1", "symbol": "BenchDepthStrip", "y": 48}]},
  {"name": "BenchDepthTable", "children": [{"name": "mcGraph", "symbol": "BenchDepthBox"},
                                           {"name": "mcFront", "symbol": "BenchDepthFront"}]},
  {"name": "BenchDepthBody", "shapes": [{"rect": [-10, -100, 20, 100]}]},
  {"name": "BenchDepthFeet", "shapes": [{"rect": [-10, -10, 20, 10]}]},
  {"name": "BenchDepthFigure", "children": [{"name": "mcGraph", "symbol": "BenchDepthBody"},
                                            {"name": "mcBlock", "symbol": "BenchDepthFeet", "visible": false}]}
]})";

struct DepthWorld : EngineWorld {
    Escena* scene = nullptr;
    objItem* figures[3] = {};

    explicit DepthWorld(bool multiCharacter)
    {
        library.loadText(Art, "bench.json");
        platform::Clip* clip = root->addChild(platform::Clip::create("mcCuartoBench", &stage.runtime()));
        scene = engine.AddScene("CUARTO_BENCH", clip, "");
        auto add = [&](std::string_view symbol, const std::string& id, double x, double y) {
            platform::Clip::Ptr made = library.instantiate(symbol, "mc" + id, stage.runtime());
            made->x = x;
            made->y = y;
            clip->addChild(made);
            return engine.AddItem("mc" + id, id, "W");
        };
        // 40 tables of 60 x 60 on a 10 x 4 grid, 70 apart: neighbours do not overlap.
        for (int k = 0; k < 40; ++k)
            add("BenchDepthTable", "MESA" + std::to_string(k), 20 + (k % 10) * 70, 100 + (k / 10) * 70);
        for (int k = 0; k < 3; ++k) figures[k] = add("BenchDepthFigure", "PJ" + std::to_string(k), 60 + k * 200, 200);
        scene->Personaje = figures[0]->mc;
        scene->MultiCharacter = multiCharacter;
        scene->nVisibleChars = 3;
        scene->BuildGraphItems();
        scene->BuildSortCharacters();
        scene->UpdateRectMovieRefs();
        if (multiCharacter) {
            DepthSortRule* rule = scene->AddSortRule("RULE_MESA39");
            for (int k = 39; k >= 0; --k) rule->AddItem("MESA" + std::to_string(k));
        }
    }
};

void BM_DepthSortFortyItems(benchmark::State& state)
{
    DepthWorld world(false);
    platform::Clip* pj = world.figures[0]->mc;
    bool flip = false;
    for (auto _ : state) {
        // On a table's top (behind it), then on its front strip (in front of it).
        pj->x = 50;
        pj->y = flip ? 140 : 158;
        flip = !flip;
        world.engine.CheckVisibility();
        benchmark::DoNotOptimize(world.scene->Movie->childIndex(pj));
    }
}
BENCHMARK(BM_DepthSortFortyItems);

void BM_MainRuleSortFortyItems(benchmark::State& state)
{
    DepthWorld world(true);
    bool flip = false;
    for (auto _ : state) {
        for (int k = 0; k < 3; ++k) world.figures[k]->mc->y = flip ? 160 + 60 * k : 330 - 60 * k;
        flip = !flip;
        world.engine.CheckVisibility();
        benchmark::DoNotOptimize(world.scene->nSortedVisible());
    }
}
BENCHMARK(BM_MainRuleSortFortyItems);

}  // namespace
