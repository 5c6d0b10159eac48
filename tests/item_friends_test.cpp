// An item's flows: AddFriend's friend names, the start holder's flow, the
// engine's special flows, and the three loading passes that prepare the flows
// and link them to their friend items in both directions.
#include "scene_fixture.h"

namespace {

using scene_test::SceneTest;

// Every test begins with the scene CUARTO_MAPA and its clips but with no pseudo-items, so a test
// can check what happens before they exist. The usual order is declarePseudoItems(), then AddItem
// and AddFriend, then link() once all flows are in place.
class FriendsTest : public SceneTest {
protected:
    FriendsTest()
    {
        scene = addScene("CUARTO_MAPA");
        bare(scene->Movie, "mcWalkRange");
        bare(scene->Movie, "mcMapa");
        bare(scene->Movie, "mcMartillo");
    }
    void declarePseudoItems()
    {
        // Pseudo-items have no clip, hence the null first argument. The ids of the last two carry
        // the scene's name without its underscore, and the flow names expected below are built
        // from them.
        startup = engine.AddItem(nullptr, "STARTUP", "S");
        delay = engine.AddItem(nullptr, "DELAY_CUARTO_MAPA", "D");
        inventory = engine.AddItem(nullptr, "InventoryCuartoMapa", "I");
        mouse = engine.AddItem(nullptr, "MouseCuartoMapa", "M");
    }
    // The loader's passes: index, prepare, link, wire.
    void link()
    {
        engine.BuildItemIndex();
        // Each pass covers all items before the next one begins, so an item that links finds the
        // others already indexed and prepared.
        for (objItem* item : engine.Items) item->PrepareFriends();
        for (objItem* item : engine.Items) item->LinkFriends();
        // A failed ASSERT in a helper returns from link() only; the calling test still runs on
        // with its own expectations.
        for (objItem* item : engine.Items) ASSERT_EQ(item->LinkFriendTasks(), 0);
    }

    Escena* scene = nullptr;
    // These four stay null until declarePseudoItems() has run.
    objItem* startup = nullptr;
    objItem* delay = nullptr;
    objItem* inventory = nullptr;
    objItem* mouse = nullptr;
};

TEST_F(FriendsTest, AMouseFlowNeedsTheScenesMousePseudoItem)
{
    objItem* mapa = engine.AddItem("mcMapa", "MAPA", "W");
    EXPECT_EQ(mapa->AddFriend("MOUSE"), nullptr);
    EXPECT_TRUE(logged("Se intentó agregar como amigo al item :MAPA MOUSE ... y el item Mouse aun no está definido"));
    EXPECT_EQ(mapa->AddFriend("INVENTORY"), nullptr);
    EXPECT_TRUE(logged("Se intentó agregar como amigo al item :MAPA INVENTORY ... y el item Inventory aun no está "
                       "definido"));
    // A refused flow must leave no trace, neither in the item's own list nor in the engine's
    // register.
    EXPECT_EQ(mapa->nFriends(), 0);
    EXPECT_EQ(engine.Friends.count(), 0);

    declarePseudoItems();
    Flow* click = mapa->AddFriend("MOUSE");
    ASSERT_NE(click, nullptr);
    // The generic word is replaced by the pseudo-item's id in upper case: MOUSE becomes
    // MouseCuartoMapa, stored as MOUSECUARTOMAPA.
    EXPECT_EQ(click->Name, "MOUSECUARTOMAPA");
    Flow* held = mapa->AddFriend("INVENTORY");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Name, "INVENTORYCUARTOMAPA");
}

