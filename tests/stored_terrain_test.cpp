// The stored walk data: its file texts, the local export writer, laying a
// stored grid (checked against the scene's grid, scanned instead when it does
// not fit), the terrain stage with stored and refused lists, and the shipped
// data being what the export makes of the art today.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/terrain_export.h"
#include "engine_fixture.h"
#include "scene/stored_terrain.h"
#include "scene/terrain_runs.h"
#include "support/own_data_links.h"
#include "walk_scene_fixture.h"

namespace {

TEST(StoredTerrainFiles, TextsRoundTripAndBadTextsAreRefused)
{
    const std::string terrain = TerrainFileText("CUARTO_X", "5,8,-1", "1,-1");
    EXPECT_EQ(terrain, "AddTerrainMap('CUARTO_X',[5,8,-1],[1,-1]);");
    TerrainFileParse parsed = ParseTerrainFile(terrain + "\r\n");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    EXPECT_EQ(parsed.scene.sceneId, "CUARTO_X");
    EXPECT_EQ(parsed.scene.mapRuns, "5,8,-1");
    EXPECT_EQ(parsed.scene.maskRuns, "1,-1");

    EXPECT_EQ(ItemBaseFileText({}), ";\r\n");
    const std::string bases = ItemBaseFileText({{"CAJA", "7;3;4|8;3;4"}, {"MESA", "1;1;1"}});
    EXPECT_EQ(bases, "AddItemBaseCache('CAJA','7;3;4|8;3;4');\r\nAddItemBaseCache('MESA','1;1;1');\r\n");
    ItemBaseFileParse items = ParseItemBaseFile(bases);
    ASSERT_FALSE(items.error);
    ASSERT_EQ(items.items.size(), 2u);
    EXPECT_EQ(items.items[1].cells, "1;1;1");
    EXPECT_TRUE(ParseItemBaseFile(";\r\n").items.empty());

    for (std::string_view bad : {"AddTerrainMap('x',[1,-1],[1,-1]);", "AddTerrainMap('X',[1,-1]);",
                                 "AddTerrainMap('X',[1;-1],[1,-1]);", "AddTerrainMap('X',[1,-1],[1,-1])", ""})
        EXPECT_TRUE(ParseTerrainFile(bad).error) << bad;
    for (std::string_view bad : {"AddItemBaseCache('A B','1;1;1');", "AddItemBaseCache('A','1,1');",
                                 "AddItemBaseCache('A','1;1;1')", "Add('A','1;1;1');"})
        EXPECT_TRUE(ParseItemBaseFile(bad).error) << bad;
}

TEST(StoredTerrainFiles, TheWriterTakesOnlyExportNamesAndReplacesWholeFiles)
{
    for (std::string_view name : {"CUARTO_INICIO", "A1_B2"}) EXPECT_TRUE(IsExportName(name)) << name;
    for (std::string_view name : {"", "cuarto", "A-B", "../A", "A/B", "A B", "Ä"}) EXPECT_FALSE(IsExportName(name)) << name;

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pexo_terrain_export_test";
    std::filesystem::remove_all(dir);
    for (std::string_view name : {"../X_terrain.txt", "x_terrain.txt", "X.txt", "X_terrain.txt.bak", "_terrain.txt"})
        EXPECT_TRUE(WriteExportFile(dir, name, "text")) << name;
    EXPECT_FALSE(WriteExportFile(dir, "X_terrain.txt", "first"));
    EXPECT_FALSE(WriteExportFile(dir, "X_terrain.txt", "second"));
    std::ifstream in(dir / "X_terrain.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "second");
    EXPECT_FALSE(std::filesystem::exists(dir / "X_terrain.txt.tmp"));
    std::filesystem::remove_all(dir);
}

class StoredGridTest : public walk_test::WalkSceneTest {};

TEST_F(StoredGridTest, AStoredGridIsLaidInOneCallAndEqualsTheScannedOne)
{
    scanScene();
    const WalkGrid scanned = scene->TerrainMap, mask = scene->TerrainMask;
    const std::string cache = crate->ZipBaseCache();
    // What the export writes, read back as loading does.
    engine.StoredTerrains.scenes.push_back(
        {"CUARTO_PRUEBA", RunListText(EncodeRunList(scanned)), RunListText(EncodeRunList(mask))});
    engine.StoredTerrains.caches.push_back({"CAJA", cache});
    engine.StoredTerrains.caches.push_back({"NO_EXISTE", "1;1;1"});  // ignored
    engine.BuildItemIndex();

    scene->Mapped = false;
    scene->TerrainMap = WalkGrid();
    scene->TerrainMask = WalkGrid();
    crate->BaseBlocked = crate->BaseCached = false;
    crate->BaseCacheRows.clear();
    crate->BaseCacheCols.clear();
    engine.InitTerrainMaps();
    engine.InitItemBaseCaches();
    EXPECT_EQ(crate->BaseCacheRows.size(), 8u);
    ASSERT_TRUE(engine.LayStoredTerrain(*scene));
    EXPECT_EQ(scene->TerrainMap, scanned);
    EXPECT_EQ(scene->TerrainMask, mask);
    EXPECT_TRUE(crate->BaseBlocked);
    EXPECT_TRUE(crate->BaseCached);
    EXPECT_FALSE(walker->BaseBlocked);
    EXPECT_TRUE(scene->MapBuilt);

    // Freeing and blocking again work from the stored cache.
    engine.SetBaseBlocked(*scene, *crate, false, true);
    EXPECT_EQ(scene->TerrainMap.CountWalkable(), 100);
    engine.SetBaseBlocked(*scene, *crate, true, true);
    EXPECT_EQ(scene->TerrainMap, scanned);

    // Without the stored grids the caches are not loaded at all.
    crate->BaseCacheRows.clear();
    engine.UseStoredTerrains = false;
    engine.InitItemBaseCaches();
    EXPECT_TRUE(crate->BaseCacheRows.empty());
}

TEST_F(StoredGridTest, ListsMadeForAnotherGridAreRefusedAndTheSceneIsScannedInstead)
{
    struct Case {
        std::vector<int> map, mask;
        const char* why;
    } cases[] = {
        {{1, 101, -1}, {1, -1}, "a cell beyond the 100 cells"},
        {{5, 3, -1}, {1, -1}, "not rising"},
        {{1, 50}, {1, -1}, "no final -1"},
        {{1, -1}, {}, "an empty mask list"},
        {{1, -1, 5, -1}, {1, -1}, "a second -1"},
    };
    for (const Case& c : cases) {
        scene->Mapped = false;
        scene->ScanTerrainInstead = false;
        scene->TerrainMapRuns = c.map;
        scene->TerrainMaskRuns = c.mask;
        EXPECT_FALSE(engine.LayStoredTerrain(*scene)) << c.why;
        EXPECT_TRUE(scene->ScanTerrainInstead) << c.why;
        EXPECT_EQ(scene->TerrainMap.CountWalkable(), 0) << c.why;
        EXPECT_FALSE(scene->MapBuilt) << c.why;
    }
    EXPECT_TRUE(logged("no sirven para su terreno de 10 x 10"));

    // A scene with nothing stored is scanned too, and the log does not call that a mismatch.
    scene->Mapped = false;
    scene->ScanTerrainInstead = false;
    scene->TerrainMapRuns.clear();
    scene->TerrainMaskRuns.clear();
    EXPECT_FALSE(engine.LayStoredTerrain(*scene));
    EXPECT_TRUE(scene->ScanTerrainInstead);
    EXPECT_TRUE(logged("no tiene mapas guardados: se calcula escaneando"));

    // A base cache that does not fit the grid is dropped, to be scanned when first needed.
    scene->Mapped = false;
    scene->TerrainMapRuns = {1, -1};
    scene->TerrainMaskRuns = {1, -1};
    crate->BaseCacheRows = {40};
    crate->BaseCacheCols = {2};
    EXPECT_TRUE(engine.LayStoredTerrain(*scene));
    EXPECT_TRUE(crate->BaseCacheRows.empty());
    EXPECT_FALSE(crate->BaseCached);
}

// --- the terrain stage of loading -------------------------------------------------------------------

class TerrainStageTest : public engine_test::GameTest {
protected:
    // Scenes with a 70 x 50 walk area (10 x 10 cells) and a terrain item each.
    static std::function<void(Engine&)> walkScenes(std::vector<std::string> ids)
    {
        return [ids](Engine& engine) {
            platform::Clip* root = engine.services.stage.root();
            for (const std::string& id : ids) {
                platform::Clip* clip = root->addChild(
                    platform::Clip::create(Engine::SceneMovieName(id), &engine.services.stage.runtime()));
                platform::Clip* range =
                    clip->addChild(platform::Clip::create("mcWalkRange", &engine.services.stage.runtime()));
                platform::ShapeDef shape;
                shape.rect = platform::Rect::of(0, 0, 70, 50);
                range->shapes().push_back(shape);
                engine.AddScene(id, clip, "");
                engine.AddItem(range, "TERRENO_" + id, "T");
            }
        };
    }
    std::vector<std::string> terrainSteps() const
    {
        std::vector<std::string> steps;
        for (const auto& t : traces)
            for (const auto& s : t)
                if (s.starts_with("TerrainStage")) steps.push_back(s);
        return steps;
    }
};

TEST_F(TerrainStageTest, StoredGridsTakeOneFrameEachAndARefusedOneIsScanned)
{
    MainSettings settings;
    settings.StartSceneName = "CUARTO_A";
    start(walkScenes({"CUARTO_A", "CUARTO_B"}), settings);
    engine().StoredTerrains = {};
    engine().StoredTerrains.scenes.push_back({"CUARTO_A", "1,-1", "1,-1"});
    engine().StoredTerrains.scenes.push_back({"CUARTO_B", "1,5000,-1", "1,-1"});  // made for a bigger grid
    toGameFrame();
    traces.clear();
    untilPlaying(200);
    ASSERT_EQ(engine().GameState, Engine::StatePlaying);
    const std::vector<std::string> expected = {
        "TerrainStage prepare CUARTO_A", "TerrainStage lay CUARTO_A", "TerrainStage lay CUARTO_B",
        "TerrainStage scan CUARTO_B",  // sizes the grid
        "TerrainStage scan CUARTO_B",  // the walk area: rows 0-5
        "TerrainStage scan CUARTO_B",  // rows 6-11
        "TerrainStage scan CUARTO_B",  // rows 12-14: the scene is done and play begins
    };
    EXPECT_EQ(terrainSteps(), expected);
    EXPECT_EQ(engine().FindScene("CUARTO_A")->TerrainMap.CountWalkable(), 100);
    EXPECT_EQ(engine().FindScene("CUARTO_B")->TerrainMap.CountWalkable(), 100);
    EXPECT_TRUE(logged("no sirven para su terreno"));
}

TEST_F(TerrainStageTest, WithoutStoredGridsEverySceneIsScannedThenTheExportRuns)
{
    MainSettings settings;
    settings.StartSceneName = "CUARTO_A";
    start(walkScenes({"CUARTO_A"}), settings);
    toGameFrame();
    engine().UseStoredTerrains = false;
    traces.clear();
    untilPlaying(200);
    const std::vector<std::string> steps = terrainSteps();
    ASSERT_EQ(engine().GameState, Engine::StatePlaying) << (steps.empty() ? "" : steps.back()) << " " << engine().StopReason;
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "TerrainStage export");
    EXPECT_TRUE(logged("no se eligió una carpeta de exportación"));
    const std::vector<TerrainExportFile> files = engine().TerrainExportFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, "CUARTO_A_terrain.txt");
    EXPECT_EQ(files[0].text, "AddTerrainMap('CUARTO_A',[1,-1],[1,-1]);");
    EXPECT_EQ(files[1].text, ";\r\n");
}

