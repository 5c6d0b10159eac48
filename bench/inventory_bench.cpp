// The inventory bar at play size: a full refresh of the 26 boxes over 30
// held items, each box getting two fresh copies of its item's symbol (the
// work of every list operation and of a change of active character).
#include <benchmark/benchmark.h>

#include "../tests/support/engine_world.h"

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

namespace {

constexpr std::string_view Art = R"({"symbols": [
  {"name": "BenchShowBox", "shapes": [{"rect": [0, 0, 52, 40], "fill": "#2A2A2A"}]},
  {"name": "BenchBorder", "shapes": [{"rect": [0, 0, 52, 40], "fill": "none", "stroke": "#FFD000"}]},
  {"name": "BenchDragBox", "shapes": [{"rect": [0, 0, 52, 40], "fill": "none"}],
   "children": [{"name": "mcBorder", "symbol": "BenchBorder"}]},
  {"name": "BenchHitArea", "shapes": [{"rect": [0, 0, 52, 40], "fill": "#000000", "alpha": 0}]},
  {"name": "BenchBox", "children": [
    {"name": "mcShowBox", "symbol": "BenchShowBox"}, {"name": "mcDragBox", "symbol": "BenchDragBox"},
    {"name": "mcFondo", "symbol": "BenchHitArea"}, {"name": "mcBorde", "symbol": "BenchBorder"},
    {"name": "txtCounter", "text": {"rect": [30, 24, 22, 16], "text": "", "size": 11}}]},
  {"template": "prop", "name": "BenchProp", "w": 60, "h": 40, "frames": 12, "labels": {"Roto": 7},
   "costumes": ["mcGraph.mcCinta"]}
]})";

struct InventoryWorld : EngineWorld {
    Escena* scene = nullptr;

    InventoryWorld()
    {
        library.loadText(Art, "bench.json");
        platform::Clip* clip = root->addChild(platform::Clip::create("mcCuartoBench", &stage.runtime()));
        scene = engine.AddScene("CUARTO_BENCH", clip, "");
        engine.curScene = scene;
        for (int k = 0; k < 26; ++k) {
            platform::Clip::Ptr box = library.instantiate("BenchBox", "mcBox" + std::to_string(k + 1), stage.runtime());
            box->x = 14 + 60 * (k % 13);
            box->y = k < 13 ? 388 : 434;
            root->addChild(box);
        }
        engine.RegisterInventoryBoxes();
        // 30 held items: a few stacks, a few on another look, one pinned first.
        for (int k = 0; k < 30; ++k) {
            const std::string id = "COSA" + std::to_string(k);
            clip->addChild(library.instantiate("BenchProp", "mc" + id, stage.runtime()));
            objItem* item = engine.AddItem("mc" + id, id, "W");
            item->InvMultiple = k % 5 == 0;
            if (k % 3 == 0) item->curGraphFrame = "Roto";
            item->AlwaysFirstInInventory = k == 12;
            engine.Inventory.AddItem(*item);
            if (item->InvMultiple) item->InvMultipleCount = 4;
        }
    }
};

void BM_RefreshTwentySixBoxes(benchmark::State& state)
{
    InventoryWorld world;
    for (auto _ : state) {
        world.engine.Inventory.RefreshBoxes(0, 0);
        benchmark::DoNotOptimize(world.engine.Inventory.nBoxesVisible);
    }
}
BENCHMARK(BM_RefreshTwentySixBoxes);

}  // namespace