TEST_F(FriendsTest, FlowsAreRegisteredInOrderWithTheirOwner)
{
    declarePseudoItems();
    objItem* mapa = engine.AddItem("mcMapa", "MAPA", "W");
    Flow* a = mapa->AddFriend("MOUSE", "Mirar", "Leer");
    // No item MARTILLO exists in this test. Unlike MOUSE and INVENTORY, an ordinary friend name is
    // accepted without its item, because the link to it is made only in a later pass.
    Flow* b = mapa->AddFriend("martillo");
    Flow* c = mapa->AddFriend("ANY");
    ASSERT_EQ(mapa->nFriends(), 3);
    EXPECT_EQ(mapa->Friends[0].get(), a);
    EXPECT_EQ(mapa->Friends[2].get(), c);
    EXPECT_EQ(a->Item, mapa);
    EXPECT_EQ(engine.Friends.count(), 3);
    // Two countings meet here: the item's list starts at 0, the engine's register at 1. Flow a is
    // Friends[0] on the item but has Index 1, and c is Friends[2] with Index 3.
    EXPECT_EQ(a->Index, 1);
    EXPECT_EQ(c->Index, 3);
    EXPECT_EQ(engine.Friends[2], b);
    EXPECT_EQ(b->Name, "MARTILLO");
    EXPECT_EQ(a->Messages[1], "Mirar");
    EXPECT_EQ(a->Messages2[1], "Leer");
    // AddFriend sets this itself; no loading pass has run yet.
    EXPECT_TRUE(mapa->HasAnyFriend);

    EXPECT_EQ(mapa->FindFriend("MARTILLO"), b);
    EXPECT_EQ(mapa->FindFriend("martillo"), nullptr);  // names are upper case, the lookup exact
    EXPECT_EQ(mapa->FindFriend("MOUSE"), nullptr);     // the flow is named after the pseudo-item
    EXPECT_EQ(mapa->FindFriend("MOUSECUARTOMAPA"), a);
}

TEST_F(FriendsTest, TheStartHoldersFlowIsTheScenesStartFlow)
{
    declarePseudoItems();
    EXPECT_FALSE(scene->HasStartFriend);
    Flow* start = startup->AddFriend("STARTUP");
    EXPECT_TRUE(scene->HasStartFriend);
    EXPECT_EQ(scene->StartFriend, start);
    delay->AddFriend("DELAY_CUARTO_MAPA_INTRO");
    // A flow on another holder must not displace the start flow already recorded.
    EXPECT_EQ(scene->StartFriend, start);
}

TEST_F(FriendsTest, SpecialFlowNamesBecomeTheEnginesFlows)
{
    declarePseudoItems();
    Flow* skip = delay->AddFriend("SKIP_INTRO");
    Flow* none = delay->AddFriend("NOFRIEND_HANDLE");
    EXPECT_EQ(engine.SkipIntroFlow, skip);
    EXPECT_EQ(engine.NoFriendHandle, none);

    // The loading pass also honours the flows' own switches.
    Flow* marked = delay->AddFriend("DELAY_SKIP");
    marked->IsSkipIntro = true;
    Flow* handler = delay->AddFriend("DELAY_NADA");
    handler->NoFriendHandle = true;
    // The switches were set after AddFriend had returned, so only this pass can act on them. The
    // flows it finds replace the two that were chosen by name above.
    delay->PrepareFriends();
    EXPECT_EQ(engine.SkipIntroFlow, marked);
    EXPECT_EQ(engine.NoFriendHandle, handler);
}

TEST_F(FriendsTest, PreparingCopiesTheFramesAtTheEndOfTasks)
{
    declarePseudoItems();
    Flow* flow = delay->AddFriend("DELAY_CUARTO_MAPA_INTRO");
    Task* a = flow->AddTask("DUMMY", "DUMMY", "", "", "START");
    Task* b = flow->AddTask("ESPERA", "DUMMY", "", "", "DUMMY");
    Task* c = flow->AddTask("NADA", "DUMMY", "", "", "");
    // The two fields mirror each other, whichever one is set. Task a has only FinishDelay 60 and
    // gains WaitFramesAtEnd 60; b has only WaitFramesAtEnd 5 and gains FinishDelay 5; c has
    // neither and stays at 0.
    a->FinishDelay = 60;
    b->WaitFramesAtEnd = 5;
    delay->PrepareFriends();
    EXPECT_EQ(a->WaitFramesAtEnd, 60);
    EXPECT_EQ(b->FinishDelay, 5);
    EXPECT_EQ(b->WaitFramesAtEnd, 5);
    EXPECT_EQ(c->FinishDelay, 0);
    EXPECT_EQ(c->WaitFramesAtEnd, 0);
}

