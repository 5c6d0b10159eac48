/*
 * Drives the program's front end twice over: parseOptions alone, given argument lists, and
 * runProgram as a whole, given arguments or ready-made options. The ProgramRun fixture gives each
 * test a fresh folder and two string streams in place of the console, so exit codes, printed text
 * and written files can all be compared. Both streams keep what earlier runs wrote, so a test that
 * runs the program several times empties them before a comparison that needs only the latest
 * output. The scenario tests move from plain files to folders, devices and pipes, where the
 * reading itself may fail or have to wait.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "app/program.h"

namespace {

// One command line and the verdict on it. The error is matched as a fragment, so a case may quote
// just the part that matters to it.
struct OptionCase {
    std::vector<std::string> args;
    const char* error;  // a fragment; nullptr when the line is good
};

TEST(ProgramOptions, ReadsTheCommandLine) {
    const OptionCase cases[] = {
        {{}, nullptr},
        {{"--headless", "--frames", "5"}, nullptr},
        {{"--frames=7", "--headless"}, nullptr},
        {{"--headless", "--scenario", "a.scenario", "--data-dir", "/tmp/d", "--log"}, nullptr},
        {{"--fullscreen", "--snapshot", "shot.PNG"}, nullptr},
        {{"--help"}, nullptr},
        {{"--headless", "--help"}, nullptr},
        {{"--frames", "-1"}, "--frames needs a whole number of frames (0 or more), got '-1'"},
        {{"--frames", "abc"}, "got 'abc'"},
        {{"--frames=2.5"}, "got '2.5'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--snapshot", "shot.jpg"}, "--snapshot needs a .png file, got 'shot.jpg'"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--log=yes"}, "--log takes no value"},
        {{"--headless"}, "--headless needs --frames N or --scenario FILE"},
        {{"--sandbox", "--headless", "--frames", "2"}, nullptr},
        {{"--sandbox", "--scenario", "a.scenario"}, "--sandbox and --scenario do not go together"},
        {{"--assets-dir", "/tmp"}, nullptr},
        {{"--assets-dir", "/no/such/folder"}, "--assets-dir needs the folder of the game's data, '/no/such/folder' is none"},
        {{"--assets-dir="}, "--assets-dir needs a value"},
    };
    for (const auto& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // Every case shares the same expectations below, so a failure names its command line
        // through this trace.
        SCOPED_TRACE(line);
        app::OptionsResult r = app::parseOptions(c.args);
        if (c.error) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        } else {
            EXPECT_TRUE(r.ok()) << r.error;
        }
    }
    // The table above looks only at errors. This line mixes both ways of giving a value,
    // "--frames=7" and "--data-dir /d", and checks that each one lands in its field.
    app::OptionsResult r = app::parseOptions(std::vector<std::string>{"--headless", "--frames=7", "--data-dir", "/d",
                                                                      "--snapshot", "s.png", "--log", "--fullscreen"});
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 7);
    EXPECT_EQ(r.options.dataDir, std::filesystem::path("/d"));
    EXPECT_EQ(r.options.snapshot, std::filesystem::path("s.png"));
    EXPECT_TRUE(r.options.log);
    EXPECT_TRUE(r.options.fullscreen);
    // An option that was not given stays unset, which differs from one given with an empty value:
    // that is an error in the table above.
    EXPECT_FALSE(r.options.scenario);
}

struct ProgramRun : ::testing::Test {
    std::filesystem::path dir;
    std::ostringstream out, err;
    void SetUp() override {
        // The folder carries the test's name, so two tests of this fixture never share one. It is
        // removed before it is made, because a run that was broken off never reached TearDown.
        dir = std::filesystem::temp_directory_path() /
              ("pexo-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Goes through the parser, as a real start does. The environment handed over is a fixed, empty
    // one, so variables set on the machine do not reach the program by this route.
    int run(std::vector<std::string> args) {
        return app::runProgram(args, out, err, platform::fixedEnvironment({}));
    }
    // Skips the parser, for tests that set fields directly, such as the wait for a pipe.
    int runWith(const app::ProgramOptions& options) { return app::runProgram(options, out, err, platform::fixedEnvironment({})); }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return dir / name;
    }
    static bool isPng(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        // Zeroed first, so a missing or too short file compares unequal instead of leaving the
        // bytes undefined.
        char magic[4] = {};
        in.read(magic, 4);
        return std::string(magic, 4) == "\x89PNG";
    }
};

TEST_F(ProgramRun, ABadCommandLineExitsWithTwo) {
    EXPECT_EQ(run({"--bogus"}), 2);
    // Compares the whole stream, so it has to come before the next run adds its own message.
    EXPECT_EQ(err.str(), "pexo: unknown option '--bogus' (see pexo --help)\n");
    EXPECT_EQ(run({"--headless", "--frames", "many"}), 2);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(ProgramRun, HelpAndVersionPrintAndExit) {
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(out.str().find("usage: pexo [options]"), std::string::npos);
    EXPECT_NE(out.str().find("--scenario FILE"), std::string::npos);
    out.str("");
    EXPECT_EQ(run({"--version"}), 0);
    EXPECT_EQ(out.str(), std::string("pexo ") + PEXO_VERSION + "\n");
}

// The same exit code is expected in three states: no library folder, an empty one, and an empty
// one with the sandbox asked for, which looks for a different root symbol.
TEST_F(ProgramRun, AMissingRootSymbolIsAClearErrorWithExitCodeOne) {
    app::ProgramOptions o;
    o.headless = true;
    o.frames = 1;
    o.dataDir = dir / "data";
    o.assetsDir = dir / "assets";
    // No art library at all: the game cannot go on without it.
    std::filesystem::create_directories(dir / "assets");
    EXPECT_EQ(runWith(o), 1);
    EXPECT_NE(err.str().find("pexo: the art library has no symbol 'Main' (0 symbols loaded from " +
                             (dir / "assets" / "library").string() + ")"),
              std::string::npos)
        << err.str();
    err.str("");
    std::filesystem::create_directories(dir / "assets" / "library");
    EXPECT_EQ(runWith(o), 1);
    EXPECT_NE(err.str().find("the art library has no symbol 'Main'"), std::string::npos) << err.str();
    err.str("");
    o.sandbox = true;
    EXPECT_EQ(runWith(o), 1);
    EXPECT_NE(err.str().find("the art library has no symbol 'SandboxRoot'"), std::string::npos) << err.str();
}

TEST_F(ProgramRun, HeadlessFramesEndWithASnapshotOfTheSandbox) {
    const auto shot = dir / "last.png";
    // No scenario is needed here, since --frames alone bounds a headless run. The data folder does
    // not exist yet; the run has to make it.
    EXPECT_EQ(run({"--sandbox", "--headless", "--frames", "3", "--data-dir", (dir / "data").string(), "--snapshot",
                   shot.string()}),
              0)
        << err.str();
    EXPECT_TRUE(isPng(shot));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "data")) << "the storage root is made";
}

TEST_F(ProgramRun, AScenarioSetsTheExitCode) {
    const auto good = write("good.scenario",
                            "load library/sandbox.json SandboxRoot\n"
                            "click mcDoor\n"
                            "until text txtStatus \"Door open\" within 60\n"
                            "snapshot open.png\n");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", good.string()}), 0) << err.str();
    // Each of the four lines counts as one step: load, click, until and snapshot.
    EXPECT_EQ(out.str(), "scenario good.scenario: 4 passed, 0 failed\n");
    // The scenario named the file without a folder, and it turns up under the data folder.
    EXPECT_TRUE(isPng(dir / "data" / "open.png"));

    out.str("");
    const auto bad = write("bad.scenario", "load library/sandbox.json SandboxRoot\nexpect frame mcDoor 7\n");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", bad.string()}), 1);
    EXPECT_NE(err.str().find("bad.scenario:2: expected frame 7 of mcDoor, got 1"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "scenario bad.scenario: 1 passed, 1 failed\n");

    err.str("");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", (dir / "none.scenario").string()}), 1);
    EXPECT_NE(err.str().find("none.scenario:0: cannot read the scenario file"), std::string::npos) << err.str();
}

TEST_F(ProgramRun, AScenarioThatIsNoFileIsRefused) {
    // A folder is a wrong command line, not an empty scenario that passes.
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", dir.string()}), 2);
    EXPECT_NE(err.str().find("--scenario needs a scenario file, '" + dir.string() + "' is a folder"),
              std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");

    // A device without end is read up to the limit only.
    err.str("");
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario", "/dev/zero"}), 1);
    EXPECT_NE(err.str().find("zero:0: the scenario file /dev/zero is larger than 1 MiB"), std::string::npos)
        << err.str();
}

// A scenario from a pipe: one with a writer is read to its end (as the shell's
// --scenario <(cat FILE) gives it), a named pipe that nobody writes to is a
// failed run after the wait, never a run that hangs.
TEST_F(ProgramRun, AScenarioFromAPipeIsReadAndASilentOneFailsInTime) {
    // 38 bytes for the first line and 13 for the second, line ends included: the 51 bytes that the
    // last message of this test reports.
    const std::string text = "load library/sandbox.json SandboxRoot\nclick mcDoor\n";
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // So few bytes fit in the pipe's buffer, so the write returns although nobody reads yet.
    // Closing the writing end afterwards is what gives the reader its end of file.
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), ssize_t(text.size()));
    ::close(ends[1]);
    EXPECT_EQ(run({"--headless", "--data-dir", (dir / "data").string(), "--scenario",
                   "/dev/fd/" + std::to_string(ends[0])}),
              0)
        << err.str();
    ::close(ends[0]);
    // The path is /dev/fd/N, so the scenario's name in the summary is the bare descriptor number.
    EXPECT_EQ(out.str(), "scenario " + std::to_string(ends[0]) + ": 2 passed, 0 failed\n");

    // A named pipe whose writer comes late.
    const auto fifo = dir / "late.scenario";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    app::ProgramOptions o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.scenario = fifo;
    // Opening a named pipe for writing blocks until a reader opens it, so this needs a thread of
    // its own. It uses the text and the path by reference and is joined while both still exist.
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ofstream(fifo) << text;  // opens once the program reads
    });
    out.str("");
    EXPECT_EQ(runWith(o), 0) << err.str();
    writer.join();
    EXPECT_EQ(out.str(), "scenario late.scenario: 2 passed, 0 failed\n");

    // Nobody writes: the run fails after the wait and says why.
    o.scenarioPipeWait = std::chrono::milliseconds(200);
    out.str("");
    EXPECT_EQ(runWith(o), 1);
    EXPECT_NE(err.str().find("late.scenario:0: the scenario file " + fifo.string() +
                             " is a pipe that nothing wrote to for 200 ms: is anything writing to it?"),
              std::string::npos)
        << err.str();

    // The whole scenario arrives, but the writer keeps the pipe open: the run
    // fails after the wait and says how much came and that it was never closed.
    ASSERT_EQ(::pipe(ends), 0);
    // This time the writing end stays open during the run, so the reader gets all the bytes but no
    // end of file.
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), ssize_t(text.size()));
    const std::string open = "/dev/fd/" + std::to_string(ends[0]);
    o.scenario = open;
    err.str("");
    EXPECT_EQ(runWith(o), 1);
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_NE(err.str().find("the scenario file " + open +
                             " is a pipe that delivered 51 bytes and then nothing for 200 ms, and its writer never "
                             "closed it: a scenario is read once its writer closes the pipe"),
              std::string::npos)
        << err.str();
}

}  // namespace
