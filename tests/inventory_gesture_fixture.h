#pragma once
// The walk scene of walk_scene_fixture.h with an inventory around it: the
// scene's Mouse and Inventory pseudo-items, four items that the player can
// hold (LLAVE, MARTILLO, CUERDA, MASCARA), four that stay in the scene
// (PUERTA, COFRE, MESA, LAMPARA), the 26 boxes on the root in the bar's two
// rows, the touch probe, and the root's press handling. A test declares its
// flows, then calls ready(), which runs the loader's link passes, registers
// the boxes and puts the four items into the inventory.
#include <string>
#include <vector>

#include "walk_scene_fixture.h"
#include "support/inventory_bar_art.h"

namespace inventory_test {

inline constexpr std::string_view GestureArt = R"({"symbols": [
  {"name": "TProbe", "shapes": [{"rect": [0, 0, 6, 6], "fill": "#FF00FF"}]},
  {"name": "TMenu", "shapes": [{"rect": [0, 0, 100, 60], "fill": "#303030"}]},
  {"template": "prop", "name": "TProp", "w": 60, "h": 40, "aux": ["mcFondo", "mcDrag"]}
]})";

class InventoryGestureTest : public walk_test::WalkSceneTest {
public:
    // The table cases declare their flows through the fixture.
    using WalkSceneTest::terrain;

    void SetUp() override
    {
        WalkSceneTest::SetUp();
        loadSymbols(test_support::InventoryBoxArt);
        loadSymbols(GestureArt);
        engine.curScene = scene;
        scene->Movie->visible = true;  // the current scene shows
        mouse = engine.AddItem(nullptr, "MouseCuartoPrueba", "M");
        inventoryItem = engine.AddItem(nullptr, "InventoryCuartoPrueba", "I");
        // Held items start in the scene, out of the way.
        llave = prop("mcLlave", "LLAVE", 600, 20);
        martillo = prop("mcMartillo", "MARTILLO", 600, 80);
        cuerda = prop("mcCuerda", "CUERDA", 600, 140);
        mascara = prop("mcMascara", "MASCARA", 600, 200);
        puerta = prop("mcPuerta", "PUERTA", 300, 100);
        cofre = prop("mcCofre", "COFRE", 420, 20);
        mesa = prop("mcMesa", "MESA", 420, 120);
        lampara = prop("mcLampara", "LAMPARA", 420, 220);
        test_support::placeInventoryBoxes(
            [this](std::string_view symbol, std::string name, double x, double y) { place(root.get(), symbol, name, x, y); });
        probe = place(root.get(), "TProbe", "mcGlobalDrag");
        probe->visible = false;
        engine.TouchMode = true;
        engine.AddMouseListeners();
    }

    objItem* prop(const std::string& clipName, const std::string& id, double x, double y)
    {
        place(scene->Movie, "TProp", clipName, x, y);
        return engine.AddItem(clipName, id, "W");
    }

    // Loading's link passes, the boxes, and the held items (LLAVE newest).
    void ready()
    {
        engine.BuildItemIndex();
        for (objItem* item : engine.Items) item->PrepareFriends();
        for (objItem* item : engine.Items) item->LinkFriends();
        for (objItem* item : engine.Items) ASSERT_EQ(item->LinkFriendTasks(), 0);
        engine.RegisterInventoryBoxes();
        for (objItem* item : {mascara, cuerda, martillo, llave}) engine.Inventory.AddItem(*item);
        for (objItem* item : {puerta, cofre, mesa, lampara}) item->AddMouseEvents();
    }

    // A flow with a START task "S" and a START_INV task "SI".
    static Flow* flowOf(objItem* owner, const std::string& friendName)
    {
        Flow* flow = owner->AddFriend(friendName);
        flow->AddTask("S", "DUMMY", "", "", "START");
        flow->AddTask("SI", "DUMMY", "", "", "START_INV");
        return flow;
    }
    // The flow's task of that id has started.
    static bool started(const Flow* flow, const std::string& id)
    {
        const Task* task = flow ? flow->FindTask(id) : nullptr;
        return task && task->State != Task::Idle;
    }

    Clip* boxOf(const objItem* item) const { return item ? engine.Inventory.BoxClip(item->BoxIndex) : nullptr; }
    static platform::Point centreOf(const Clip* clip)
    {
        const platform::Rect r = clip->getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    // A press and release at a stage point.
    void tap(platform::Point p)
    {
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    void tapBox(const objItem* item)
    {
        Clip* box = boxOf(item);
        ASSERT_NE(box, nullptr) << "no box shows " << (item ? item->ID : "none");
        tap(centreOf(box->child("mcFondo")));
    }
    void tapItem(const objItem* item) { tap(centreOf(item->mc)); }
    // A flow that runs as the main flow without performing its tasks.
    void runAsMainFlow(Flow* flow)
    {
        engine.curFlowFriend = flow;
        flow->State = 1;
        engine.BlockMouse();
    }

    Inventario& inv() { return engine.Inventory; }

    objItem* mouse = nullptr;
    objItem* inventoryItem = nullptr;
    objItem* llave = nullptr;
    objItem* martillo = nullptr;
    objItem* cuerda = nullptr;
    objItem* mascara = nullptr;
    objItem* puerta = nullptr;
    objItem* cofre = nullptr;
    objItem* mesa = nullptr;
    objItem* lampara = nullptr;
    Clip* probe = nullptr;
};

}  // namespace inventory_test
