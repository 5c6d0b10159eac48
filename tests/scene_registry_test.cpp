// The scene and item registries and the room-building interface: AddScene and
// its room-data errors, AddItem's order and pseudo-items, the item index text,
// FindItem with its aliases, and the per-scene batch of loading.
#include "scene/small_records.h"
#include "scene_fixture.h"

namespace {

using scene_test::SceneTest;

class RegistryTest : public SceneTest {
protected:
    // A scene clip under the root with some frames.
    Clip* sceneClipWithFrames(const std::string& id, int frames)
    {
        platform::Symbol symbol;
        symbol.name = Engine::SceneMovieName(id) + "_Symbol";
        symbol.frameCount = frames;
        symbol.autoPlay = false;
        library.add(symbol);
        return place(root.get(), symbol.name, Engine::SceneMovieName(id));
    }
};

TEST_F(RegistryTest, SceneAndClipNamesFollowTheIdsWords)
{
    struct Case {
        const char* id;
        const char* words;
    };
    // Underscores split an id into words; each word gets a capital first letter and lower case for
    // the rest. Ids that differ only in case therefore give the same clip name, and digits stay as
    // they are.
    const Case cases[] = {{"CUARTO_INICIO", "CuartoInicio"},
                          {"CUARTO_HOMBRE_MORADO", "CuartoHombreMorado"},
                          {"CUARTO_DUMMY1", "CuartoDummy1"},
                          {"cuarto_mapa", "CuartoMapa"},
                          {"MAPA", "Mapa"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::CapitalizeWords(c.id), c.words);
        EXPECT_EQ(Engine::SceneMovieName(c.id), std::string("mc") + c.words);
    }
    EXPECT_EQ(Engine::Capitalize("cUARTO"), "Cuarto");
    EXPECT_EQ(Engine::Capitalize(""), "");
}

TEST_F(RegistryTest, AMissingSceneClipIsLoggedAndSkipped)
{
    EXPECT_EQ(engine.AddScene("CUARTO_INICIO", nullptr, "fondo_celda"), nullptr);
    // There is no clip to take a name from, so the message uses the name derived from the id.
    EXPECT_TRUE(logged("ERROR!!!: no se encontro el movie :mcCuartoInicio para  LA ESCENA :CUARTO_INICIO"));
    EXPECT_EQ(engine.Scenes.count(), 0);
    // "ANY" comes with the first scene that is really added, so a refused scene must not leave it
    // behind.
    EXPECT_EQ(engine.Items.count(), 0);  // not even "ANY"
    EXPECT_FALSE(engine.GameOver);
}

TEST_F(RegistryTest, ASceneClipWithMoreThanOneFrameStopsTheEngine)
{
    Clip* clip = sceneClipWithFrames("CUARTO_INICIO", 2);
    EXPECT_EQ(engine.AddScene("CUARTO_INICIO", clip, "fondo_celda"), nullptr);
    EXPECT_TRUE(logged("ERROR!!!: La escena: mcCuartoInicio tiene mas de un frame!!!!!"));
    // This error ends the game, whereas a missing clip or a duplicate id is logged and loading
    // goes on.
    EXPECT_TRUE(engine.GameOver);
    EXPECT_EQ(engine.Scenes.count(), 0);
}

TEST_F(RegistryTest, ADuplicateSceneIsLoggedAndTheFirstStays)
{
    Escena* first = addScene("CUARTO_INICIO", "fondo_celda");
    ASSERT_NE(first, nullptr);
    // A different clip on purpose: the refusal rests on the id alone.
    Clip* other = bare(root.get(), "mcOtraCelda");
    EXPECT_EQ(engine.AddScene("CUARTO_INICIO", other, ""), nullptr);
    EXPECT_TRUE(logged("La escena: CUARTO_INICIO ya existe"));
    EXPECT_EQ(engine.Scenes.count(), 1);
    EXPECT_EQ(engine.FindScene("CUARTO_INICIO"), first);
    // The refused call must not touch curScene, since items added next go to the current scene.
    EXPECT_EQ(engine.curScene, first);
    EXPECT_FALSE(engine.GameOver);
}

TEST_F(RegistryTest, TheFirstSceneHoldsTheGlobalItemAny)
{
    Escena* first = addScene("CUARTO_DORMITORIO");
    Escena* second = addScene("CUARTO_LEYENDA");
    // Two scenes but a single "ANY": it belongs to the first scene and is not added again. Engine
    // lists count from 1, so it has index 1.
    ASSERT_EQ(engine.Items.count(), 1);
    objItem* any = engine.Items[1];
    EXPECT_EQ(any->ID, "ANY");
    EXPECT_EQ(any->Tipo, "A");
    EXPECT_EQ(any->Index, 1);
    EXPECT_EQ(any->Scene, first);
    EXPECT_EQ(first->nItems(), 1);
    EXPECT_EQ(second->nItems(), 0);
    EXPECT_TRUE(engine.AnyItemAdded);
    EXPECT_EQ(first->Index, 1);
    EXPECT_EQ(second->Index, 2);
    // Each scene added becomes the current one. Room building relies on this, as AddItem takes no
    // scene argument.
    EXPECT_EQ(engine.curScene, second);
}

TEST_F(RegistryTest, AddSceneHidesTheClipItsWalkAreaAndItsProximityLines)
{
    Clip* clip = bare(root.get(), "mcCuartoInicio");
    Clip* walk = bare(clip, "mcWalkRange");
    Clip* line1 = bare(clip, "mcProximityLine1");
    Clip* line2 = bare(clip, "mcProximityLine2");
    Escena* scene = engine.AddScene("CUARTO_INICIO", clip, "fondo_celda");
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(clip->visible);
    // The walk area is hidden through its alpha and stays visible as far as the flag goes, while
    // the scene clip and the lines are hidden through the flag itself.
    EXPECT_EQ(walk->alpha, 0);
    EXPECT_FALSE(line1->visible);
    EXPECT_FALSE(line2->visible);
    EXPECT_EQ(scene->Movie, clip);
    EXPECT_EQ(scene->AmbientalSound, "fondo_celda");
    EXPECT_EQ(clip->links.Scene, scene);

    // Set before the second scene is added, because the walk area is hidden during AddScene; the
    // first scene's area keeps its alpha of 0.
    engine.DebugMap.ShowMap = true;  // the walk area stays visible for the debug map
    Clip* mapped = bare(root.get(), "mcCuartoMapa");
    Clip* mappedWalk = bare(mapped, "mcWalkRange");
    engine.AddScene("CUARTO_MAPA", mapped, "");
    EXPECT_EQ(mappedWalk->alpha, 1);
}

TEST_F(RegistryTest, FindSceneComparesIdsExactly)
{
    Escena* inicio = addScene("CUARTO_INICIO");
    Escena* mapa = addScene("CUARTO_MAPA");
    EXPECT_EQ(engine.FindScene("CUARTO_INICIO"), inicio);
    EXPECT_EQ(engine.FindScene("cuarto_inicio"), nullptr);
    // A fixed alias for engine.curScene: first mapa, the scene added last, then inicio once the
    // pointer is changed.
    EXPECT_EQ(engine.FindScene("CURRENT_SCENE"), mapa);
    engine.curScene = inicio;
    EXPECT_EQ(engine.FindScene("CURRENT_SCENE"), inicio);
    EXPECT_EQ(engine.FindScene("CUARTO_NADA"), nullptr);
    EXPECT_EQ(engine.FindSceneByMovie("mcCuartoMapa"), mapa);
    EXPECT_EQ(engine.FindSceneByMovie("mcCuartoNada"), nullptr);
}

TEST_F(RegistryTest, ItemsAreRegisteredInOrderAndPseudoItemsBecomeTheScenes)
{
    Escena* scene = addScene("CUARTO_MAPA");
    bare(scene->Movie, "mcWalkRange");
    bare(scene->Movie, "mcMapa");
    // Pseudo-items are passed with a null clip. They still take a place and an index in both
    // lists, like items that can be seen.
    objItem* startup = engine.AddItem(nullptr, "STARTUP", "S");
    objItem* delay = engine.AddItem(nullptr, "DELAY_CUARTO_MAPA", "D");
    objItem* inventory = engine.AddItem(nullptr, "InventoryCuartoMapa", "I");
    objItem* mouse = engine.AddItem(nullptr, "MouseCuartoMapa", "M");
    objItem* terrain = engine.AddItem("mcWalkRange", "TerrenoCuartoMapa", "T");
    objItem* mapa = engine.AddItem("mcMapa", "mapa", "W", "Un mapa");

    const std::vector<objItem*> expected = {engine.Items[1], startup, delay, inventory, mouse, terrain, mapa};
    ASSERT_EQ(engine.Items.count(), 7);
    ASSERT_EQ(scene->nItems(), 7);
    // With one scene, the engine's list and the scene's list agree position by position. Index is
    // the engine-wide number, so in later scenes it no longer equals the position in the scene's
    // list.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(engine.Items[k], expected[size_t(k - 1)]);
        EXPECT_EQ(scene->Items[k], expected[size_t(k - 1)]);
        EXPECT_EQ(expected[size_t(k - 1)]->Index, k);
    }
    // Ids are stored in upper case however the room data writes them, and later lookups compare
    // with the stored form.
    EXPECT_EQ(inventory->ID, "INVENTORYCUARTOMAPA");
    EXPECT_EQ(mouse->ID, "MOUSECUARTOMAPA");
    EXPECT_EQ(mapa->ID, "MAPA");
    EXPECT_EQ(scene->MouseItem, mouse);
    EXPECT_EQ(scene->InventoryItem, inventory);
    // The clip was given by name and resolved among the children of the current scene's clip.
    EXPECT_EQ(terrain->mc, scene->Movie->child("mcWalkRange"));
}

