// The program with the game: a run without a scenario starts the game, a
// scenario starts it with `start game` and checks the engine, and the log
// files are written when --log asks for them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/program.h"
#include "support/own_data_links.h"

namespace {

struct GameProgram : ::testing::Test {
    std::filesystem::path dir;
    std::ostringstream out, err;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("pexo-game-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    int run(std::vector<std::string> args) { return app::runProgram(args, out, err, platform::fixedEnvironment({})); }
    std::string scenario(const std::string& text) {
        const auto file = dir / "test.scenario";
        std::ofstream(file) << text;
        return file.string();
    }
    static std::string read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(GameProgram, ARunWithoutAScenarioStartsTheGameAndWritesItsLog) {
    const auto data = dir / "data";
    EXPECT_EQ(run({"--headless", "--frames", "8", "--log", "--data-dir", data.string()}), 0) << err.str();
    // --log writes the game's log to the game's folder.
    const std::string log = read(data / "Pexo" / "log.txt");
    EXPECT_NE(log.find("Se detectó DeviceLanguage=English"), std::string::npos) << log;
    EXPECT_NE(log.find("Main.ShowAds=false"), std::string::npos) << log;
    EXPECT_NE(log.find("onApplicationExiting!!!!!!!!!!!!!"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(data / "Pexo" / "log_2.txt"));
}

TEST_F(GameProgram, WithoutLogNoLogFileIsWritten) {
    const auto data = dir / "data";
    EXPECT_EQ(run({"--headless", "--frames", "4", "--data-dir", data.string()}), 0) << err.str();
    EXPECT_EQ(err.str(), "") << "the game's own files are whole";
    EXPECT_TRUE(std::filesystem::is_directory(data / "Pexo" / "Player1"));
    EXPECT_FALSE(std::filesystem::exists(data / "Pexo" / "log.txt"));
}

// Named pipes in place of the game's files: reading one never waits for a
// writer, so the start goes on and the log is written in place of its pipe.
TEST_F(GameProgram, NamedPipesWhereTheGamesFilesBelongDoNotHoldTheStart) {
    const auto game = dir / "data" / "Pexo";
    std::filesystem::create_directories(game / "Player1");
    for (const auto& file : {game / "settings.txt", game / "game_version.txt", game / "Player1" / "slot1.txt",
                             game / "log.txt"})
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
    EXPECT_EQ(run({"--headless", "--frames", "8", "--log", "--data-dir", (dir / "data").string()}), 0) << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(game / "log.txt"));
    EXPECT_NE(read(game / "log.txt").find("onApplicationExiting"), std::string::npos);
    // The settings' pipe is set aside, so the next start reads no damage.
    EXPECT_FALSE(std::filesystem::exists(game / "settings.txt"));
    EXPECT_TRUE(std::filesystem::is_fifo(game / "settings.txt.bad"));
}

TEST_F(GameProgram, AScenarioStartsTheGameAndChecksTheEngine) {
    const std::string file = scenario(
        "start game\n"
        "wait 3\n"
        "expect root-label BeginGame2\n"
        "click mcPresentation.btnMainJugar\n"
        "click mcPresentation.btnMainContinuar\n"
        "expect root-frame 7\n"
        "expect engine NewGame true\n"
        "until game-state 101 within 120\n"
        "expect flag LOCAL_MODE false\n"
        "expect loading-step 14\n"
        "expect current-scene CUARTO_DORMITORIO\n");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", file}), 0) << err.str();
    EXPECT_NE(out.str().find("11 passed, 0 failed"), std::string::npos) << out.str() << err.str();
}

TEST_F(GameProgram, TheGamesScenarioWordsAreCheckedBeforeAnythingPlays) {
    const std::string file = scenario("start sandbox\nexpect engine Bogus true\nexpect game-state many\n");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", file}), 1);
    EXPECT_NE(err.str().find("expected 'start game', got 'start sandbox'"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("no engine switch 'Bogus'"), std::string::npos) << err.str();
}

// The sound words on the title screen: its music plays, then runs silently
// once the settings' audio toggle has set the global volume to 0.
TEST_F(GameProgram, TheSoundWordsSayWhatPlaysInstead) {
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario",
                   scenario("expect sound loud\nexpect sound none now\nexpect sound playing\n")}),
              1);
    for (const char* line : {"test.scenario:1:", "test.scenario:2:", "test.scenario:3:"})
        EXPECT_NE(err.str().find(std::string(line) + " expect: sound: expected 'sound playing NAME' or 'sound none'"),
                  std::string::npos)
            << line << "\n" << err.str();
    err.str("");
    const std::string file = scenario(
        "start game\n"
        "wait 3\n"
        "expect sound playing grimbal_music\n"
        "expect sound none\n"
        "expect sound playing fondo_celda\n"
        "click mcSetupGame\n"
        "wait 3\n"
        "click mcExit.movBotonAudio\n"
        "click mcSetupGame\n"
        "wait 3\n"
        "expect sound playing grimbal_music\n"
        "expect sound none\n");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", file}), 1);
    for (const char* message :
         {"test.scenario:4: expected no sound playing, playing now: grimbal_music\n",
          "test.scenario:5: expected the sound fondo_celda playing, it is not; playing now: grimbal_music\n",
          "test.scenario:11: expected the sound grimbal_music playing, it runs silently (volume 0)",
          "test.scenario:12: expected no sound playing, playing now: grimbal_music (silent)"})
        EXPECT_NE(err.str().find(message), std::string::npos) << message << "\n" << err.str();
    EXPECT_EQ(err.str().find("test.scenario:3:"), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("8 passed, 4 failed"), std::string::npos) << out.str();
}

TEST_F(GameProgram, ChecksOfTheGameFailWhileNoGameRuns) {
    const std::string file = scenario("expect game-state 100\n");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", file}), 1);
    EXPECT_NE(err.str().find("no game is running (start game first)"), std::string::npos) << err.str();
}

// A data folder that cannot be used: the game plays over storage in memory,
// says so once on the title screen, and every save says it failed (the pause
// menu's save, and save and quit, which asks before quitting unsaved).
TEST_F(GameProgram, SavesThatCannotReachTheDiskSaySoAndTheTitleTellsOnce) {
    const auto notAFolder = dir / "data";
    std::ofstream(notAFolder) << "a file";
    const std::string file = scenario(
        "start room\n"
        "wait 3\n"
        "expect visible mcSaveFailed true\n"
        "expect text mcSaveFailed.txtSaveFailed \"The data folder cannot be used: progress in this game will not "
        "be kept.\"\n"
        "click mcPresentation.btnMainJugar\n"
        "click mcPresentation.btnMainContinuar\n"
        "until game-state 101 within 400\n"
        "expect visible mcSaveFailed false\n"
        "until main-flow none within 10\n"
        "back press\n"
        "wait 6\n"
        "click mcExit.mcSave\n"
        "wait 3\n"
        "expect game-state 101\n"
        "expect visible mcSaveFailed true\n"
        "expect text mcSaveFailed.txtSaveFailed \"The game could not be saved\"\n"
        "back press\n"
        "wait 6\n"
        "click mcExit.mcSaveExit\n"
        "wait 3\n"
        "expect visible mcExit.mcYes true\n");
    EXPECT_EQ(run({"--headless", "--data-dir", notAFolder.string(), "--scenario", file}), 0) << err.str();
    EXPECT_NE(out.str().find("21 passed, 0 failed"), std::string::npos) << out.str() << err.str();
    // One line on standard error; the file stays as it was.
    const std::string told = err.str();
    EXPECT_EQ(told.rfind("pexo: no storage: ", 0), 0u) << told;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    EXPECT_EQ(read(notAFolder), "a file");
}

// A folder where the slot belongs is a damaged slot: told as damaged, set
// aside whole, and the saves of that run (any number of them) reach the disk.
TEST_F(GameProgram, AFolderInPlaceOfTheSlotIsSetAsideAndSavesWorkAgain) {
    const auto player = dir / "data" / "Pexo" / "Player1";
    std::filesystem::create_directories(player / "slot1.txt");
    std::ofstream(player / "slot1.txt" / "inside.txt") << "kept";
    const std::string file = scenario(
        "start room\n"
        "wait 3\n"
        "click mcPresentation.btnMainJugar\n"
        "expect label mcPresentation Incompatible\n"
        "expect text mcPresentation.txtIncompatible \"The saved game is damaged and cannot be continued. It is kept "
        "aside and a new game begins.\"\n"
        "click mcPresentation.btnMainContinuar\n"
        "click mcPresentation.btnMainContinuar\n"
        "until game-state 101 within 400\n"
        "until main-flow none within 10\n"
        "save now\n"
        "tap item LLAVE\n"
        "until flag GANO_LLAVE within 200\n"
        "until main-flow none within 200\n"
        "save now\n"
        "save now\n"
        "quit\n"
        "start room\n"
        "wait 3\n"
        "click mcPresentation.btnMainJugar\n"
        "expect engine ContinueSavedGame true\n"
        "click mcPresentation.btnMainContinuar\n"
        "until game-state 101 within 400\n"
        "expect flag GANO_LLAVE\n"
        "expect inventory contains LLAVE\n");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", file}), 0) << err.str();
    EXPECT_NE(out.str().find("24 passed, 0 failed"), std::string::npos) << out.str() << err.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(player / "slot1.txt"));
    EXPECT_EQ(read(player / "slot1.txt.bad" / "inside.txt"), "kept");
}

