// The logger: decoration, the two buffers and the cut of the game buffer,
// and the log files with the previous run's kept as the second file.
#include <gtest/gtest.h>

#include "engine/logger.h"
#include "engine_fixture.h"

namespace {

// Builds the context of a line written while the game frame is up, with keepLines on so that it
// reaches a buffer. The other fields keep their defaults; tests copy the result and change one
// field to vary a single condition.
Logger::Context gameFrame(int frameCounter = 0) {
    Logger::Context c;
    c.onGameFrame = true;
    c.frameCounter = frameCounter;
    c.keepLines = true;
    return c;
}

// The second argument of writeLog asks for the date, the third for skipping a repeat. A line off
// the game frame comes back bare.
TEST(Logger, DecoratesLinesOfTheGameFrameOnly) {
    Logger log;
    Logger::Context pre;
    pre.keepLines = true;
    EXPECT_EQ(log.writeLog("antes", false, false, pre), "antes");
    EXPECT_EQ(log.writeLog("en juego", false, false, gameFrame(12)), "en juego( ENTERFRAME=12)");
    Logger::Context flow = gameFrame(12);
    flow.mainFlowPassedFrames = 4;
    EXPECT_EQ(log.writeLog("flujo", false, false, flow), "flujo( ENTERFRAME=12)");  // the frame counter wins
    log.LogFrameCounter = false;
    // With LogFrameCounter off, the same context falls back to the main flow's 4 passed frames.
    // The next line has no such frames set, so ENTERFRAME returns even though the switch is still
    // off.
    EXPECT_EQ(log.writeLog("flujo", false, false, flow), "flujo( PF=4)");
    EXPECT_EQ(log.writeLog("sin flujo", false, false, gameFrame(3)), "sin flujo( ENTERFRAME=3)");
    Logger::Context dated = pre;
    dated.dateText = "2026-01-02 03:04:05";
    EXPECT_EQ(log.writeLog("fecha:", true, false, dated), "fecha:2026-01-02 03:04:05");
    // Just the two lines sent off the game frame are here, each ended by CR LF; those of the game
    // frame went to the other buffer.
    EXPECT_EQ(log.PreGameLog, "antes\r\nfecha:2026-01-02 03:04:05\r\n");
}

TEST(Logger, SkipsARepeatOnlyWhenAskedAndOnlyOfThePreviousLine) {
    Logger log;
    Logger::Context c;
    c.keepLines = true;
    EXPECT_TRUE(log.writeLog("a", false, true, c));
    // A skipped line gives a result that tests false, which is how a caller tells it from a
    // written one.
    EXPECT_FALSE(log.writeLog("a", false, true, c));
    EXPECT_TRUE(log.writeLog("a", false, false, c));
    EXPECT_TRUE(log.writeLog("b", false, true, c));
    // Kept although "a" was logged before, because "b" came in between: the comparison looks back
    // one line, not through the buffer.
    EXPECT_TRUE(log.writeLog("a", false, true, c));
    EXPECT_EQ(log.PreGameLog, "a\r\na\r\nb\r\na\r\n");
    EXPECT_EQ(log.LastLogLine, "a");
}

TEST(Logger, KeepsLinesOnlyInTheTestBuildOrWhenSavingTheLog) {
    Logger log;
    Logger::Context c = gameFrame();
    c.keepLines = false;
    // The line is still processed and returned; keepLines governs the buffers alone.
    EXPECT_TRUE(log.writeLog("x", false, false, c));
    EXPECT_TRUE(log.GameLog.empty());
    EXPECT_TRUE(log.PreGameLog.empty());
}

TEST(Logger, CutsTheGameBufferToItsLast30000CharactersOnceLongerThan30001) {
    Logger log;
    const Logger::Context c = gameFrame(0);
    // Each kept line is the text, "( ENTERFRAME=0)" and CR LF: 17 more characters.
    const std::string line(83, 'y');
    for (int i = 0; i < 299; ++i) log.writeLog(line, false, false, c);
    log.writeLog(std::string(67, 'y'), false, false, c);
    // 299 lines of 83 + 17 make 29900 characters, and the one of 67 + 17 brings them to 29984. The
    // empty line then adds 17 and lands exactly on 30001.
    ASSERT_EQ(log.GameLog.size(), 299u * 100u + 84u);
    log.writeLog("", false, false, c);
    EXPECT_EQ(log.GameLog.size(), 30001u);  // not cut
    log.writeLog("last", false, false, c);
    // "last" adds 4 + 17, so the buffer reaches 30022 and is cut to the limit. The cut drops the
    // oldest characters, so the newest line survives whole.
    EXPECT_EQ(log.GameLog.size(), Logger::GameLogLimit);
    EXPECT_TRUE(log.GameLog.ends_with("last( ENTERFRAME=0)\r\n"));
}

TEST(Logger, NeverCutsThePreGameBuffer) {
    Logger log;
    Logger::Context c;
    c.keepLines = true;
    for (int i = 0; i < 400; ++i) log.writeLog(std::string(98, 'p'), false, false, c);
    // 400 lines of 98 characters plus CR LF, with no decoration off the game frame, go well past
    // the game buffer's limit.
    EXPECT_EQ(log.PreGameLog.size(), 40000u);
}

TEST(Logger, TheWindowShowsBothBuffersWhileOpen) {
    platform::TextFieldDef def;
    platform::Clip::Ptr window = platform::Clip::createTextField("txtLog", def, nullptr);
    window->visible = false;
    Logger log;
    Logger::Context c = gameFrame(1);
    c.window = window.get();
    log.writeLog("uno", false, false, c);
    EXPECT_EQ(window->text(), "");  // closed: not refreshed
    // showLog toggles: this call opens the window, places it and fills it with what was logged
    // while it was closed; the later one hides it and empties its text.
    log.showLog(window.get());
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(window->x, 10);
    EXPECT_EQ(window->y, 30);
    EXPECT_EQ(window->text(), log.GameLog);
    log.writeLog("dos", false, false, c);
    // A write refreshes the open window with both buffers joined by CR LF. The pre-game one is
    // empty here, so the text now starts with a line break that it lacked on opening.
    EXPECT_EQ(window->text(), log.PreGameLog + "\r\n" + log.GameLog);
    log.showLog(window.get());
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(window->text(), "");
}

class LogFiles : public engine_test::GameTest {};

// A failed read gives "<missing>", so an absent file can't be confused with an empty one, which
// gives "".
std::string fileText(platform::Storage& storage, std::string_view path) {
    platform::ReadResult r = storage.readFile(path);
    return r.ok() ? std::string(r.bytes.begin(), r.bytes.end()) : "<missing>";
}

TEST_F(LogFiles, TheFirstSaveOfARunKeepsThePreviousLogAsTheSecondFile) {
    // Must come before start, so that the run finds a log already in place.
    ASSERT_TRUE(storage.writeText("Pexo/log.txt", "the previous run"));
    MainSettings settings;
    settings.SaveLog = true;
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}), settings);
    frame();  // storage set up
    main().writeLog("una linea");
    engine().SaveLog();
    EXPECT_EQ(fileText(storage, "Pexo/log_2.txt"), "the previous run");
    const std::string first = fileText(storage, "Pexo/log.txt");
    EXPECT_EQ(first, main().logger.PreGameLog + "\r\n" + main().logger.GameLog);
    EXPECT_NE(first.find("una linea"), std::string::npos);

    main().writeLog("otra linea");
    engine().SaveLog();
    // Moving the log again would have put this run's first save here and lost the previous run's
    // text.
    EXPECT_EQ(fileText(storage, "Pexo/log_2.txt"), "the previous run");  // only once per run
    EXPECT_NE(fileText(storage, "Pexo/log.txt").find("otra linea"), std::string::npos);
}

