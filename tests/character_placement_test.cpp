// The game's character table placed at loading: every character in its start
// scene with its other copies hidden, the start character active in each
// scene that holds a copy of it, and the switches of the active character.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "scene/movie_character_record.h"
#include "scene_fixture.h"

namespace {

// Scenes in the order of the game's scene table; the caption scene holds no character.
const char* const kScenes[] = {"CUARTO_DORMITORIO", "CUARTO_INICIO", "CUARTO_HOMBRE_MORADO", "CUARTO_VENOM",
                               "CUARTO_BRANNIK", "CUARTO_GALLINA", "CUARTO_PUPPET", "CUARTO_JEFF",
                               "CUARTO_PAYASO", "CUARTO_CONEJO", "CUARTO_CALZON", "CUARTO_LEYENDA"};

struct Expected {
    const char* clip;
    const char* startScene;
    const char* lateralFacing;
    int costumes;
};

const Expected kCharacters[] = {
    {"mcPexo", "CUARTO_DORMITORIO", "LEFT", 5},       {"mcMorado", "CUARTO_HOMBRE_MORADO", "LEFT", 0},
    {"mcGallina", "CUARTO_GALLINA", "LEFT", 6},       {"mcPuppet", "CUARTO_PUPPET", "LEFT", 0},
    {"mcJeff", "CUARTO_JEFF", "RIGHT", 2},            {"mcPexoPato", "CUARTO_JEFF", "RIGHT", 0},
    {"mcPayaso", "CUARTO_PAYASO", "LEFT", 3},         {"mcBrannik", "CUARTO_BRANNIK", "LEFT", 0},
    {"mcDusterio", "CUARTO_VENOM", "LEFT", 0},        {"mcPexoRobot", "CUARTO_CALZON", "LEFT", 0},
    {"mcPexoDisfraz", "CUARTO_CONEJO", "LEFT", 0},
};

struct PlacementTest : scene_test::SceneTest {
    PlacementTest()
    {
        platform::LoadReport report = library.loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library");
        for (const auto& e : report.errors) ADD_FAILURE() << e;
    }
    // Builds the scenes from the art, an item for every character clip in
    // them, and a second copy of the protagonist in CUARTO_INICIO.
    void buildScenes()
    {
        for (const char* id : kScenes) {
            const std::string name = Engine::SceneMovieName(id);
            Clip* clip = place(root.get(), name, name);
            Escena* scene = engine.AddScene(id, clip, "");
            if (std::string(id) == "CUARTO_INICIO" && !clip->child("mcPexo"))
                place(clip, "movPexo_178", "mcPexo", 500, 420);
            for (int k = 0; k < clip->numChildren(); ++k) {
                Clip* child = clip->childAt(k);
                if (child->child("mcBlock")) engine.AddItem(child, child->name() + "_" + scene->Name, "W");
            }
        }
        engine.BuildItemIndex();
    }
    void load()
    {
        engine.InitCharacters();
        engine.PlaceStartCharacters();
        engine.LinkCharactersToItems();
        engine.SceneBatchSize = 100;
        engine.curSceneBatch = 1;
        engine.InitScenesBatch();
    }
    objItem* item(std::string_view id) { return engine.FindItem(id); }
};

}  // namespace

TEST_F(PlacementTest, TheElevenCharactersStartInTheirScenesAndOtherCopiesHide)
{
    buildScenes();
    load();
    ASSERT_EQ(engine.nMovieCharacters(), 11);
    for (const Expected& e : kCharacters) {
        SCOPED_TRACE(e.clip);
        MovieCharacterRecord* record = engine.FindMovieCharacter(e.clip);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->StartScene, e.startScene);
        EXPECT_EQ(record->StartCharacter, std::string(e.clip) == "mcPexo");
        EXPECT_EQ(record->LateralFacing, e.lateralFacing);
        EXPECT_EQ(record->nDisfraces(), e.costumes);
        ASSERT_NE(record->CurrentScene, nullptr);
        EXPECT_EQ(record->CurrentScene->Name, e.startScene);
        ASSERT_NE(record->CurMovie, nullptr);
        EXPECT_TRUE(record->CurMovie->visible);
        EXPECT_EQ(record->CurItem, record->CurMovie->links.Padre);
        EXPECT_TRUE(record->CurItem->StartScene);
        EXPECT_TRUE(record->MirrorLateral);
        EXPECT_EQ(record->SameLateralFront, std::string(e.clip) != "mcPexo");  // one shared walk loop
        EXPECT_FALSE(record->CurMovie->child("mcBlock")->visible);
        EXPECT_FALSE(record->CurMovie->child("mcGraph")->visible);  // no touch mode: the hit area hides
    }
    EXPECT_EQ(engine.nDisfrazCharacters(), 4);

    // The protagonist starts the game in the bedroom; his copy elsewhere hides.
    EXPECT_EQ(engine.StartSceneName, "CUARTO_DORMITORIO");
    EXPECT_EQ(engine.StartCharacterMovieName, "mcPexo");
    objItem* pexo = item("MCPEXO_CUARTO_DORMITORIO");
    objItem* otherPexo = item("MCPEXO_CUARTO_INICIO");
    ASSERT_NE(pexo, nullptr);
    ASSERT_NE(otherPexo, nullptr);
    EXPECT_TRUE(pexo->StartCharacter);
    EXPECT_FALSE(pexo->CanBlockBase);
    EXPECT_TRUE(otherPexo->CanBlockBase);
    EXPECT_FALSE(otherPexo->mc->visible);
    EXPECT_EQ(pexo->mc->currentLabel(), "Stand_Front");
    EXPECT_EQ(pexo->mc->links.LastPosition, "FRONT");
    EXPECT_EQ(pexo->mc->child("mcCabeza")->currentLabel(), "Normal");

    // Every scene holding a copy of the start character makes it active; no other.
    EXPECT_EQ(engine.FindScene("CUARTO_DORMITORIO")->CurCharacter, "MCPEXO_CUARTO_DORMITORIO");
    EXPECT_EQ(engine.FindScene("CUARTO_INICIO")->CurCharacter, "MCPEXO_CUARTO_INICIO");
    EXPECT_TRUE(pexo->ActiveCharacter);
    EXPECT_EQ(engine.FindScene("CUARTO_LEYENDA")->CurCharacter, "");

    // A start stance that names a label of the art.
    EXPECT_EQ(item("MCBRANNIK_CUARTO_BRANNIK")->mc->currentLabel(), "Triste");
}