// The shipped tables are generated: they must be what the export makes of the
// art and the rooms as they are now. When this fails, run
//     pexo --export-terrain assets/terrain
TEST(StoredTerrainData, TheShippedFilesAreWhatTheExportMakesOfTheArt)
{
    const std::filesystem::path assets = PEXO_ASSETS_DIR;
    app::TerrainExportResult computed = app::ComputeTerrainExport(assets);
    ASSERT_TRUE(computed.ok()) << computed.error;
    ASSERT_EQ(computed.files.size(), 42u);
    for (const TerrainExportFile& file : computed.files) {
        std::ifstream in(assets / "terrain" / file.name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), file.text) << file.name
                                         << " is out of date: run pexo --export-terrain assets/terrain";
    }
    // And the fingerprint of the rooms' data that a saved game's header must name.
    std::ifstream in(assets / "terrain" / app::DataFingerprintFileName, std::ios::binary);
    std::stringstream fingerprint;
    fingerprint << in.rdbuf();
    EXPECT_EQ(fingerprint.str(), computed.dataFingerprint)
        << app::DataFingerprintFileName << " is out of date: run pexo --export-terrain assets/terrain";
}

// Broken art fails the export with its load errors instead of leaving out
// the scenes it lost: no walk data is written from it.
TEST(StoredTerrainData, TheExportOfArtThatDoesNotLoadFailsWithTheLoadErrors)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pexo-export-broken-art";
    std::filesystem::remove_all(dir);
    test_support::linkOwnData(dir / "assets", {"library/cuarto_inicio.json"});
    std::ofstream(dir / "assets" / "library" / "cuarto_inicio.json") << "{\"symbols\": [";
    std::ostringstream out, err;
    EXPECT_EQ(app::ExportTerrain(dir / "assets", dir / "out", out, err), 1);
    EXPECT_NE(err.str().find("pexo: the walk grids could not be computed: the art library does not load:\n"
                             "  cuarto_inicio.json: "),
              std::string::npos)
        << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    std::filesystem::remove_all(dir);
}

