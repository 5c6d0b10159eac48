// The pointer on scene items, played through the stage: which items get
// listeners at loading, on which clip they sit, the gates a click passes
// before its flow starts, and the press on the walk area.
#include <string>
#include <vector>

#include "item_pointer_fixture.h"

namespace {

using platform::PointerEventType;
using pointer_test::PointerSceneTest;

int listenerCount(const Clip* clip)
{
    int n = 0;
    for (PointerEventType type : {PointerEventType::RollOver, PointerEventType::RollOut, PointerEventType::Click})
        for (const char* key : {"objItem.onRollOver", "objItem.onRollOut", "objItem.onRelease"})
            n += clip && clip->hasListener(type, key) ? 1 : 0;
    return n;
}

TEST_F(PointerSceneTest, LoadingGivesListenersToEveryItemButTheInertOnes)
{
    loro->RemoveMouseEvents();  // the room script makes it inert while it builds the scene
    ready();

    Clip* mapaGraph = mapa->mc->child("mcGraph");
    EXPECT_EQ(listenerCount(mapaGraph), 3);
    EXPECT_TRUE(mapaGraph->buttonMode);
    EXPECT_TRUE(mapa->HasMouseEvents && mapa->MouseEventsActive && mapa->RefreshPanel);
    EXPECT_EQ(stage.hitTarget(over(mapa)), mapaGraph);  // the graph takes the pointer, not its parts

    Clip* loroGraph = loro->mc->child("mcGraph");
    EXPECT_EQ(listenerCount(loroGraph), 0);
    EXPECT_TRUE(loro->MouseEventsRemoved);
    EXPECT_FALSE(loro->HasMouseEvents || loro->RefreshPanel);
    // No listener ever existed, so nothing took its clip's input away.
    EXPECT_TRUE(loro->mc->mouseEnabled);
    ASSERT_NE(stage.hitTarget(over(loro)), nullptr);
    EXPECT_TRUE(loro->mc->contains(stage.hitTarget(over(loro))));
    click(over(loro));
    EXPECT_FALSE(clickStarted(loro));

    // A character takes the pointer on its whole clip.
    EXPECT_EQ(listenerCount(walker->mc), 3);
    EXPECT_TRUE(walker->mc->mouseEnabled);
    EXPECT_FALSE(walker->mc->mouseChildren);
}

TEST_F(PointerSceneTest, AddingTwiceAttachesOnceAndRemovingDetachesAll)
{
    ready();
    Clip* graph = mapa->mc->child("mcGraph");
    mapa->AddMouseEvents();
    mapa->AddMouseEvents(true);
    EXPECT_EQ(listenerCount(graph), 3);

    click(over(mapa));
    EXPECT_TRUE(clickStarted(mapa));
    endClick(mapa);

    mapa->RemoveMouseEvents();
    EXPECT_EQ(listenerCount(graph), 0);
    EXPECT_FALSE(graph->buttonMode);
    EXPECT_FALSE(mapa->mc->mouseEnabled);
    EXPECT_FALSE(mapa->HasMouseEvents || mapa->MouseEventsActive || mapa->RefreshPanel);
    click(over(mapa));
    EXPECT_FALSE(clickStarted(mapa));

    // ENABLE_EVENTS brings the item back.
    mapa->AddMouseEvents();
    EXPECT_EQ(listenerCount(graph), 3);
    click(over(mapa));
    EXPECT_TRUE(clickStarted(mapa));
}

TEST_F(PointerSceneTest, TouchModeListensOnTheTouchArea)
{
    // A prop with a touch area: its mcGraphTouch takes the pointer in touch mode.
    loadSymbols(R"({"symbols": [{"template": "prop", "name": "PTouchProp", "w": 30, "h": 30,
                   "aux": ["mcGraphTouch"]}]})");
    engine.TouchMode = true;
    place(scene->Movie, "PTouchProp", "mcBoton", 600, 300);
    objItem* boton = engine.AddItem("mcBoton", "BOTON", "W", "Un boton");
    clickFlow(boton);
    ready();

    Clip* touch = boton->mc->child("mcGraphTouch");
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(boton->PointerTarget(), touch);
    EXPECT_EQ(listenerCount(touch), 3);
    EXPECT_TRUE(touch->hasListener(PointerEventType::Down, "objItem.onPress"));
    EXPECT_FALSE(boton->mc->child("mcGraph")->mouseEnabled);
    click(centreOf(touch));
    EXPECT_TRUE(clickStarted(boton));
}