// Damage in the game's own files is told one problem a line in the log and,
// without --log as well, in one line on standard error; the game goes on.
TEST_F(GameProgram, DamagedOwnFilesAreToldInOneLineOnStandardError) {
    const auto assets = test_support::linkOwnData(
        dir / "assets", {"library/cuarto_leyenda.json", "sounds/manifest.json", "terrain/CUARTO_MAPA_terrain.txt"});
    std::ofstream(assets / "library" / "cuarto_leyenda.json") << "{\"symbols\": [";
    std::ofstream(assets / "sounds" / "manifest.json") << "{\"sounds\": [{\"name\": \"grito\"}]}";
    const std::vector<std::string> args{"--headless", "--frames", "2", "--data-dir", (dir / "data").string(),
                                        "--assets-dir", assets.string()};
    EXPECT_EQ(run(args), 0) << err.str();
    EXPECT_EQ(err.str(),
              "pexo: some of the game's own files are damaged or missing (art library: 2, sound manifest: 1, "
              "walk data: 1); the game goes on without them, --log tells each problem\n");

    // The log (echoed to the process's standard error) tells each one.
    std::vector<std::string> logged = args;
    logged.push_back("--log");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(logged), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (const char* problem : {"cuarto_leyenda.json: parse error",
                                "root.json: symbol 'Main': child 'mcCuartoLeyenda': unknown symbol 'mcCuartoLeyenda'",
                                "manifest.json: sounds[0] (\"grito\"): field \"durationMs\" must be a number",
                                "Stored walk data missing: CUARTO_MAPA_terrain.txt"})
        EXPECT_NE(log.find(problem), std::string::npos) << problem;
    EXPECT_NE(log.find("Game data in " + assets.string() + " (--assets-dir)"), std::string::npos) << log;
}