TEST_F(LogFiles, NothingIsWrittenUnlessLogSavingIsOn) {
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
    frame();
    main().writeLog("una linea");
    // SaveLog is called directly, so it is the default settings that keep both files from
    // appearing.
    engine().SaveLog();
    EXPECT_FALSE(storage.exists("Pexo/log.txt"));
    EXPECT_FALSE(storage.exists("Pexo/log_2.txt"));
}

TEST_F(LogFiles, WithLoggingOffAWriteHasNoEffectAtAll) {
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}));
    main().LogEnabled = false;
    const size_t lines = stage.log().lines().size();
    main().writeLog("nada");
    EXPECT_EQ(stage.log().lines().size(), lines);
    // The dropped line must not become the previous line either, or a later repeat check would
    // compare against text that was never logged.
    EXPECT_NE(main().logger.LastLogLine, "nada");
    EXPECT_TRUE(main().logger.GameLog.empty());
}

TEST_F(LogFiles, TheExitingEventWritesTheLog) {
    MainSettings settings;
    settings.SaveLog = true;
    start(engine_test::emptyScenes({"CUARTO_DORMITORIO"}), settings);
    frame();
    // With the log written, a request to end that could be refused is let through.
    EXPECT_FALSE(game->appEvents().exiting().defaultPrevented);
    // The event's own line is in the file, so it is logged before the save.
    EXPECT_NE(fileText(storage, "Pexo/log.txt").find("onApplicationExiting!!!!!!!!!!!!!"), std::string::npos);
    game->shutdown();
}

}  // namespace