TEST_F(RegistryTest, RoomDataErrorsOfItemsAreLoggedWithTheirMessages)
{
    Escena* scene = addScene("CUARTO_PRUEBA");
    Clip* mesa = bare(scene->Movie, "mcMesa");

    // A world item whose clip the scene lacks exists all the same, without a clip.
    objItem* missing = engine.AddItem("mcNada", "NADA", "W");
    ASSERT_NE(missing, nullptr);
    // The item is kept so that the rest of the room can load; code that uses an item's clip has to
    // allow for null.
    EXPECT_EQ(missing->mc, nullptr);
    EXPECT_TRUE(logged("FATAL ERROR: NO EXISTE EL MOVIE:mcNada en la escena = mcCuartoPrueba"));

    // Other kinds: no message.
    stage.log().clear();
    // This scene has no mcWalkRange or mcOtro either, but only items of kind "W" report a missing
    // clip.
    EXPECT_NE(engine.AddItem("mcWalkRange", "TerrenoCuartoPrueba", "T"), nullptr);
    EXPECT_NE(engine.AddItem("mcOtro", "DELAY_CUARTO_PRUEBA", "D"), nullptr);
    EXPECT_FALSE(logged("NO EXISTE"));

    // The same clip, or the same id on an item with a clip, is refused.
    objItem* first = engine.AddItem("mcMesa", "MESA", "W");
    ASSERT_NE(first, nullptr);
    // Taken after the one valid item, so that the two refused calls can be shown to register
    // nothing.
    const int registered = engine.Items.count();
    EXPECT_EQ(engine.AddItem("mcMesa", "OTRA_MESA", "W"), nullptr);
    EXPECT_TRUE(logged("!!! WARNING !!!!  El item : (mcMesa,OTRA_MESA) ya se agregó a la escena"));
    bare(scene->Movie, "mcMesa2");
    // "mesa" is put into upper case before the comparison, so it collides with MESA; the message
    // shows the converted id.
    EXPECT_EQ(engine.AddItem("mcMesa2", "mesa", "W"), nullptr);
    EXPECT_TRUE(logged("!!! WARNING !!!!  El item : (mcMesa2,MESA) ya se agregó a la escena"));
    EXPECT_EQ(engine.Items.count(), registered);
    // The refused call with the same clip must not take over the clip's link to its owner.
    EXPECT_EQ(mesa->links.OwnerItem, first);

    // Items without a clip never match, not even by id.
    bare(scene->Movie, "mcNadaBis");
    // NADA is registered already, but without a clip, so it blocks neither this clip nor this id.
    EXPECT_NE(engine.AddItem("mcNadaBis", "NADA", "W"), nullptr);
}