TEST_F(PlacementTest, ACharacterWhoseStartSceneLacksItsClipStaysWhereItWas)
{
    buildScenes();
    engine.InitCharacters();
    MovieCharacterRecord* jeff = engine.FindMovieCharacter("mcJeff");
    Escena* jeffRoom = engine.FindScene("CUARTO_JEFF");
    Escena* bedroom = engine.FindScene("CUARTO_DORMITORIO");
    engine.MoveCharacterToScene("mcJeff", *jeffRoom);
    const int before = jeffRoom->nVisibleChars;
    const int bedroomBefore = bedroom->nVisibleChars;
    engine.MoveCharacterToScene("mcJeff", *bedroom);
    EXPECT_EQ(jeff->CurrentScene, jeffRoom);
    EXPECT_EQ(jeffRoom->nVisibleChars, before);  // the failed move changes no count
    EXPECT_EQ(bedroom->nVisibleChars, bedroomBefore);
    EXPECT_TRUE(logged("WARNING!!:  EL CARACTER : mcJeff arranca en la escena : CUARTO_DORMITORIO pero no existe el "
                       "movie en dicha escena"));

    engine.MoveCharacterToScene("mcNadie", *bedroom);  // no record: nothing
    engine.MoveCharacterToScene("", *bedroom);
}

TEST_F(PlacementTest, SwitchingTheActiveCharacterMovesInputAndLocks)
{
    buildScenes();
    load();
    Escena* jeffRoom = engine.FindScene("CUARTO_JEFF");
    engine.curScene = jeffRoom;
    MovieCharacterRecord* duck = engine.FindMovieCharacter("mcPexoPato");
    duck->WalkBlocked = true;
    duck->EnabledInventoryItems = "LLAVE";
    duck->DisabledInventoryItems = "MARTILLO";

    jeffRoom->ChangeCharacter("MCPEXOPATO_CUARTO_JEFF");
    EXPECT_EQ(jeffRoom->Personaje, item("MCPEXOPATO_CUARTO_JEFF")->mc);
    EXPECT_FALSE(engine.WalkBlocked);  // the character's locks apply only in character mode

    engine.MouseStateCharacterMode = true;
    jeffRoom->ChangeCharacter("MCJEFF_CUARTO_JEFF");
    EXPECT_FALSE(item("MCPEXOPATO_CUARTO_JEFF")->ActiveCharacter);
    EXPECT_TRUE(item("MCPEXOPATO_CUARTO_JEFF")->mc->visible);  // still in this scene
    jeffRoom->ChangeCharacter("MCPEXOPATO_CUARTO_JEFF");
    EXPECT_TRUE(engine.WalkBlocked);
    EXPECT_EQ(engine.DraggableItems, "LLAVE");
    EXPECT_EQ(engine.NotDraggableItems, "MARTILLO");

    jeffRoom->ChangeCharacter("NO_EXISTE");
    EXPECT_TRUE(logged("CHANGECHARACTER .... NO EXISTE EL ITEM : NO_EXISTE"));
    EXPECT_EQ(jeffRoom->CurCharacter, "MCPEXOPATO_CUARTO_JEFF");

    jeffRoom->DeactivateCharacter();
    EXPECT_EQ(jeffRoom->CurCharacterItem, nullptr);
    EXPECT_TRUE(item("MCPEXOPATO_CUARTO_JEFF")->mc->visible);  // its present scene is this one
    jeffRoom->DeactivateCharacter();  // none active: nothing happens
}

TEST_F(PlacementTest, ActivatingTheCurrentCharacterAgainMovesItsRecordHere)
{
    buildScenes();
    load();
    Escena* bedroom = engine.FindScene("CUARTO_DORMITORIO");
    Escena* start = engine.FindScene("CUARTO_INICIO");
    MovieCharacterRecord* pexo = engine.FindMovieCharacter("mcPexo");
    const int bedroomCount = bedroom->nVisibleChars;
    const int startCount = start->nVisibleChars;
    start->ChangeCharacter("MCPEXO_CUARTO_INICIO", false);
    EXPECT_EQ(pexo->CurrentScene, start);
    EXPECT_EQ(pexo->CurItem, item("MCPEXO_CUARTO_INICIO"));
    EXPECT_EQ(bedroom->nVisibleChars, bedroomCount - 1);
    EXPECT_EQ(start->nVisibleChars, startCount + 1);
}