TEST_F(PointerSceneTest, AClickInTheFrameADelayedFlowWasScheduledStartsNothing)
{
    ready();
    engine.NewVersion = 40;
    engine.FriendToLunch = loro->MouseFriend;
    engine.LastCheckEventDelayFrame = 40;
    click(over(mapa));
    EXPECT_FALSE(clickStarted(mapa));
    EXPECT_TRUE(logged("Hizo click sobre: mcGraph en el mismo frame que se cumplia el check_event y se agendaba "
                       "el delay!!!!!!!!!!!!!!"));
    EXPECT_TRUE(logged("No iniciamos el flujo del click!!!!!!!!!!!!!!"));

    engine.NewVersion = 41;  // a frame later the click goes through
    click(over(mapa));
    EXPECT_TRUE(clickStarted(mapa));
}

TEST_F(PointerSceneTest, AReleaseAfterADropIsNotAClick)
{
    ready();
    // The press dropped a held item on the map: its release is no click.
    const platform::Point p = over(mapa);
    stage.pointerMove(p);
    stage.pointerDown(p);
    engine.Inventory.AuxRelease = true;
    engine.swDrag = true;
    stage.pointerUp(p);
    EXPECT_FALSE(clickStarted(mapa));
    EXPECT_TRUE(logged("ABORTAMOS el click del item: MAPA porque se está procesando un flujo por haber soltado un "
                       "amigo sobre el item"));
    EXPECT_FALSE(engine.Inventory.AuxRelease);
    EXPECT_FALSE(engine.swDrag);
}

TEST_F(PointerSceneTest, ClickGatesWithTheirLogs)
{
    ready();
    mapa->MouseBlocked = true;
    click(over(mapa));
    EXPECT_FALSE(clickStarted(mapa));
    EXPECT_TRUE(logged("El item :MAPA tiene el mouse bloqueado no hacemos caso al click en escena"));
    mapa->MouseBlocked = false;

    engine.MenuSceneBlocked = true;
    click(over(mapa));
    EXPECT_FALSE(clickStarted(mapa));
    EXPECT_TRUE(logged("Sale del item click porque han bloqueado los menus de escena"));

    engine.MenuSceneBlocked = false;
    const platform::Point p = over(mapa);
    stage.pointerDown(p);
    engine.Inventory.Dragging = true;  // a held item is picked up between press and release
    stage.pointerUp(p);
    EXPECT_FALSE(clickStarted(mapa));
    EXPECT_TRUE(logged("Sale item.onRelease porque esta en dragging"));
    EXPECT_EQ(engine.ReleaseXMouse, over(mapa).x);  // the release point is kept for the drop
}

struct MenuCase {
    const char* name;
    const char* enabled;
    const char* disabled;
    const char* clicked;
    bool handedOn;
};

class MenuSceneBlockedTable : public PointerSceneTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuSceneBlockedTable, OnlyEnabledItemsTakeClicks)
{
    const MenuCase& c = GetParam();
    ready();
    engine.MenuSceneBlocked = true;
    engine.EnabledMenuItems = c.enabled;
    engine.DisabledMenuItems = c.disabled;
    objItem* item = engine.FindItem(c.clicked);
    ASSERT_NE(item, nullptr);
    click(over(item));
    EXPECT_EQ(clickStarted(item), c.handedOn);
}

const MenuCase kMenuCases[] = {
    {"ListedItem", "MAPA;LORO", "", "MAPA", true},
    {"SecondListedItem", "MAPA;LORO", "", "LORO", true},
    {"UnlistedItem", "MAPA;LORO", "", "CONTROL", false},
    {"ListedButDisabled", "MAPA;LORO", "MAPA", "MAPA", false},
    {"OtherItemDisabled", "MAPA;LORO", "LORO", "MAPA", true},
    {"PrefixIsNoEntry", "MAPAS;LORO", "", "MAPA", false},
};

INSTANTIATE_TEST_SUITE_P(ItemPointer, MenuSceneBlockedTable, ::testing::ValuesIn(kMenuCases),
                         [](const ::testing::TestParamInfo<MenuCase>& tc) { return std::string(tc.param.name); });