TEST_F(RegistryTest, AnItemNeedsASceneUnderConstruction)
{
    // No scene has been added, so there is nothing the item could belong to; it is refused and not
    // registered anywhere.
    EXPECT_EQ(engine.AddItem(nullptr, "SUELTO", "D"), nullptr);
    EXPECT_EQ(engine.Items.count(), 0);
}

class ItemIndexTest : public RegistryTest {
protected:
    // "ANY" takes index 1 and the loop continues from there: STARTUP is 2, the mouse item 5, MAPA
    // 10 and A8 12. The tests below rely on these numbers, so new ids belong at the end. The index
    // text is not built here.
    ItemIndexTest()
    {
        scene = addScene("CUARTO_DORMITORIO");
        for (const char* id : {"STARTUP", "DELAY_CUARTO_DORMITORIO", "InventoryCuartoDormitorio",
                               "MouseCuartoDormitorio", "A2", "A3", "A4", "A5", "MAPA", "A7", "A8"})
            engine.AddItem(nullptr, id, "D");
    }
    Escena* scene = nullptr;
};

TEST_F(ItemIndexTest, TheIndexTextListsEveryItemButTheStartHolders)
{
    addScene("CUARTO_LEYENDA");
    engine.AddItem(nullptr, "STARTUP", "S");
    engine.AddItem(nullptr, "DELAY_CUARTO_LEYENDA", "D");
    engine.BuildItemIndex();
    // Each entry is the id between bars, the number right-aligned to four characters, and "@". The
    // STARTUP items are left out but keep their numbers, so 2 and 13 are missing and
    // DELAY_CUARTO_LEYENDA has 14.
    EXPECT_EQ(engine.ItemIndex,
              "|ANY|   1@|DELAY_CUARTO_DORMITORIO|   3@|INVENTORYCUARTODORMITORIO|   4@|"
              "MOUSECUARTODORMITORIO|   5@|A2|   6@|A3|   7@|A4|   8@|A5|   9@|MAPA|  10@|A7|  11@|A8|  12@|"
              "DELAY_CUARTO_LEYENDA|  14@|");
}

