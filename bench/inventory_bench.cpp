// The inventory bar at play size: a full refresh of the 26 boxes over 30
// held items, each box getting two fresh copies of its item's symbol (the
// work of every list operation and of a change of active character).
#include <benchmark/benchmark.h>

#include "../tests/support/engine_world.h"
#include "../tests/support/inventory_bar_art.h"

#include <string>
#include <string_view>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

namespace {

constexpr std::string_view Art = R"({"symbols": [
  {"template": "prop", "name": "BenchProp", "w": 60, "h": 40, "frames": 12, "labels": {"Roto": 7},
   "costumes": ["mcGraph.mcCinta"]}
]})";

struct InventoryWorld : EngineWorld {
    Escena* scene = nullptr;

    InventoryWorld()
    {
        library.loadText(test_support::InventoryBoxArt, "boxes.json");
        library.loadText(Art, "bench.json");
        platform::Clip* clip = root->addChild(platform::Clip::create("mcCuartoBench", &stage.runtime()));
        scene = engine.AddScene("CUARTO_BENCH", clip, "");
        engine.curScene = scene;
        test_support::placeInventoryBoxes([this](std::string_view symbol, std::string name, double x, double y) {
            platform::Clip::Ptr box = library.instantiate(symbol, std::move(name), stage.runtime());
            box->x = x;
            box->y = y;
            root->addChild(box);
        });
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