// An art file that is no regular file (a named pipe in its place) is one
// damaged file, and a damaged walk-data file is told at start as well, not
// only once a game loads: both are counted in the line on standard error and
// named under --log before anything is played.
TEST_F(GameProgram, APipeForAnArtFileAndDamagedWalkDataAreToldAtStart) {
    const auto assets =
        test_support::linkOwnData(dir / "assets", {"library/cuarto_dummy2.json", "terrain/CUARTO_DUMMY2_terrain.txt"});
    ASSERT_EQ(::mkfifo((assets / "library" / "cuarto_dummy2.json").c_str(), 0600), 0);
    std::ofstream(assets / "terrain" / "CUARTO_DUMMY2_terrain.txt") << "garbage\n";
    const std::vector<std::string> args{"--headless", "--frames", "2", "--data-dir", (dir / "data").string(),
                                        "--assets-dir", assets.string()};
    EXPECT_EQ(run(args), 0) << err.str();
    // The pipe, and the room symbol its absence leaves unknown.
    EXPECT_EQ(err.str(),
              "pexo: some of the game's own files are damaged or missing (art library: 2, walk data: 1); the game "
              "goes on without them, --log tells each problem\n");

    std::vector<std::string> logged = args;
    logged.push_back("--log");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run(logged), 0);
    const std::string log = ::testing::internal::GetCapturedStderr();
    for (const std::string& problem :
         {"cuarto_dummy2.json: cannot read '" + (assets / "library" / "cuarto_dummy2.json").string() +
              "': not a regular file",
          std::string("Stored walk data damaged: CUARTO_DUMMY2_terrain.txt: ")})
        EXPECT_NE(log.find(problem), std::string::npos) << problem << "\n" << log;
}

