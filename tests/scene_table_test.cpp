// The game's 21 scenes: the table loading step 1 runs, each scene bound to
// its placeholder clip from the real art library.
#include "scene/scene_table.h"

#include <filesystem>
#include <set>

#include "scene_fixture.h"

namespace {

using scene_test::SceneTest;

// The constructor only loads the art. Tests that build scenes must call placeScenes() themselves,
// while the symbol test reads the library alone.
class SceneTableTest : public SceneTest {
protected:
    SceneTableTest()
    {
        platform::LoadReport report = library.loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library");
        // Only load errors whose text contains "cuarto_" fail the test; errors about other art are
        // passed over here.
        for (const std::string& error : report.errors)
            if (error.find("cuarto_") != std::string::npos) ADD_FAILURE() << error;
    }
    // The root holds an instance of every scene symbol under its own name.
    void placeScenes(std::string_view skip = {})
    {
        // The skip argument is compared with the clip name, such as mcCuartoVenom, not with the
        // scene id CUARTO_VENOM.
        for (const SceneTableEntry& entry : SceneTable) {
            const std::string name = Engine::SceneMovieName(entry.id);
            if (name != skip) place(root.get(), name, name);
        }
    }
};

TEST_F(SceneTableTest, EverySceneOfTheTableHasAOneFramePlaceholderWithAWalkArea)
{
    std::set<std::string_view> ids;
    for (const SceneTableEntry& entry : SceneTable) {
        SCOPED_TRACE(entry.id);
        ids.insert(entry.id);
        const platform::Symbol* symbol = library.find(Engine::SceneMovieName(entry.id));
        // The pointer is dereferenced below, so a missing symbol ends the test here and later
        // entries go unchecked.
        ASSERT_NE(symbol, nullptr);
        EXPECT_EQ(symbol->frameCount, 1);
        EXPECT_FALSE(symbol->shapes.empty());  // a background
        // Stays false when no child is named mcWalkRange, and also when that child names no symbol
        // to draw.
        bool walkArea = false;
        for (const platform::ChildPlacement& child : symbol->children)
            if (child.instanceName == "mcWalkRange") walkArea = !child.symbol.empty();
        EXPECT_TRUE(walkArea);
    }
    // The set drops duplicates, so a repeated id would leave fewer than 21.
    EXPECT_EQ(ids.size(), 21u);
}

TEST_F(SceneTableTest, InitScenesCreatesTheScenesInTableOrder)
{
    // The clips must be on the root before InitScenes runs, because a scene without its clip is
    // not created.
    placeScenes();
    InitScenes(engine, *root);
    ASSERT_EQ(engine.Scenes.count(), 21);
    // Scenes count from 1 and the table from 0: scene 1 pairs with SceneTable[0], scene 21 with
    // SceneTable[20].
    for (int k = 1; k <= 21; ++k) {
        const SceneTableEntry& entry = SceneTable[size_t(k - 1)];
        Escena* scene = engine.Scenes[k];
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(scene->Name, entry.id);
        EXPECT_EQ(scene->Index, k);
        EXPECT_EQ(scene->AmbientalSound, entry.ambientSound);
        EXPECT_EQ(scene->Movie, root->child(Engine::SceneMovieName(entry.id)));
        EXPECT_FALSE(scene->Movie->visible);
        // The walk area is made transparent, yet its bounds must still have been recorded in the
        // scene.
        EXPECT_EQ(scene->Movie->child("mcWalkRange")->alpha, 0);
        EXPECT_FALSE(scene->BoundsTerreno.isEmpty);
    }
    EXPECT_EQ(engine.FindScene("CUARTO_DORMITORIO")->Index, 1);
    EXPECT_EQ(engine.FindScene("CUARTO_LEYENDA")->AmbientalSound, "");
    EXPECT_EQ(engine.FindScene("CUARTO_MAPA")->AmbientalSound, "fondo_celda");
    // Creating 21 scenes registers a single item, which belongs to the first scene.
    ASSERT_EQ(engine.Items.count(), 1);
    EXPECT_EQ(engine.Items[1]->Scene, engine.FindScene("CUARTO_DORMITORIO"));
    EXPECT_FALSE(engine.GameOver);
}

TEST_F(SceneTableTest, ASceneWhoseClipIsMissingIsLeftOut)
{
    placeScenes("mcCuartoVenom");
    InitScenes(engine, *root);
    // One missing clip costs one scene, 21 - 1 = 20, and the rest are still created.
    EXPECT_EQ(engine.Scenes.count(), 20);
    EXPECT_EQ(engine.FindScene("CUARTO_VENOM"), nullptr);
    EXPECT_TRUE(logged("ERROR!!!: no se encontro el movie :mcCuartoVenom para  LA ESCENA :CUARTO_VENOM"));
    EXPECT_EQ(engine.FindScene("CUARTO_GANADOR")->Index, 5);
}

}  // namespace