// Reading the folder: a file that reads is kept, a damaged one (its lists
// too), one that is no regular file or is too large is an error naming it,
// and a file that is not there is listed missing.
TEST(StoredTerrainFolder, DamagedAndMissingFilesAreToldApart)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pexo-stored-terrain-folder";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto write = [&](const char* name, const char* text) { std::ofstream(dir / name, std::ios::binary) << text; };
    write("CUARTO_A_terrain.txt", "AddTerrainMap('CUARTO_A',[1,-1],[1,-1]);");
    write("CUARTO_A_item_base.txt", "AddItemBaseCache('MESA','1;1;2');\r\n");
    write("CUARTO_B_terrain.txt", "AddTerrainMap('CUARTO_B',[5,,8,-1],[1,-1]);");
    write("CUARTO_B_item_base.txt", "AddItemBaseCache('SILLA'");
    write("CUARTO_C_terrain.txt", "AddTerrainMap('CUARTO_A',[1,-1],[1,-1]);");
    std::filesystem::create_directory(dir / "CUARTO_D_terrain.txt");
    write("CUARTO_D_item_base.txt", "");
    std::filesystem::resize_file(dir / "CUARTO_D_item_base.txt", (1u << 20) + 1);

    const StoredTerrainTables tables =
        LoadStoredTerrainFolder(dir, {"CUARTO_A", "CUARTO_B", "CUARTO_C", "CUARTO_D"});
    ASSERT_EQ(tables.scenes.size(), 1u);
    EXPECT_EQ(tables.scenes[0].sceneId, "CUARTO_A");
    ASSERT_EQ(tables.caches.size(), 1u);
    EXPECT_EQ(tables.caches[0].itemId, "MESA");
    ASSERT_EQ(tables.errors.size(), 5u);
    EXPECT_TRUE(tables.errors[0].starts_with("CUARTO_B_terrain.txt: the map list: ")) << tables.errors[0];
    EXPECT_TRUE(tables.errors[1].starts_with("CUARTO_B_item_base.txt: line 1: ")) << tables.errors[1];
    EXPECT_EQ(tables.errors[2], "CUARTO_C_terrain.txt: holds the scene CUARTO_A");
    EXPECT_EQ(tables.errors[3], "CUARTO_D_terrain.txt: not a regular file");
    EXPECT_EQ(tables.errors[4], "CUARTO_D_item_base.txt: larger than 1 MiB");
    EXPECT_EQ(tables.missing, std::vector<std::string>{"CUARTO_C_item_base.txt"});
    std::filesystem::remove_all(dir);
}

}  // namespace