// The sound manifest is read as the other data files are: only a regular
// file, and only up to its size limit. A named pipe (which would hold the
// start waiting for a writer), an endless device or a huge file in its place
// is one damaged file, and the game starts without its sounds.
TEST_F(GameProgram, ASoundManifestThatIsNoRegularFileOfSoundSizeDoesNotHoldTheStart) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& manifest);
        const char* problem;
    };
    const Case cases[] = {
        {"a named pipe", [](const std::filesystem::path& m) { ASSERT_EQ(::mkfifo(m.c_str(), 0600), 0); },
         "not a regular file"},
        {"an endless device", [](const std::filesystem::path& m) { std::filesystem::create_symlink("/dev/zero", m); },
         "not a regular file"},
        {"a 150 MB file",
         [](const std::filesystem::path& m) {
             std::ofstream(m) << "{\"sounds\": []}";
             std::filesystem::resize_file(m, 150u << 20);  // sparse: nothing is written
         },
         "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "assets");
        const auto assets = test_support::linkOwnData(dir / "assets", {"sounds/manifest.json"});
        const auto manifest = assets / "sounds" / "manifest.json";
        c.make(manifest);
        err.str("");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({"--headless", "--frames", "4", "--log", "--data-dir", (dir / "data").string(), "--assets-dir",
                       assets.string()}),
                  0);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(manifest.string() + ": cannot be read: " + c.problem), std::string::npos) << log;
        EXPECT_NE(log.find("onApplicationExiting"), std::string::npos) << "the game started and ended";
    }
}

// The fingerprint stored with the walk data is read the same way: a named pipe
// or an endless device in its place is one damaged walk-data file, and the
// game starts without it (saved games of other room data are then told only
// when loading).
TEST_F(GameProgram, ADataFingerprintThatIsNoRegularFileDoesNotHoldTheStart) {
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path& fingerprint);
    };
    const Case cases[] = {
        {"a named pipe", [](const std::filesystem::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"an endless device", [](const std::filesystem::path& f) { std::filesystem::create_symlink("/dev/zero", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir / "assets");
        const auto assets = test_support::linkOwnData(dir / "assets", {"terrain/data_fingerprint.txt"});
        c.make(assets / "terrain" / "data_fingerprint.txt");
        err.str("");
        const std::vector<std::string> args{"--headless", "--frames", "4", "--data-dir", (dir / "data").string(),
                                            "--assets-dir", assets.string()};
        EXPECT_EQ(run(args), 0);
        EXPECT_EQ(err.str(),
                  "pexo: some of the game's own files are damaged or missing (walk data: 1); the game goes on "
                  "without them, --log tells each problem\n");
        std::vector<std::string> logged = args;
        logged.push_back("--log");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(logged), 0);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Stored data fingerprint unusable: data_fingerprint.txt: not a regular file"),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("onApplicationExiting"), std::string::npos) << "the game started and ended";
    }
}

}  // namespace