TEST_F(ItemIndexTest, FindItemLooksIdsUpExactlyOnceTheIndexExists)
{
    // Items are registered, but lookup by id goes through the index text, which is still empty;
    // before BuildItemIndex every ordinary id misses.
    EXPECT_EQ(engine.FindItem("MAPA"), nullptr);  // no index yet
    EXPECT_EQ(engine.FindItemIndex("MAPA"), -1);
    engine.BuildItemIndex();
    ASSERT_NE(engine.FindItem("MAPA"), nullptr);
    EXPECT_EQ(engine.FindItem("MAPA")->Index, 10);
    EXPECT_EQ(engine.FindItemIndex("MAPA"), 10);
    EXPECT_EQ(engine.FindItem("ANY"), engine.Items[1]);
    EXPECT_EQ(engine.FindItem("mapa"), nullptr);
    EXPECT_EQ(engine.FindItem("MAP"), nullptr);   // a prefix of an id is no id
    EXPECT_EQ(engine.FindItem("A"), nullptr);
    // STARTUP is registered, once per scene in practice here, but not in the text, so it cannot be
    // reached by id.
    EXPECT_EQ(engine.FindItem("STARTUP"), nullptr);
    EXPECT_EQ(engine.FindItem(""), nullptr);
}

TEST_F(ItemIndexTest, TheAliasesNeedNoIndex)
{
    // Any item would do as the character; the aliases follow the pointer in the current scene and
    // not an id.
    objItem* pexo = engine.Items[8];
    scene->CurCharacterItem = pexo;
    EXPECT_EQ(engine.FindItem("CURRENT_CHARACTER"), pexo);
    EXPECT_EQ(engine.FindItem("PLAYER"), pexo);
    // Without a current scene the alias gives null. The pointer is restored afterwards for the
    // checks that follow.
    engine.curScene = nullptr;
    EXPECT_EQ(engine.FindItem("PLAYER"), nullptr);
    engine.curScene = scene;

    Flow flow("MOUSECUARTODORMITORIO");
    // TARGET and DRAGGED_ITEM are answered from the flow that the task belongs to, so they mean
    // something only when a task is passed in.
    flow.TargetItem = engine.Items[10];
    flow.DragItem = engine.Items[5];
    Task task("CAMINAR", "WALK", "TARGET", "", &flow, "START");
    EXPECT_EQ(engine.FindItem("TARGET", {}, &task), engine.Items[10]);
    EXPECT_EQ(engine.FindItem("DRAGGED_ITEM", {}, &task), engine.Items[5]);
    EXPECT_EQ(engine.FindItem("CURRENT_CHARACTER", {}, &task), pexo);
    // Without a task they are ordinary ids, which no item has.
    engine.BuildItemIndex();
    EXPECT_EQ(engine.FindItem("TARGET"), nullptr);
    EXPECT_EQ(engine.FindItem("DRAGGED_ITEM"), nullptr);
}

TEST_F(ItemIndexTest, FindItemResolvesReferencesFirst)
{
    engine.BuildItemIndex();
    engine.SetDynamicVar("OBJETO", "MAPA");
    // Both spellings are replaced by the variable's value before the lookup, so "<OBJETO>" becomes
    // MAPA, item 10. A variable that was never set finds nothing.
    EXPECT_EQ(engine.FindItem("<OBJETO>"), engine.Items[10]);
    EXPECT_EQ(engine.FindItem("*OBJETO"), engine.Items[10]);
    EXPECT_EQ(engine.FindItem("<NADA>"), nullptr);
}