TEST_F(PointerSceneTest, APressOnTheWalkAreaWalksUnlessAnItemIsUnderThePointer)
{
    ready();
    const platform::Point free = stagePoint(160, 230);
    ASSERT_EQ(stage.hitTarget(free), walkRange);
    stage.pointerMove(free);
    stage.pointerDown(free);
    EXPECT_TRUE(clickStarted(terrain));
    EXPECT_EQ(engine.ReleaseXMouse, free.x);
    EXPECT_EQ(engine.ReleaseYMouse, free.y);
    stage.pointerUp(free);
    endClick(terrain);

    // The rug lies under the walk area: the press reaches the walk area, but
    // the hover refresh has found the rug under the pointer.
    const platform::Point onRug = stagePoint(135, 205);
    ASSERT_EQ(stage.hitTarget(onRug), walkRange);
    stage.pointerMove(onRug);
    engine.CheckItemRolled();
    ASSERT_EQ(engine.Inventory.ItemRolled, alfombra);
    stage.pointerDown(onRug);
    EXPECT_FALSE(clickStarted(terrain));
    EXPECT_EQ(engine.ReleaseXMouse, free.x);  // the press was ignored before taking its point
    stage.pointerUp(onRug);

    // Over an item drawn above the walk area the press is the item's.
    const platform::Point onCrate = centreOf(crate->mc->child("mcGraph"));
    stage.pointerMove(onCrate);
    stage.pointerDown(onCrate);
    EXPECT_FALSE(clickStarted(terrain));
}

TEST_F(PointerSceneTest, AnItemTheHoverRefreshNamedElsewhereDoesNotSwallowAPressOnTheWalkArea)
{
    ready();
    // The hover refresh at a flow's end named the map, which lay under the
    // pointer's last place while a screen covered it: the pointer never
    // entered the map, so no roll-out clears the name when it moves on.
    const platform::Point free = stagePoint(160, 230);
    ASSERT_EQ(stage.hitTarget(free), walkRange);
    stage.pointerMove(free);
    engine.Inventory.ItemRolled = mapa;
    stage.pointerDown(free);
    EXPECT_TRUE(clickStarted(terrain));
    EXPECT_EQ(engine.Inventory.ItemRolled, nullptr);
    stage.pointerUp(free);
}

TEST_F(PointerSceneTest, APressOnTheWalkAreaIsIgnoredWhileDraggingOrOffTheGrid)
{
    ready();
    engine.Inventory.Dragging = true;
    const platform::Point free = stagePoint(160, 230);
    stage.pointerMove(free);
    stage.pointerDown(free);
    EXPECT_FALSE(clickStarted(terrain));
    stage.pointerUp(free);
    engine.Inventory.Dragging = false;

    // A blocked cell (the crate's base) takes no walk.
    const platform::Point base = stagePoint(135, 242);
    ASSERT_EQ(stage.hitTarget(base), walkRange);
    stage.pointerMove(base);
    stage.pointerDown(base);
    EXPECT_FALSE(clickStarted(terrain));
}

TEST_F(PointerSceneTest, HoverTracksTheCharacterUnderThePointer)
{
    ready();
    const platform::Point onFigure = centreOf(walker->mc->child("mcGraph"));
    ASSERT_TRUE(walker->mc->contains(stage.hitTarget(onFigure)));
    moveTo(onFigure);
    EXPECT_EQ(engine.CharacterItemRolled, walker);
    moveTo({700, 20});
    EXPECT_EQ(engine.CharacterItemRolled, nullptr);
}

TEST_F(PointerSceneTest, ACharacterWithoutGraphIsPointedAtThroughItsBlock)
{
    ready();
    // A character clip whose art has no mcGraph: its mcBlock is its graph.
    Clip* graph = walker->mc->child("mcGraph");
    const platform::Point onFigure = centreOf(graph);
    graph->setName("mcGraphRoto");
    moveTo(onFigure);
    EXPECT_EQ(engine.CharacterItemRolled, walker);
    EXPECT_FALSE(logged("FATAL ERROR"));
    EXPECT_FALSE(engine.GameOver);
}

TEST_F(PointerSceneTest, ACharacterWithoutGraphOrBlockStopsTheEngine)
{
    ready();
    // A character clip whose mcGraph and mcBlock both went missing from its art.
    Clip* graph = walker->mc->child("mcGraph");
    const platform::Point onFigure = centreOf(graph);
    graph->setName("mcGraphRoto");
    walker->mc->child("mcBlock")->setName("mcBlockRoto");
    moveTo(onFigure);
    EXPECT_TRUE(logged("¡¡¡FATAL ERROR!!!! La animacion de:" + scene->Movie->name()));
    EXPECT_TRUE(engine.GameOver);
}

}  // namespace