TEST_F(FriendsTest, TasksAreRegisteredWithTheirFlowAndStart)
{
    declarePseudoItems();
    Flow* flow = delay->AddFriend("DELAY_CUARTO_MAPA_INTRO");
    Task* start = flow->AddTask("DUMMY", "DUMMY", "", "", "START");
    Task* next = flow->AddTask("A_CUARTO_INICIO", "SCENE", "CHANGE", "CUARTO_INICIO", "DUMMY");
    // With no launch argument the task falls back to MANUAL, whereas START marks the start task
    // and another task's name becomes a parent id.
    Task* manual = flow->AddTask("SUELTA", "DUMMY");
    EXPECT_EQ(flow->StartTask, start);
    EXPECT_TRUE(start->IsStartTask);
    EXPECT_EQ(next->ParentIDs, std::vector<std::string>{"DUMMY"});
    EXPECT_EQ(manual->LaunchMode, "MANUAL");
    EXPECT_EQ(start->OwnerFlow, flow);
    EXPECT_EQ(engine.Tasks[next->Index], next);
    EXPECT_EQ(flow->FindTask("A_CUARTO_INICIO"), next);
    EXPECT_EQ(flow->FindTask("a_cuarto_inicio"), nullptr);
}

TEST_F(FriendsTest, LinkingConnectsEveryFlowToItsFriendInBothDirections)
{
    declarePseudoItems();
    objItem* terrain = engine.AddItem("mcWalkRange", "TerrenoCuartoMapa", "T");
    Flow* walk = terrain->AddFriend("MouseCuartoMapa");
    walk->AddTask("CAMINAR", "WALK", "MOUSE", "", "START");
    objItem* martillo = engine.AddItem("mcMartillo", "MARTILLO", "W");
    objItem* mapa = engine.AddItem("mcMapa", "MAPA", "W");
    Flow* click = mapa->AddFriend("MOUSE");
    Flow* held = mapa->AddFriend("INVENTORY");
    Flow* hammer = mapa->AddFriend("MARTILLO");
    Flow* any = mapa->AddFriend("ANY");
    Flow* start = startup->AddFriend("STARTUP");
    Flow* named = delay->AddFriend("DELAY_CUARTO_MAPA_INTRO");
    link();

    // The walk area's flow keyed on the mouse pseudo-item's id is its click flow.
    EXPECT_EQ(terrain->MouseFriend, walk);
    EXPECT_EQ(mapa->MouseFriend, click);
    EXPECT_EQ(mapa->InventoryFriend, held);
    EXPECT_EQ(martillo->MouseFriend, nullptr);

    struct Expect {
        objItem* friendItem;
        Flow* flow;
    };
    // The item expected for ANY is taken by its position in engine.Items, not by an id.
    for (Expect e : {Expect{inventory, held}, Expect{martillo, hammer}, Expect{engine.Items[1], any}}) {
        SCOPED_TRACE(e.friendItem->ID);
        ASSERT_EQ(e.friendItem->nFriendOf(), 1);
        // Both ends must tell the same story. For the hammer flow, DragItem is MARTILLO and
        // TargetItem is MAPA, on the flow itself and on the entry in MARTILLO's FriendOf.
        const FlowLink& back = e.friendItem->FriendOf[0];
        EXPECT_EQ(back.TargetItem, mapa);
        EXPECT_EQ(back.DragItem, e.friendItem);
        EXPECT_EQ(back.Friend, e.flow);
        EXPECT_EQ(e.flow->DragItem, e.friendItem);
        EXPECT_EQ(e.flow->TargetItem, mapa);
    }
    // The mouse pseudo-item is the friend of both click flows.
    ASSERT_EQ(mouse->nFriendOf(), 2);
    // Back links follow item order, since link() walks engine.Items and the terrain was added
    // before the map.
    EXPECT_EQ(mouse->FriendOf[0].TargetItem, terrain);
    EXPECT_EQ(mouse->FriendOf[1].TargetItem, mapa);
    EXPECT_EQ(mouse->FriendOf[1].Friend, click);

    // Names that are no item id stay unlinked.
    EXPECT_EQ(start->TargetItem, nullptr);
    // Ids match whole: DELAY_CUARTO_MAPA is an item, but the longer name with _INTRO is not.
    EXPECT_EQ(named->DragItem, nullptr);
}

TEST_F(FriendsTest, ALaterFlowOfTheSameKindReplacesTheClickFlow)
{
    declarePseudoItems();
    objItem* mapa = engine.AddItem("mcMapa", "MAPA", "W");
    mapa->AddFriend("MOUSE");
    Flow* second = mapa->AddFriend("MOUSE");
    link();
    // MouseFriend holds a single flow, so the last one linked wins. Both flows still leave a back
    // link on the mouse pseudo-item, which makes the count 2.
    EXPECT_EQ(mapa->MouseFriend, second);
    EXPECT_EQ(mouse->nFriendOf(), 2);
}

}  // namespace
