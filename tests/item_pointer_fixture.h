#pragma once
// The walk scene of walk_scene_fixture.h with three props the player can
// point at (MAPA, LORO, CONTROL) and a rug drawn under the walk area
// (ALFOMBRA), the scene's Mouse pseudo-item, the two balloons on the root and
// the root's pointer listeners. The walk area, the props, the rug and the
// crate each have a click flow with a START task "S", so a test can tell which
// flow a pointer gesture started. ready() runs loading's link passes, builds
// the walk grid and runs loading step 3 (the listeners).
#include <string>

#include "walk_scene_fixture.h"

namespace pointer_test {

inline constexpr std::string_view PointerArt = R"({"symbols": [
  {"template": "prop", "name": "PProp", "w": 60, "h": 40, "aux": ["mcFondo", "mcDrag"]},
  {"template": "prop", "name": "PRug", "w": 40, "h": 20, "aux": ["mcDrag"]},
  {"name": "PBalloon", "children": [
    {"name": "txtPopUp", "text": {"rect": [0, 0, 100, 20], "text": "", "size": 14}}]}
]})";

class PointerSceneTest : public walk_test::WalkSceneTest {
protected:
    void SetUp() override
    {
        WalkSceneTest::SetUp();
        loadSymbols(PointerArt);
        engine.curScene = scene;
        scene->Movie->visible = true;  // the scene being played shows
        mouse = engine.AddItem(nullptr, "MouseCuartoPrueba", "M");
        mapa = prop("mcMapa", "MAPA", 300, 100, "Un mapa");
        mapa->AddMessage("A map");
        loro = prop("mcLoro", "LORO", 400, 100, "Un loro");
        control = prop("mcControl", "CONTROL", 500, 100, "Un control");
        // Drawn under the walk area, over its top-left corner.
        place(scene->Movie, "PRug", "mcAlfombra", 100, 200);
        scene->Movie->sendToBack(scene->Movie->child("mcAlfombra"));
        alfombra = engine.AddItem("mcAlfombra", "ALFOMBRA", "W", "Una alfombra");
        for (const char* name : {"mcPopUp", "mcPopUp2"}) engine.SetUpPopUp(place(root.get(), "PBalloon", name));
        walkFlow = clickFlow(terrain);
        for (objItem* item : {mapa, loro, control, alfombra, crate}) clickFlow(item);
        engine.AddMouseListeners();
    }

    objItem* prop(const std::string& clipName, const std::string& id, double x, double y, const std::string& name)
    {
        place(scene->Movie, "PProp", clipName, x, y);
        return engine.AddItem(clipName, id, "W", name);
    }
    static Flow* clickFlow(objItem* owner)
    {
        Flow* flow = owner->AddFriend("MOUSE");
        flow->AddTask("S", "DUMMY", "", "", "START");
        return flow;
    }
    // Loading: the link passes, the walk grid, then step 3.
    void ready()
    {
        engine.BuildItemIndex();
        for (objItem* item : engine.Items) item->PrepareFriends();
        for (objItem* item : engine.Items) item->LinkFriends();
        for (objItem* item : engine.Items) ASSERT_EQ(item->LinkFriendTasks(), 0);
        scanScene();
        engine.SetInitialFrames();
    }

    // The item's click flow has started (its task left the idle state).
    static bool clickStarted(const objItem* item)
    {
        const Task* task = item && item->MouseFriend ? item->MouseFriend->FindTask("S") : nullptr;
        return task && task->State != Task::Idle;
    }
    // Ends the flow a gesture started and makes its task idle again.
    void endClick(const objItem* item)
    {
        if (engine.curFlowFriend) engine.FinishFlow(engine.curFlowFriend);
        if (Task* task = item && item->MouseFriend ? item->MouseFriend->FindTask("S") : nullptr) task->State = Task::Idle;
    }
    static platform::Point centreOf(const Clip* clip)
    {
        const platform::Rect r = clip->getBounds(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    platform::Point over(const objItem* item) const { return centreOf(item->mc->child("mcGraph")); }
    // The player's gestures, through the stage.
    void moveTo(platform::Point p) { stage.pointerMove(p); }
    void click(platform::Point p)
    {
        stage.pointerMove(p);
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
    // A flow that runs as the main flow without performing its tasks.
    void runAsMainFlow(Flow* flow)
    {
        engine.curFlowFriend = flow;
        flow->State = 1;
        engine.BlockMouse();
    }

    Clip* balloon() const { return engine.RootChild("mcPopUp"); }
    bool balloonShows() const { return balloon()->visible; }
    std::string balloonText() const { return balloon()->child("txtPopUp")->text(); }
    std::string balloonSource() const { return balloon()->links.Source; }

    objItem* mouse = nullptr;
    objItem* mapa = nullptr;
    objItem* loro = nullptr;
    objItem* control = nullptr;
    objItem* alfombra = nullptr;
    Flow* walkFlow = nullptr;
};

}  // namespace pointer_test
