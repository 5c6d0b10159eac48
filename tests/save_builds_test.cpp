// The build switches of the storage, each through a save and a continue in a
// new run: the test build (plain files in "Veltogames" on the desktop, after
// its permission step), compression off (every file plain) and multi-file
// mode (each packed file a file of its own in the slot folder, the slot
// folders counted). The desktop is always a temporary folder of the test.
// The test build also refuses a save whose frozen clips a load would not find
// again by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "support/room_sandbox_run.h"
#include "support/save_state_dump.h"
#include "backends/file_storage.h"
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/memory_storage.h"
#include "platform/stage.h"
#include "platform/storage.h"
#include "platform/symbol.h"
#include "save/clip_snapshots.h"
#include "save/save_files.h"
#include "save/slot_container.h"

namespace {

namespace fs = std::filesystem;
using save_state::FirstDifference;
using save_state::StateDump;

fs::path freshFolder(const char* what) {
    std::random_device device;
    fs::path dir = fs::path(testing::TempDir()) / (std::string(what) + "-" + std::to_string(device()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(DesktopFolder, FollowsTheVariableThenTheUserDirsFileThenHome) {
    const fs::path config = freshFolder("desktop-config");
    std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                                "XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\n";
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::string expected;  // empty: an error
    };
    const Case cases[] = {
        {"the variable", {{"XDG_DESKTOP_DIR", "/d/top"}, {"HOME", "/home/u"}}, "/d/top"},
        {"a relative variable is ignored", {{"XDG_DESKTOP_DIR", "top"}, {"HOME", "/home/u"}}, "/home/u/Desktop"},
        {"the user-dirs file", {{"XDG_CONFIG_HOME", config.string()}, {"HOME", "/home/u"}}, "/home/u/Escritorio"},
        {"no user-dirs file", {{"XDG_CONFIG_HOME", (config / "none").string()}, {"HOME", "/home/u"}},
         "/home/u/Desktop"},
        {"no HOME", {}, ""},
    };
    for (const Case& c : cases) {
        const platform::DataRootResult r = platform::resolveDesktopFolder(platform::fixedEnvironment(c.env));
        EXPECT_EQ(r.root.string(), c.expected) << c.what;
        EXPECT_EQ(r.error.empty(), !c.expected.empty()) << c.what;
    }
    fs::remove_all(config);
}

TEST(DesktopFolder, TakesTheLastQuotedDesktopLineOfTheUserDirsText) {
    const struct {
        const char* text;
        const char* expected;  // "": none
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desk\"\n", "/h/Desk"},
        {"XDG_DESKTOP_DIR=\"/srv/desk\"\r\n", "/srv/desk"},
        {"  XDG_DESKTOP_DIR=\"$HOME\"\n", "/h"},
        {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", "/h/b"},
        {"# XDG_DESKTOP_DIR=\"$HOME/c\"\n", ""},
        {"XDG_DESKTOP_DIR=$HOME/unquoted\n", ""},
        {"XDG_DESKTOP_DIR=\"relative/d\"\n", ""},
        {"XDG_DESKTOP_DIR=\"$HOME/\\\"odd\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto found = platform::desktopFromUserDirs(c.text, "/h");
        EXPECT_EQ(found ? found->string() : std::string(), c.expected) << c.text;
    }
}

class SaveBuildsTest : public ::testing::Test {
protected:
    platform::MemoryStorage storage;

    // A save with the key picked up, then a continue in a new run under the
    // same switches: the world after the load is the world saved.
    void roundTrip(const std::function<void(app::GameConfig&)>& configure, const std::function<void(Engine&)>& switches) {
        std::string saved;
        {
            sandbox_run::ProgramRun first(storage, {}, configure, switches);
            ASSERT_TRUE(first.game);
            first.fromTitle();
            first.idle();
            first.tapItem("LLAVE");
            first.idle();
            first.pause();
            saved = StateDump(first.engine());
            ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
        }
        sandbox_run::ProgramRun second(storage, {}, configure, switches);
        ASSERT_EQ(second.engine().nSavedGames, 1);
        second.fromTitle(Engine::StatePaused);
        EXPECT_TRUE(second.engine().LoadFailure.empty()) << second.engine().LoadFailure;
        EXPECT_TRUE(second.engine().HasAction("GANO_LLAVE"));
        EXPECT_EQ(FirstDifference(StateDump(second.engine()), saved), "");
    }
};

TEST_F(SaveBuildsTest, TheTestBuildKeepsPlainFilesInVeltogamesOnTheDesktop) {
    const fs::path desktop = freshFolder("desktop");
    const auto testBuild = [&desktop](app::GameConfig& config) {
        config.main.TestVersion = true;
        config.main.LogEnabled = true;
        config.env = platform::fixedEnvironment({{"XDG_DESKTOP_DIR", desktop.string()}});
    };
    roundTrip(testBuild, {});
    const fs::path game = desktop / "Veltogames" / "Pexo";
    EXPECT_TRUE(fileText(game / "Player1" / "slot1.txt").starts_with("_$#|_Save.txt_$|#_"));
    EXPECT_EQ(fileText(game / "game_version.txt"), "5");
    const std::string settings = fileText(game / "settings.txt");
    EXPECT_EQ(std::count(settings.begin(), settings.end(), ';'), 5) << settings;
    EXPECT_TRUE(settings.ends_with(";1")) << settings;  // plain: the reading time last
    EXPECT_TRUE(storage.files().empty());  // the data folder is not the test build's
    // Access was granted: nothing about a refusal was logged.
    sandbox_run::ProgramRun again(storage, {}, testBuild);
    EXPECT_TRUE(again.engine().LocalStorageEnabled);
    EXPECT_EQ(again.engine().BaseFolder, "Veltogames");
    EXPECT_FALSE(again.stage.log().contains("no tiene permiso"));
    fs::remove_all(desktop);
}

TEST_F(SaveBuildsTest, ATestBuildWithoutADesktopRunsWithoutStorage) {
    sandbox_run::ProgramRun run(storage, {}, [](app::GameConfig& config) {
        config.main.TestVersion = true;
        config.main.LogEnabled = true;
        config.env = platform::fixedEnvironment({});  // no HOME, no desktop
    });
    ASSERT_TRUE(run.game);
    EXPECT_TRUE(run.stage.log().contains("1.El app no tiene permiso para escribir en el dispositivo!!!!!!"));
    EXPECT_FALSE(run.engine().LocalStorageEnabled);
    run.fromTitle();
    run.pause();
    EXPECT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 2);
    EXPECT_TRUE(storage.files().empty());
}

TEST_F(SaveBuildsTest, WithoutCompressionEveryFileIsPlainAndHeldToTheSameChecks) {
    const auto plain = [](Engine& e) { e.CompressFiles = false; };
    roundTrip({}, plain);
    EXPECT_TRUE(textOf(storage.files().at("Pexo/Player1/slot1.txt")).starts_with("_$#|_Save.txt_$|#_"));
    EXPECT_EQ(textOf(storage.files().at("Pexo/game_version.txt")), "5");
    // A plain slot that is no text is damaged, not read.
    storage.writeText("Pexo/Player1/slot1.txt", "_$#|_Save.txt_$|#_\xff\xfe_$#|_");
    sandbox_run::ProgramRun run(storage, {}, {}, plain);
    EXPECT_TRUE(run.engine().SavedGameDamaged);
    EXPECT_EQ(run.engine().nSavedGames, 1);
}

// Plain files are outside input as the stored form is: bounded by what each
// file holds, and text.
TEST(PlainFiles, AreHeldToTheirSizeAndToUtf8) {
    platform::MemoryStorage storage;
    const save::SaveFiles files(storage, true, false, MainSettings{}.saveFileKey);
    ASSERT_TRUE(files.WriteFile("Pexo", "settings.txt", "Frances;0.5;true;true;true;1"));
    EXPECT_EQ(textOf(storage.files().at("Pexo/settings.txt")), "Frances;0.5;true;true;true;1");
    EXPECT_EQ(files.ReadFile("Pexo", "settings.txt").text, "Frances;0.5;true;true;true;1");
    storage.writeText("Pexo/settings.txt", std::string(save::MaxSmallFileTextBytes + 1, 'a'));
    EXPECT_TRUE(files.ReadFile("Pexo", "settings.txt").damaged());
    storage.writeText("Pexo/game_version.txt", "5\xc0\xaf");  // an overlong form
    EXPECT_TRUE(files.ReadFile("Pexo", "game_version.txt").damaged());
    storage.writeText("Pexo/game_version.txt", "\xd0\x9f\xd1\x8f\xd1\x82\xd1\x8c");  // Cyrillic is text
    EXPECT_TRUE(files.ReadFile("Pexo", "game_version.txt").ok());
}

TEST_F(SaveBuildsTest, MultiFileModeKeepsEachPackedFileInTheSlotFolderAndCountsTheSlots) {
    const auto multiFile = [](Engine& e) { e.SingleSlotFile = false; };
    roundTrip({}, multiFile);
    EXPECT_FALSE(storage.exists("Pexo/Player1/slot1.txt"));
    const std::string key = MainSettings{}.saveFileKey;
    for (const char* name : {"Save.txt", "Engine.txt", "Inventario.txt", "scene_1.txt", "Tasks.txt", "xFiles.txt"})
        EXPECT_TRUE(storage.exists(std::string("Pexo/Player1/") + name)) << name;
    EXPECT_TRUE(save::DecodeStoredText(storage.files().at("Pexo/Player1/Save.txt"), key).text.starts_with(
        std::to_string(save::SaveFormatVersion) + "\r\n5\r\n"));
    // Nothing of the writing is left beside the slot.
    for (const auto& [path, bytes] : storage.files()) EXPECT_TRUE(path.find(".new") == std::string::npos) << path;

    // Every folder holding a saved game counts; one holding none does not.
    for (const auto& [path, bytes] : std::map(storage.files()))
        if (path.starts_with("Pexo/Player1/")) storage.writeFile("Pexo/Player2/" + path.substr(13), bytes);
    storage.createFolder("Pexo/Empty");
    {
        sandbox_run::ProgramRun run(storage, {}, {}, multiFile);
        EXPECT_EQ(run.engine().nSavedGames, 2);
        EXPECT_EQ(run.engine().SavedGames, (std::vector<std::string>{"Player1", "Player2"}));
        EXPECT_FALSE(run.engine().SavedGameDamaged);
    }

    // The slot's files are outside input: one that breaks the container's rules is damage.
    const std::vector<std::uint8_t> engineFile = storage.files().at("Pexo/Player1/Engine.txt");
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"a file that does not decode", [&] { storage.writeText("Pexo/Player1/Engine.txt", "no es un flujo"); }},
        {"a file holding a separator",
         [&] { storage.writeFile("Pexo/Player1/Engine.txt", save::EncodeStoredText("B%t\r\n_$#|_x", key)); }},
        {"a folder inside the slot", [&] { storage.createFolder("Pexo/Player1/extra"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        {
            sandbox_run::ProgramRun run(storage, {}, {}, multiFile);
            EXPECT_TRUE(run.engine().SavedGameDamaged);
            // The title's continue sets the slot folder aside whole, where it is no slot.
            run.fromTitle();
        }
        const std::string aside = "Pexo/Player1.bad";
        EXPECT_TRUE(storage.exists(aside + "/Save.txt"));
        EXPECT_FALSE(storage.exists("Pexo/Player1/Save.txt"));
        storage.deleteFolder("Pexo/Player1");
        storage.moveFile(aside, "Pexo/Player1");
        storage.writeFile("Pexo/Player1/Engine.txt", engineFile);
        storage.deleteFolder("Pexo/Player1/extra");
    }

    // A save that fails part-way leaves the previous one whole.
    {
        sandbox_run::ProgramRun run(storage, {}, {}, multiFile);
        run.fromTitle(Engine::StatePaused);
        ASSERT_TRUE(run.engine().LoadFailure.empty()) << run.engine().LoadFailure;
        run.engine().Actions.push_back("NO_GUARDADA");
        storage.failWritesAfter = 5;
        EXPECT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 2);
        storage.failWritesAfter = -1;
    }
    {
        sandbox_run::ProgramRun run(storage, {}, {}, multiFile);
        run.fromTitle(Engine::StatePaused);
        EXPECT_TRUE(run.engine().LoadFailure.empty()) << run.engine().LoadFailure;
        EXPECT_TRUE(run.engine().HasAction("GANO_LLAVE"));
        EXPECT_FALSE(run.engine().HasAction("NO_GUARDADA"));
    }

    // A slot that fails to load is set aside whole, and is no slot any more.
    storage.removeFile("Pexo/Player1/Items.txt");
    {
        sandbox_run::ProgramRun run(storage, {}, {}, multiFile);
        run.fromTitle();
        EXPECT_NE(run.engine().LoadFailure.find("Items.txt"), std::string::npos) << run.engine().LoadFailure;
    }
    EXPECT_TRUE(storage.exists("Pexo/Player1.bad/Save.txt"));
    sandbox_run::ProgramRun after(storage, {}, {}, multiFile);
    EXPECT_EQ(after.engine().SavedGames, std::vector<std::string>{"Player2"});
}

// A multi-file save killed at any of its changes (the new folder made, each
// file written into it, the slot stepping aside, the new folder taking its
// place) loses no save: the next start continues the slot as it was, or,
// once the slot stepped aside, the new save, recovered from the folder it
// was written in. A new game then retires every folder a save left.
TEST_F(SaveBuildsTest, AMultiFileSaveKilledAtAnyStepLeavesASaveTheNextStartContinues) {
    const auto multiFile = [](Engine& e) { e.SingleSlotFile = false; };
    roundTrip({}, multiFile);
    const platform::MemoryStorage saved = storage;
    const auto saveKilledAfter = [&](int changes) {
        sandbox_run::ProgramRun run(storage, {}, {}, multiFile);
        run.fromTitle(Engine::StatePaused);
        run.engine().Actions.push_back("GUARDADA_DESPUES");
        storage.stopChangesAfter = changes;
        run.engine().SaveGame(run.engine().SaveSlotName);
    };
    // How many changes a whole save makes: its last four are the slot
    // stepping aside, the new folder taking its place, the old one removed
    // and the version file written.
    saveKilledAfter(1000000);
    const int changes = 1000000 - storage.stopChangesAfter;
    storage.stopChangesAfter = -1;
    ASSERT_GT(changes, 30);
    const int slotStepsAside = changes - 4;
    for (int n = 0; n <= changes; ++n) {
        SCOPED_TRACE("killed after " + std::to_string(n) + " of " + std::to_string(changes) + " changes");
        storage = saved;
        saveKilledAfter(n);
        storage.stopChangesAfter = -1;
        sandbox_run::ProgramRun next(storage, {}, {}, multiFile);
        ASSERT_EQ(next.engine().nSavedGames, 1);
        next.fromTitle(Engine::StatePaused);
        ASSERT_TRUE(next.engine().LoadFailure.empty()) << next.engine().LoadFailure;
        EXPECT_TRUE(next.engine().HasAction("GANO_LLAVE"));
        EXPECT_EQ(next.engine().HasAction("GUARDADA_DESPUES"), n > slotStepsAside);
    }

    // Killed before the old folder was removed: it lingers beside the slot.
    storage = saved;
    saveKilledAfter(changes - 2);
    storage.stopChangesAfter = -1;
    ASSERT_TRUE(storage.exists("Pexo/Player1.old/Save.txt"));
    {
        sandbox_run::ProgramRun run(storage, {}, {}, multiFile);
        run.click("mcPresentation.btnMainNuevoJuego");
        run.click("mcPresentation.mcConfirmacionSI");
    }
    EXPECT_TRUE(storage.exists("Pexo/Player1.retired/Save.txt"));
    EXPECT_TRUE(storage.exists("Pexo/Player1.old.retired/Save.txt"));
    EXPECT_FALSE(storage.exists("Pexo/Player1.old"));
    sandbox_run::ProgramRun after(storage, {}, {}, multiFile);
    EXPECT_EQ(after.engine().nSavedGames, 0);
}

// The frozen clip's save path from a document root down: each case builds a
// tree, gives the clip the pause froze, and the path of the lowest level on
// its way up to the scene's clip whose name a sibling shares ("" for none).
TEST(PlayingPathNames, TheLowestLevelUpToTheSceneWhoseNameASiblingSharesIsTold) {
    using platform::Clip;
    const auto add = [](Clip& parent, const char* name) { return parent.addChild(Clip::create(name)); };
    struct Case {
        const char* what;
        std::function<Clip*(Clip& root)> build;
        const char* expected;
    };
    const Case cases[] = {
        {"the clip beside one of its name", [&](Clip& root) {
             Clip* scene = add(root, "mcCuartoTaller");
             add(*scene, "mcLuz");
             return add(*scene, "mcLuz");
         }, "mcCuartoTaller|mcLuz|"},
        {"a level between the clip and the scene", [&](Clip& root) {
             Clip* scene = add(root, "mcCuartoTaller");
             Clip* table = add(*scene, "mcMesa");
             add(*scene, "mcMesa");
             return add(*table, "mcLlama");
         }, "mcCuartoTaller|mcMesa|"},
        {"two clashes: the lower one", [&](Clip& root) {
             Clip* scene = add(root, "mcCuartoTaller");
             Clip* table = add(*scene, "mcMesa");
             add(*scene, "mcMesa");
             add(*table, "mcLlama");
             return add(*table, "mcLlama");
         }, "mcCuartoTaller|mcMesa|mcLlama|"},
        {"one name under two parents", [&](Clip& root) {
             Clip* scene = add(root, "mcCuartoTaller");
             add(*add(*scene, "mcSilla"), "mcLlama");
             return add(*add(*scene, "mcMesa"), "mcLlama");
         }, ""},
        {"a clash below the clip", [&](Clip& root) {
             Clip* lamp = add(*add(root, "mcCuartoTaller"), "mcLuz");
             add(*lamp, "mcRayo");
             add(*lamp, "mcRayo");
             return lamp;
         }, ""},
        {"a clash above the scene's clip", [&](Clip& root) {
             add(root, "mcCuartoTaller");
             return add(*add(root, "mcCuartoTaller"), "mcLuz");
         }, ""},
        {"no scene above: up to the document root", [&](Clip& root) {
             add(root, "mcPanel");
             return add(*add(root, "mcPanel"), "mcLuz");
         }, "mcPanel|"},
        {"clips without a name go by their signature", [&](Clip& root) {
             Clip* scene = add(root, "mcCuartoTaller");
             add(*scene, "");
             return add(*scene, "");
         }, ""},
    };
    for (const Case& c : cases) {
        const Clip::Ptr root = Clip::create("root");
        const Clip* playing = c.build(*root);
        EXPECT_EQ(save::SharedNameOnPlayingPath(*playing), c.expected) << c.what;
    }
}

// Two spinning clips of one name in the workshop: the pause freezes them,
// and a test build refuses the save (a load would find one of them twice),
// stops the engine and writes nothing; a release build saves as ever.
TEST_F(SaveBuildsTest, ATestBuildRefusesASaveWhoseFrozenClipSharesItsNameWithASibling) {
    const auto twoFans = [](Engine& e) {
        platform::Symbol s;
        s.name = "SaveTestFan";
        s.frameCount = 12;
        s.shapes.push_back(platform::ShapeDef{platform::ShapeKind::Rect, platform::Rect::of(0, 0, 10, 10)});
        e.services.library.add(s);
        platform::Clip* scene = e.FindScene("CUARTO_TALLER")->Movie;
        for (double x : {100.0, 200.0})
            scene->addChild(e.services.library.instantiate("SaveTestFan", "mcVentilador", e.services.stage.runtime()))->x = x;
    };
    for (const bool testBuild : {true, false}) {
        SCOPED_TRACE(testBuild ? "test build" : "release build");
        const fs::path desktop = freshFolder("desktop");
        sandbox_run::ProgramRun run(storage, twoFans, [&](app::GameConfig& config) {
            config.main.TestVersion = testBuild;
            config.env = platform::fixedEnvironment({{"XDG_DESKTOP_DIR", desktop.string()}});
        });
        ASSERT_TRUE(run.game);
        run.fromTitle();
        run.pause();
        Engine& e = run.engine();
        ASSERT_EQ(e.nPlayingMovies(), 2);
        const std::string refusal =
            "NO PUEDEN HABER OTRO MOVIE CON EL MISMO NOMBRE AL MISMO NIVEL DE :  mcCuartoTaller|mcVentilador|";
        EXPECT_EQ(e.SaveGame(e.SaveSlotName), testBuild ? 2 : 0);
        EXPECT_EQ(e.GameOver, testBuild);
        EXPECT_EQ(run.stage.log().contains(refusal), testBuild);
        const bool written = testBuild ? fs::exists(desktop / "Veltogames" / "Pexo" / "Player1" / "slot1.txt")
                                       : storage.exists("Pexo/Player1/slot1.txt");
        EXPECT_EQ(written, !testBuild);
        fs::remove_all(desktop);
    }
}

}  // namespace
