// A sandbox room built the way every room is: its own art, and a builder that
// declares the room skeleton (start holder, delayed-flow holder, inventory and
// mouse pseudo-items, the walk area with its walk-to-click flow), then the
// protagonist and a few items, one call per declared thing. It is loaded
// through the real loader and checked for its registry and its index text.
#include <filesystem>
#include <initializer_list>

#include "platform/room_registry.h"
#include "scene_fixture.h"

namespace {

using scene_test::SceneTest;

// A spoken line's six translations after its Spanish text.
void say(Task* task, std::initializer_list<const char*> translations)
{
    for (const char* text : translations) task->AddMessage(text);
}

// The room's builder, as a room file writes it.
void BuildCuartoSandbox(Engine& engine)
{
    engine.curScene = engine.FindScene("CUARTO_SANDBOX");

    // The room skeleton.
    objItem* startup = engine.AddItem(nullptr, "STARTUP", "S");
    Flow* start = startup->AddFriend("STARTUP");
    start->AddTask("DUMMY", "DUMMY", "", "", "START");
    Task* intoIntro = start->AddTask("DELAY_INTRO", "DELAY", "", "0", "DUMMY");
    intoIntro->ItemName = "DELAY_CUARTO_SANDBOX";
    intoIntro->FriendToLunch = "DELAY_CUARTO_SANDBOX_INTRO";

    objItem* delay = engine.AddItem(nullptr, "DELAY_CUARTO_SANDBOX", "D");
    Flow* intro = delay->AddFriend("DELAY_CUARTO_SANDBOX_INTRO");
    intro->AddTask("DUMMY", "DUMMY", "", "", "START");
    intro->AddTask("A_CUARTO_SANDBOX", "SCENE", "CHANGE", "CUARTO_SANDBOX", "DUMMY")->Position = "LEFT";

    engine.AddItem(nullptr, "InventoryCuartoSandbox", "I");
    engine.AddItem(nullptr, "MouseCuartoSandbox", "M");

    objItem* terreno = engine.AddItem("mcWalkRange", "TerrenoCuartoSandbox", "T");
    terreno->AddFriend("MouseCuartoSandbox")->AddTask("CAMINAR", "WALK", "MOUSE", "", "START");

    // The protagonist: a click on him starts nothing.
    objItem* pexo = engine.AddItem("mcPexo", "PEXO_CUARTO_SANDBOX", "W");
    pexo->AddFriend("MOUSE");

    // A map to look at, named in the seven languages.
    objItem* mapa = engine.AddItem("mcMapa", "MAPA", "W", "Un mapa");
    mapa->AddMessage("A map");
    mapa->AddMessage("Um mapa");
    mapa->AddMessage("Une carte");
    mapa->AddMessage("Eine Karte");
    mapa->AddMessage("Una mappa");
    mapa->AddMessage("Карта");
    Flow* look = mapa->AddFriend("MOUSE");
    look->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "LEFT";
    say(look->AddTask("COMENTA_MAPA", "SAY", "60", "Es un mapa del laberinto.", "CAMINAR"),
        {"It is a map of the maze.", "É um mapa do labirinto.", "C'est une carte du labyrinthe.",
         "Es ist eine Karte des Labyrinths.", "È una mappa del labirinto.", "Это карта лабиринта."});
    Flow* key = mapa->AddFriend("LLAVE");
    say(key->AddTask("COMENTA_LLAVE", "SAY", "60", "La llave no abre un mapa.", "START"),
        {"A key does not open a map.", "A chave não abre um mapa.", "La clé n'ouvre pas une carte.",
         "Ein Schlüssel öffnet keine Karte.", "La chiave non apre una mappa.", "Ключ не открывает карту."});

    // A key to carry: no caption until it is picked up.
    objItem* llave = engine.AddItem("mcLlave", "LLAVE", "W", "");
    llave->AddMessage("");
    say(llave->AddFriend("INVENTORY")->AddTask("COMENTA", "SAY", "60", "Una llave pequeña.", "START"),
        {"A small key.", "Uma chave pequena.", "Une petite clé.", "Ein kleiner Schlüssel.", "Una piccola chiave.",
         "Маленький ключ."});

    // An invisible hotspot that is only animated.
    engine.AddItem("mcAuxCajon", "AUX_CAJON", "W")->RemoveMouseEvents();

    // The exit arrow comes last.
    objItem* flecha = engine.AddItem("mcFlechaDerecha", "FLECHA_DERECHA_CUARTO_SANDBOX", "W", "");
    flecha->AddMessage("");
    Flow* exit = flecha->AddFriend("MOUSE");
    exit->AddTask("CAMINAR", "WALK", "TARGET", "", "START")->Position = "RIGHT";
    exit->AddTask("A_CUARTO_SANDBOX", "SCENE", "CHANGE", "CUARTO_SANDBOX", "CAMINAR");
}

class SandboxRoomTest : public SceneTest {
protected:
    SandboxRoomTest()
    {
        platform::LoadReport report =
            library.loadFile(std::filesystem::path(PEXO_TESTS_DIR) / "data" / "sandbox_room" / "cuarto_sandbox.json");
        for (const std::string& error : report.errors) ADD_FAILURE() << error;
        place(root.get(), "mcCuartoSandbox", "mcCuartoSandbox");
        rooms.add(platform::roomBuilderName("CUARTO_SANDBOX"),
                  [](platform::BuildContext& context) { BuildCuartoSandbox(context.engine); });
        engine.SceneTable = [this](Engine& e) { e.AddScene("CUARTO_SANDBOX", root->child("mcCuartoSandbox"), "fondo_celda"); };
        engine.StartSceneName = "CUARTO_SANDBOX";
    }
    // Loading steps 1 to 13: scenes, room scripts, item index, scene batches, flow links.
    void load()
    {
        engine.LoadingStep = 1;
        for (int frame = 0; frame < 40 && engine.LoadingStep <= 13; ++frame)
            ASSERT_EQ(engine.ProcessLoadingStep(), 0) << "at loading step " << engine.LoadingStep << ": "
                                                      << engine.StopReason;
        ASSERT_EQ(engine.LoadingStep, 14);
        ASSERT_FALSE(engine.GameOver);
    }
    objItem* item(std::string_view id) { return engine.FindItem(id); }
};

TEST_F(SandboxRoomTest, TheRoomDeclaresItsSkeletonThenItsItemsInOrder)
{
    load();
    Escena* scene = engine.FindScene("CUARTO_SANDBOX");
    ASSERT_NE(scene, nullptr);
    struct Expect {
        const char* id;
        const char* kind;
        const char* clip;  // "" for none
    };
    const Expect expected[] = {
        {"ANY", "A", ""},
        {"STARTUP", "S", ""},
        {"DELAY_CUARTO_SANDBOX", "D", ""},
        {"INVENTORYCUARTOSANDBOX", "I", ""},
        {"MOUSECUARTOSANDBOX", "M", ""},
        {"TERRENOCUARTOSANDBOX", "T", "mcWalkRange"},
        {"PEXO_CUARTO_SANDBOX", "W", "mcPexo"},
        {"MAPA", "W", "mcMapa"},
        {"LLAVE", "W", "mcLlave"},
        {"AUX_CAJON", "W", "mcAuxCajon"},
        {"FLECHA_DERECHA_CUARTO_SANDBOX", "W", "mcFlechaDerecha"},
    };
    ASSERT_EQ(engine.Items.count(), int(std::size(expected)));
    ASSERT_EQ(scene->nItems(), int(std::size(expected)));
    for (int k = 1; k <= engine.Items.count(); ++k) {
        const Expect& e = expected[size_t(k - 1)];
        objItem* it = engine.Items[k];
        SCOPED_TRACE(e.id);
        EXPECT_EQ(it->ID, e.id);
        EXPECT_EQ(it->Tipo, e.kind);
        EXPECT_EQ(it->Index, k);
        EXPECT_EQ(it->Scene, scene);
        EXPECT_EQ(scene->Items[k], it);
        EXPECT_EQ(it->mc ? it->mc->name() : "", e.clip);
    }
    EXPECT_EQ(engine.ItemIndex,
              "|ANY|   1@|DELAY_CUARTO_SANDBOX|   3@|INVENTORYCUARTOSANDBOX|   4@|MOUSECUARTOSANDBOX|   5@|"
              "TERRENOCUARTOSANDBOX|   6@|PEXO_CUARTO_SANDBOX|   7@|MAPA|   8@|LLAVE|   9@|AUX_CAJON|  10@|"
              "FLECHA_DERECHA_CUARTO_SANDBOX|  11@|");
    EXPECT_EQ(scene->MouseItem, item("MOUSECUARTOSANDBOX"));
    EXPECT_EQ(scene->InventoryItem, item("INVENTORYCUARTOSANDBOX"));
    EXPECT_TRUE(scene->HasStartFriend);
    EXPECT_EQ(scene->StartFriend, engine.Items[2]->Friends[0].get());
    EXPECT_EQ(engine.Friends.count(), 8);
    EXPECT_EQ(engine.Tasks.count(), 11);
}

TEST_F(SandboxRoomTest, TheLoaderLinksTheRoomsFlows)
{
    load();
    objItem* mouse = item("MOUSECUARTOSANDBOX");
    objItem* mapa = item("MAPA");
    objItem* llave = item("LLAVE");
    EXPECT_EQ(item("TERRENOCUARTOSANDBOX")->MouseFriend->StartTask->TaskType, "WALK");
    EXPECT_EQ(mapa->MouseFriend, mapa->FindFriend("MOUSECUARTOSANDBOX"));
    EXPECT_EQ(llave->InventoryFriend, llave->FindFriend("INVENTORYCUARTOSANDBOX"));
    ASSERT_EQ(llave->nFriendOf(), 1);  // the key can be used on the map
    EXPECT_EQ(llave->FriendOf[0].TargetItem, mapa);
    EXPECT_EQ(mapa->FindFriend("LLAVE")->DragItem, llave);
    EXPECT_EQ(mouse->nFriendOf(), 4);  // terrain, protagonist, map, arrow
    EXPECT_EQ(item("PEXO_CUARTO_SANDBOX")->MouseFriend->nTasks(), 0);
    EXPECT_EQ(engine.FindItem("STARTUP"), nullptr);
}

TEST_F(SandboxRoomTest, TheItemsFollowTheClipContract)
{
    load();
    Escena* scene = engine.FindScene("CUARTO_SANDBOX");
    EXPECT_FALSE(scene->Movie->visible);
    EXPECT_FALSE(scene->BoundsTerreno.isEmpty);
    objItem* mapa = item("MAPA");
    engine.curLanguageIndex = 5;
    EXPECT_EQ(mapa->DisplayName(), "Eine Karte");
    EXPECT_EQ(item("LLAVE")->DisplayName(), "");  // no caption in the scene in any language
    EXPECT_TRUE(item("PEXO_CUARTO_SANDBOX")->IsCharacter);
    EXPECT_TRUE(item("FLECHA_DERECHA_CUARTO_SANDBOX")->AlwaysWalkable);
    EXPECT_FALSE(item("LLAVE")->AlwaysWalkable);
    EXPECT_EQ(item("AUX_CAJON")->graph()->alpha, 0);
    EXPECT_FALSE(mapa->mc->child("mcBase")->visible);
    EXPECT_EQ(mapa->mc->links.OwnerItem, mapa);
    EXPECT_EQ(scene->nGraphItems(), 5);  // every item with a clip and a graph but the walk area
    EXPECT_EQ(scene->CellWidth, 7);      // set by the scene batch
    // The guide has no item: its pointer input stays off.
    EXPECT_FALSE(scene->Movie->child("mcGuiaEntrada")->mouseEnabled);
}

}  // namespace