TEST_F(ItemIndexTest, ANumberReadFromTheIndexIsCheckedAgainstTheRegistry)
{
    // Written by hand with one flaw per entry: a number beyond the registry, a field that is no
    // number, a negative number, and an entry without its closing "@".
    engine.ItemIndex = "|FANTASMA|9999@|ROTO| x1@|NEGATIVO|  -3@|SIN_ARROBA|   4";
    // FindItemIndex returns the number as it stands in the text; checking it against the registry
    // is left to FindItem, which gives null for 9999.
    EXPECT_EQ(engine.FindItemIndex("FANTASMA"), 9999);
    EXPECT_EQ(engine.FindItem("FANTASMA"), nullptr);
    EXPECT_EQ(engine.FindItemIndex("ROTO"), -1);
    EXPECT_EQ(engine.FindItem("NEGATIVO"), nullptr);
    EXPECT_EQ(engine.FindItemIndex("SIN_ARROBA"), -1);
}

// Lookups answer from the index text as it is now: a text written anew, or
// built again after more items, is read again; the first entry of an id wins.
TEST_F(ItemIndexTest, LookupsFollowTheIndexTextWhenItChanges)
{
    engine.BuildItemIndex();
    EXPECT_EQ(engine.FindItemIndex("A8"), 12);
    engine.AddItem(nullptr, "A9", "D");
    // AddItem does not extend the text, so a new item stays out of reach by id until the index is
    // built again.
    EXPECT_EQ(engine.FindItemIndex("A9"), -1) << "not in the text yet";
    engine.BuildItemIndex();
    EXPECT_EQ(engine.FindItemIndex("A9"), 13);
    // The registry is unchanged, yet the answers now follow this text: A8 gives 2, from the first
    // of its two entries, and A9 is gone although the item still exists.
    engine.ItemIndex = "|A8|   2@|A8|   3@||   7@|";
    EXPECT_EQ(engine.FindItemIndex("A8"), 2);
    EXPECT_EQ(engine.FindItemIndex("A9"), -1);
    EXPECT_EQ(engine.FindItemIndex(""), 7);  // between two '|', as the text is searched
}

TEST_F(ItemIndexTest, IdsThatWouldBreakTheIndexAreLeftOut)
{
    // "|" and "@" are the separators of the index text, so an id containing one would be read back
    // as something else.
    engine.AddItem(nullptr, "MAL|ID", "D");
    engine.AddItem(nullptr, "OTRO@ID", "D");
    engine.BuildItemIndex();
    EXPECT_EQ(engine.ItemIndex.find("MAL"), std::string::npos);
    EXPECT_EQ(engine.ItemIndex.find("OTRO"), std::string::npos);
    EXPECT_TRUE(logged("MAL|ID"));
    // Had "MAL|ID" been written into the text, "ID" would stand between two bars and match as an
    // id of its own.
    EXPECT_EQ(engine.FindItem("ID"), nullptr);
    EXPECT_EQ(engine.FindItem("A8")->Index, 12);
}

TEST_F(RegistryTest, TheSceneBatchSetsCellSizesAndSortListsOfItsScenes)
{
    for (int k = 1; k <= 7; ++k) addScene("CUARTO_" + std::to_string(k));
    engine.Scenes[7]->FineGrid = true;
    Clip* block = bare(bare(engine.Scenes[6]->Movie, "mcPexo"), "mcBlock");
    ASSERT_NE(block, nullptr);
    // The seventh scene is current after the loop, so the current scene is switched to put the
    // item into scene 6.
    engine.curScene = engine.Scenes[6];
    objItem* pexo = engine.AddItem("mcPexo", "PEXO_CUARTO_6", "W");
    ASSERT_TRUE(pexo->IsCharacter);

    // At five scenes per batch, batch 2 covers 6 to 10 and ends early at 7, the last scene there
    // is.
    engine.curSceneBatch = 2;  // scenes 6 and 7 of 5 per batch
    engine.InitScenesBatch();
    // Scene 5 belongs to batch 1 and stays at zero, which shows where the batch begins. Of the two
    // scenes in the batch, FineGrid gives scene 7 the smaller cells.
    EXPECT_EQ(engine.Scenes[5]->CellWidth, 0);
    EXPECT_EQ(engine.Scenes[6]->CellWidth, 7);
    EXPECT_EQ(engine.Scenes[6]->CellHeight, 5);
    EXPECT_EQ(engine.Scenes[7]->CellWidth, 4);
    EXPECT_EQ(engine.Scenes[7]->CellHeight, 3);
    ASSERT_EQ(engine.Scenes[6]->nSortCharacters(), 1);
    EXPECT_EQ(engine.Scenes[6]->SortCharacters[1], pexo);

    // Batch 9 would begin at scene 41. The call has no expectation after it and passes by
    // returning without reaching for scenes that do not exist.
    engine.curSceneBatch = 9;  // past the last scene: nothing
    engine.InitScenesBatch();
}

}  // namespace
