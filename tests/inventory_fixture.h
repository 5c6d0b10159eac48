#pragma once
// The inventory's list-and-boxes tests' fixture: a scene with props that can
// be carried, the bar background and the 26 boxes on the root, registered as
// the loader registers them.
#include <memory>
#include <string>
#include <vector>

#include "scene_fixture.h"
#include "support/inventory_bar_art.h"

namespace inventory_list_test {

inline constexpr std::string_view InventoryArt = R"({"symbols": [
  {"name": "IBar", "shapes": [{"rect": [0, 0, 800, 96], "fill": "#1A1A1A"}]},
  {"template": "prop", "name": "IProp", "w": 60, "h": 40, "frames": 3, "labels": {"Roto": 3},
   "aux": ["mcFondo", "mcDrag"], "costumes": ["mcGraph.mcCinta"]},
  {"template": "prop", "name": "IFixed", "w": 60, "h": 40, "inventory": false},
  {"name": "INoGraph", "frames": 2, "labels": {"Escenary": 1, "Inventory": 2},
   "shapes": [{"rect": [0, 0, 30, 30], "fill": "#FF0000"}]}
]})";

class InventoryListTest : public scene_test::SceneTest {
protected:
    void SetUp() override
    {
        loadSymbols(test_support::InventoryBoxArt);
        loadSymbols(InventoryArt);
        scene = addScene("CUARTO_PRUEBA");
        engine.curScene = scene;
        engine.DummyTask = &dummy;
        bar = place(root.get(), "IBar", "mcFondoInventario", 0, 384);
        test_support::placeInventoryBoxes(
            [this](std::string_view symbol, std::string name, double x, double y) { place(root.get(), symbol, name, x, y); });
        engine.RegisterInventoryBoxes();
    }

    // A prop of the scene that can be carried (or, with symbol, of another kind).
    objItem* prop(const std::string& id, const std::string& symbol = "IProp")
    {
        const std::string clipName = "mc" + Engine::CapitalizeWords(id);
        place(scene->Movie, symbol, clipName, 100, 100);
        return engine.AddItem(clipName, id, "W");
    }
    std::vector<objItem*> props(int count)
    {
        std::vector<objItem*> made;
        for (int k = 0; k < count; ++k) made.push_back(prop("COSA_" + std::to_string(k)));
        return made;
    }
    // The character whose clip the scene shows as its active one.
    Clip* activate(const std::string& clipName)
    {
        Clip* clip = scene->Movie->child(clipName);
        if (!clip) clip = bare(scene->Movie, clipName);
        scene->Personaje = clip;
        return clip;
    }

    Inventario& inv() { return engine.Inventory; }
    // Empties the list (every entry used up and purged) and the boxes.
    void clearList()
    {
        for (objItem* item : inv().Items) item->Used = true;
        for (objItem* item : std::vector<objItem*>(inv().Items)) inv().PurgeUsedItem(*item);
        inv().RefreshBoxes(0, 0);
    }
    // The ids of the items the boxes show, box by box, up to the first empty one.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> ids;
        for (int box = 0; box < engine.Inventory.nBoxes; ++box)
            if (objItem* item = engine.Inventory.BoxItem(box)) ids.push_back(item->ID);
        return ids;
    }
    std::vector<std::string> listed() const
    {
        std::vector<std::string> ids;
        for (const objItem* item : engine.Inventory.Items) ids.push_back(item->ID);
        return ids;
    }
    Clip* counterOf(const objItem& item) const
    {
        Clip* box = engine.Inventory.BoxClip(engine.Inventory.FindBoxOfItem(item));
        return box ? box->child("txtCounter") : nullptr;
    }

    Task dummy{"NULL_TASK", "NULL_TASK", "", "", nullptr, ""};
    Escena* scene = nullptr;
    Clip* bar = nullptr;
};

}  // namespace inventory_list_test
