/*
 * Plays short text scripts on a stage built in memory and checks what they do to it and what the
 * runner reports. The first tests call the parsing helpers alone; the rest share a fixture whose
 * SetUp builds a library, a root clip and a runner writing to two string streams. A script is
 * split into words, the form of its lines is checked, and only then is it played line by line. The
 * stage, its log and the streams keep their content from one play to the next within a test, so
 * the loops clear what they compare before each case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/library.h"
#include "platform/stage.h"
#include "scenario/arguments.h"
#include "scenario/key_names.h"
#include "scenario/scenario_parser.h"
#include "scenario/scenario_runner.h"

using namespace platform;
using scenario::RunResult;
using scenario::Runner;

namespace {

// --- splitting lines --------------------------------------------------------------

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
    const char* error = nullptr;  // a fragment of the message, when the line must not split
};

TEST(ScenarioParser, SplitsLinesIntoWords) {
    const SplitCase cases[] = {
        {"click mcDoor", {"click", "mcDoor"}},
        {"  wait\t3  ", {"wait", "3"}},
        {"log \"two words\"", {"log", "two words"}},
        {"text t \"say \\\"hi\\\"\"", {"text", "t", "say \"hi\""}},
        {"log \"a\\\\b\"", {"log", "a\\b"}},
        {"log \"a\\nb\"", {"log", "a\nb"}},
        {"log \"c:\\x\"", {"log", "c:\\x"}},
        {"text t \"\"", {"text", "t", ""}},
        {"log \"#kept\" # dropped", {"log", "#kept"}},
        {"click 10,20 # press it", {"click", "10,20"}},
        {"click mc#1", {"click", "mc#1"}},
        {"expect colour #203040", {"expect", "colour"}},
        {"# a whole comment", {}},
        {"", {}},
        {"log \"open", {}, "unterminated quote"},
        {"log \"a\"b", {}, "closing quote must end the word"},
        {"log a\"b\"", {}, "quote inside a word"},
    };
    // The trace names the case that failed. For a line that must not split, only a fragment of the
    // message is compared, so its wording can grow without breaking the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        scenario::SplitResult r = scenario::splitWords(c.line);
        if (c.error) {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        } else {
            EXPECT_TRUE(r.ok()) << r.error;
            EXPECT_EQ(r.words, c.words);
        }
    }
}

TEST(ScenarioParser, KeepsLineNumbersAcrossBlankLinesCommentsAndCrLf) {
    // The text starts with the three bytes of a UTF-8 byte order mark, mixes CR LF with plain LF
    // and has no newline at its end. The \xBF escape stops at the w because w is no hex digit; a
    // first word starting with a to f would be swallowed by the escape.
    scenario::Script s = scenario::parseScript("\xEF\xBB\xBFwait 1\r\n\r\n# note\r\n  click 1,2\r\nlog \"bad\nwait 2", "x.scenario");
    ASSERT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.lines[0].number, 1);
    EXPECT_EQ(s.lines[0].words, (std::vector<std::string>{"wait", "1"}));
    EXPECT_EQ(s.lines[1].number, 4);
    // The source text loses its leading blanks and the CR of its line ending.
    EXPECT_EQ(s.lines[1].source, "click 1,2");
    EXPECT_EQ(s.lines[2].number, 6);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 5);
}

TEST(ScenarioParser, AFileThatCannotBeReadIsAnErrorNotACrash) {
    scenario::Script s = scenario::readScript("/nonexistent/dir/none.scenario");
    EXPECT_EQ(s.name, "none.scenario");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, 0);

    // Both paths can be opened on a Unix-like system yet hold no scenario. /dev/zero never ends
    // and states no useful size, so the 1 MiB limit has to hold on the bytes read; a reader that
    // went on to the end of the file would never return.
    const std::pair<const char*, const char*> unreadable[] = {
        {"/tmp", "/tmp is a folder, not a scenario file"},
        {"/dev/zero", "the scenario file /dev/zero is larger than 1 MiB: not a scenario"},
    };
    for (const auto& [file, message] : unreadable) {
        s = scenario::readScript(file);
        ASSERT_EQ(s.errors.size(), 1u) << file;
        EXPECT_EQ(s.errors[0].line, 0);
        EXPECT_EQ(s.errors[0].message, message);
        EXPECT_TRUE(s.lines.empty());
    }
}

TEST(ScenarioArguments, ReadNumbersPointsAndKeys) {
    EXPECT_EQ(scenario::parseInteger("12"), 12);
    EXPECT_EQ(scenario::parseInteger("+3"), 3);
    EXPECT_EQ(scenario::parseInteger("-3"), -3);
    // The whole text must be a number, so "12x" is refused and not read as 12. "+" has no digits,
    // and 99999999999 does not fit a 32-bit int.
    for (const char* bad : {"", "1.5", "12x", "x", "+", "99999999999"}) EXPECT_FALSE(scenario::parseInteger(bad)) << bad;
    EXPECT_EQ(scenario::parseNumber("-0.5"), -0.5);
    // "nan" and "inf" are refused although the C library functions read them, since they would
    // spoil later comparisons; 1e999 is beyond the range of a double.
    for (const char* bad : {"", "nan", "inf", "1,5", "1e999"}) EXPECT_FALSE(scenario::parseNumber(bad)) << bad;

    // A point is either one word "x,y" or two number words. The used count tells the caller how
    // many words to skip to reach the next argument: 1 for "10,20" at index 0, 2 for "30" "40" at
    // index 1.
    std::vector<std::string> words{"10,20", "30", "40", "mcDoor"};
    auto one = scenario::parsePoint(words, 0);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->point, (Point{10, 20}));
    EXPECT_EQ(one->used, 1u);
    auto two = scenario::parsePoint(words, 1);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->point, (Point{30, 40}));
    EXPECT_EQ(two->used, 2u);
    EXPECT_FALSE(scenario::parsePoint(words, 2));  // "40" "mcDoor"
    // The last word is not a number, and no second word follows it, so the reader must also not
    // step past the end of the list.
    EXPECT_FALSE(scenario::parsePoint(words, 3));

    // Names match in either case, and a letter gives the code of its capital: "a" is 65. Digits
    // are read as a key code and not as the digit key, so "27" is the same key as "escape" and "0"
    // is code 0.
    const std::pair<const char*, int> keysTable[] = {{"escape", keys::Escape}, {"ESC", keys::Escape}, {"enter", keys::Enter},
                                                     {"space", keys::Space},   {"left", keys::Left},  {"f1", keys::F1},
                                                     {"F12", keys::F12},       {"f11", keys::F11},    {"a", 65},
                                                     {"Z", 90},                {"27", 27},            {"0", 0}};
    for (const auto& [name, code] : keysTable) EXPECT_EQ(scenario::keyCode(name), code) << name;
    // Each of these is just outside an accepted form: f-keys run from 1 to 12, codes from 0 to
    // 255, a letter must stand alone and a name must match in full.
    for (const char* bad : {"", "f0", "f13", "256", "-1", "escapes", "ab", "1x"}) EXPECT_FALSE(scenario::keyCode(bad)) << bad;
}

// --- a stage to play on -------------------------------------------------------------

Symbol boxSymbol(std::string name, double w, double h, int frames = 1) {
    // The box starts at 0,0 of its own clip, so a placed clip's x and y are its top left corner
    // and its centre is x + w/2, y + h/2. The expected points in the tests below are worked out
    // that way.
    Symbol s;
    s.name = std::move(name);
    s.frameCount = frames;
    s.shapes.push_back(ShapeDef{ShapeKind::Rect, Rect::of(0, 0, w, h)});
    return s;
}

ChildPlacement placed(std::string name, std::string symbol, double x, double y) {
    // Only the name, symbol and position are set here; visibility and alpha keep their defaults
    // until a caller changes them.
    ChildPlacement p;
    p.instanceName = std::move(name);
    p.symbol = std::move(symbol);
    p.x = x;
    p.y = y;
    return p;
}

// A root with a door (stopped on frame 1 by its start rule, "Open" at 2, an
// end marker that stops it at 10), a looping clip, a status text, a hidden
// holder, an alpha-0 area, and one box covering another.
struct ScenarioRun : ::testing::Test {
    // Members are destroyed in reverse order, so the runner goes before the streams, the library
    // and the stage it was given. Keep it declared after them.
    Stage stage;
    Library library;
    std::ostringstream out, err;
    std::unique_ptr<Runner> runner;
    // Names of the clips whose click listener ran, in order. Only the five clips listed in SetUp
    // record here.
    std::vector<std::string> clicks;

    void SetUp() override {
        library.attach(stage.runtime());
        // The door covers 100..150 by 100..180 once placed, so its centre is 125,140. Because it
        // rests on frame 1, waiting alone never opens it; a test has to click it or the frame
        // checks stay at 1.
        Symbol door = boxSymbol("Door", 50, 80, 10);
        door.labels = {{"Closed", 1}, {"Open", 2}};
        door.frameSteps = {{1, {{StepKind::StartRule}}}, {10, {{StepKind::EndMarkerThenStop}}}};
        library.add(door);
        library.add(boxSymbol("Loop", 20, 20, 4));
        library.add(boxSymbol("Box", 40, 40));
        // The holder has a box of its own, exactly under its child "inner". When inner takes no
        // pointer, a press at that point therefore falls to the holder and not to the root.
        Symbol holder = boxSymbol("Holder", 40, 40);
        holder.children.push_back(placed("inner", "Box", 0, 0));
        library.add(holder);

        Symbol root;
        root.name = "Root";
        root.children.push_back(placed("mcDoor", "Door", 100, 100));
        root.children.push_back(placed("mcLoop", "Loop", 300, 0));
        ChildPlacement status;
        // A text child has no symbol. Its place comes from the rectangle in its text definition,
        // which starts at 10,400.
        status.instanceName = "txtStatus";
        status.text = TextFieldDef{};
        status.text->rect = Rect::of(10, 400, 200, 20);
        status.text->text = "Closed";
        status.y = 0;
        root.children.push_back(status);
        ChildPlacement hidden = placed("mcHidden", "Holder", 500, 100);
        hidden.visible = false;
        root.children.push_back(hidden);
        ChildPlacement ghost = placed("mcGhost", "Box", 600, 100);
        ghost.alpha = 0;
        root.children.push_back(ghost);
        root.children.push_back(placed("mcFar", "Box", 200, -3000));
        // The stage is 800 wide, so only 780..800 of this 40 wide box can be pointed at.
        root.children.push_back(placed("mcEdge", "Box", 780, 100));
        // These two share one place and size, and the later child lies on top. Their order
        // matters: swapped, mcUnder would take the press at 720,320 and the covering cases would
        // fail.
        root.children.push_back(placed("mcUnder", "Box", 700, 300));
        root.children.push_back(placed("mcCover", "Box", 700, 300));
        library.add(root);
        // The root has to be in place before the listeners below are added, since they are
        // attached to clips found by name in it.
        stage.setRoot(library.instantiate("Root", "root", stage.runtime()));

        for (const char* name : {"mcDoor", "mcGhost", "mcEdge", "mcUnder", "mcCover"})
            stage.find(name)->addListener(PointerEventType::Click, "test", [this, name](PointerEvent&) {
                // The name is captured by value, but it is a pointer to a string literal, so it
                // stays valid after the loop has ended.
                clicks.push_back(name);
            });
        // A second listener on the door, next to the recording one; a click runs both. The jump to
        // "Open" takes effect at once, so a check right after the click sees frame 2 without a
        // frame having run.
        stage.find("mcDoor")->addListener(PointerEventType::Click, "open", [this](PointerEvent&) {
            stage.find("mcDoor")->gotoAndPlay("Open");
        });

        // No runFrame is set, so this runner advances the stage by itself. Summaries go to out and
        // failures to err, which lets tests compare either one as a whole.
        scenario::RunnerOptions options;
        options.out = &out;
        options.err = &err;
        runner = std::make_unique<Runner>(stage, library, std::move(options));
    }

    // The name given here becomes the prefix of the messages, as in "t.scenario:2: ". Repeated
    // plays go on with the same stage, so a door opened by one play is still open in the next.
    RunResult play(std::string_view text) { return runner->runText(text, "t.scenario"); }
    bool errorsHave(std::string_view fragment) const { return err.str().find(fragment) != std::string::npos; }
};

// --- lines that do not check: nothing plays ---------------------------------------

struct BadLine {
    const char* line;
    const char* message;  // the whole report, after "t.scenario:2: "
};

// The form of the whole script is checked before its first line plays. Each bad line follows a
// good log line; if checking were done line by line while playing, "played" would reach the log.
TEST_F(ScenarioRun, LinesThatDoNotCheckAreReportedWithTheirLineAndNothingPlays) {
    // Some cases depend on the order of checks. "hit 1 2 mcDoor" has three arguments, enough for
    // the minimum, but the point uses two of them, so only one of the two words wanted after it is
    // left. "#FFFFFF" without quotes is dropped as a comment, so pixel counts one argument. "click
    // 10" looks like a number and is reported as a bad point, not as an unknown clip. The column
    // in the quote message counts from 1. A near miss gets a suggestion; "frobnicate" is near
    // nothing.
    const BadLine cases[] = {
        {"wait abc", "wait: 'abc' is not a whole number of frames"},
        {"wait 1.5", "wait: '1.5' is not a whole number of frames"},
        {"wait -2", "wait: a frame count cannot be negative (-2)"},
        {"wait", "wait: expected 1 argument, got 0 (usage: wait FRAMES)"},
        {"clik mcDoor", "unknown command 'clik' (did you mean 'click'?)"},
        {"frobnicate", "unknown command 'frobnicate'"},
        {"click", "click: expected 1 to 2 arguments, got 0 (usage: click TARGET)"},
        {"click 10,x", "click: '10,x' is not a point (x,y or two numbers)"},
        {"click 10", "click: '10' is not a point (x,y or two numbers)"},
        {"click mcDoor now", "click: unexpected word 'now' after the target"},
        {"key hold escape", "key: 'hold' is not down, up or press"},
        {"key down bogus", "key: unknown key 'bogus' (keys: backspace, tab, enter, return, shift, control, ctrl, alt, "
                           "escape, esc, space, pageup, pagedown, end, home, left, up, right, down, insert, delete, "
                           "f1..f12, a..z, or a key code 0..255)"},
        {"expect frme mcDoor 1", "expect: unknown check 'frme' (did you mean 'frame'?)"},
        {"expect frame mcDoor x", "expect: frame: 'x' is not a whole number"},
        {"expect frame mcDoor", "expect: frame: expected 2 arguments, got 1 (usage: frame PATH N)"},
        {"expect playing mcDoor maybe", "expect: playing: 'maybe' is not true or false"},
        {"expect position mcDoor 1 y", "expect: position: 'y' is not a number"},
        {"expect width mcDoor >> 0", "expect: width: '>>' is not a comparison (=, !=, <, <=, >, >=)"},
        {"expect hit 1,2 mcDoor", "expect: hit: expected 3 to 4 arguments, got 2 (usage: hit POINT PATH true|false)"},
        {"expect hit 1 2 mcDoor", "expect: hit: expected 2 words after the target, got 1"},
        {"expect pixel 1,2 red", "expect: pixel: 'red' is not a colour RRGGBB"},
        {"expect pixel 1,2 #FFFFFF", "expect: pixel: expected 2 to 4 arguments, got 1 (usage: pixel POINT RRGGBB [TOLERANCE])"},
        {"expect", "expect: expected at least 1 argument, got 0 (usage: expect CHECK...)"},
        {"until frame mcDoor 10 in 5", "until: expected 'within FRAMES' at the end"},
        {"until frame mcDoor 10 within soon", "until: 'soon' is not a whole number of frames"},
        {"until frme mcDoor 10 within 5", "until: unknown check 'frme' (did you mean 'frame'?)"},
        {"snapshot a.png big", "snapshot: expected 'overlay' or nothing after the file, got 'big'"},
        {"log \"open", "unterminated quote (opened at column 5)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The report is compared in full and the log is searched, so text left by the case before
        // would give a false result.
        err.str("");
        out.str("");
        stage.log().clear();
        RunResult r = play(std::string("log \"played\"\n") + c.line + "\n");
        EXPECT_EQ(err.str(), std::string("t.scenario:2: ") + c.message + "\n");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.failed, 1);
        // The good first line is not counted as passed, because it never played.
        EXPECT_EQ(r.passed, 0);
        EXPECT_FALSE(stage.log().contains("played")) << "a scenario that does not check must not play";
        EXPECT_EQ(out.str(), "scenario t.scenario: 0 passed, 1 failed\n");
    }
}

TEST_F(ScenarioRun, AScenarioWithNothingToPlayFails) {
    for (const char* text : {"", "\n\n", "# only a comment\n   \n"}) {
        SCOPED_TRACE(text);
        err.str("");
        out.str("");
        RunResult r = play(text);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(err.str(), "t.scenario:1: the scenario has no lines to play\n");
        EXPECT_EQ(out.str(), "scenario t.scenario: 0 passed, 1 failed\n");
    }
}

TEST_F(ScenarioRun, EveryBadLineIsListed) {
    // Checking goes on after the first bad line, so one run lists them all. The failed count is
    // the number of bad lines, here 2, and the good line between them adds nothing.
    RunResult r = play("wait x\nlog ok\nclick\n");
    EXPECT_EQ(r.failed, 2);
    EXPECT_TRUE(errorsHave("t.scenario:1: "));
    EXPECT_TRUE(errorsHave("t.scenario:3: "));
}

// --- playing --------------------------------------------------------------------------

TEST_F(ScenarioRun, AFailedExpectIsReportedAndTheRunGoesOn) {
    RunResult r = play(
        "wait 2\n"
        "expect frame mcDoor 3\n"
        "\n"
        "expect label mcDoor Open   # still closed\n"
        "log \"still here\"\n"
        "expect frame mcDoor 1\n");
    EXPECT_EQ(err.str(),
              "t.scenario:2: expected frame 3 of mcDoor, got 1\n"
              "t.scenario:4: expected label \"Open\" of mcDoor, got \"Closed\" (frame 1)\n");
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(r.passed, 3);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(stage.log().contains("still here"));
    EXPECT_EQ(out.str(), "scenario t.scenario: 3 passed, 2 failed\n");
}

TEST_F(ScenarioRun, AFailedActionStopsTheRun) {
    // The misspelt clip gets through the check of form, as paths are looked up only when their
    // line plays. A failed action ends the run because the lines after it would act on a stage in
    // the wrong state.
    RunResult r = play("click mcDor\nlog \"after\"\nwait 1\n");
    EXPECT_FALSE(stage.log().contains("after"));
    EXPECT_EQ(r.failed, 1);
    // Lines left over are counted apart from the failures, and the summary line leaves them out.
    EXPECT_EQ(r.notRun, 2);
    EXPECT_TRUE(errorsHave("t.scenario:1: no clip 'mcDor': the root has no child 'mcDor' (children: mcDoor, mcLoop,"));
    EXPECT_TRUE(errorsHave("t.scenario:1: stopped here; 2 more lines not played"));
    EXPECT_EQ(out.str(), "scenario t.scenario: 0 passed, 1 failed\n");
}

TEST_F(ScenarioRun, ClickingTheDoorPlaysItToItsEndMarker) {
    RunResult r = play(
        "wait 5\n"
        "expect frame mcDoor 1\n"
        "click mcDoor\n"
        "expect label mcDoor Open\n"
        "until frame mcDoor 10 within 20\n"
        "expect playing mcDoor false\n"
        "wait 3\n"
        "expect frame mcDoor 10\n");
    EXPECT_TRUE(r.ok()) << err.str();
    // Each of the eight lines counts once, whether it is an action, a wait or a check, and however
    // many frames it runs.
    EXPECT_EQ(r.passed, 8);
    EXPECT_EQ(clicks, (std::vector<std::string>{"mcDoor"}));
    // 5 frames of waiting, 8 from "Open" (frame 2) to frame 10, 3 more.
    EXPECT_EQ(runner->framesPlayed(), 16u);
}

TEST_F(ScenarioRun, UntilFailsAfterItsFramesAndStops) {
    // Unlike expect, a failed until stops the run. Its check is tried again as frames run, up to
    // exactly 5, and the last reason it gave is added to the message.
    RunResult r = play("until frame mcDoor 10 within 5\nlog \"after\"\n");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(runner->framesPlayed(), 5u);
    EXPECT_EQ(err.str(),
              "t.scenario:1: frame mcDoor 10 still not true after 5 frames: expected frame 10 of mcDoor, got 1\n"
              "t.scenario:1: stopped here; 1 more line not played\n");
    EXPECT_FALSE(stage.log().contains("after"));
}

TEST_F(ScenarioRun, UntilThatAlreadyHoldsRunsNoFrame) {
    // The condition is tested before the first frame, so a limit of 0 is allowed and asks whether
    // it holds right now.
    EXPECT_TRUE(play("until frame mcDoor 1 within 0\nuntil playing mcLoop true within 0\n").ok()) << err.str();
    EXPECT_EQ(runner->framesPlayed(), 0u);
}

TEST_F(ScenarioRun, TheRunnerPlaysFramesThroughTheGivenMainLoop) {
    int ticks = 0;
    scenario::RunnerOptions options;
    options.out = &out;
    options.err = &err;
    // A given runFrame replaces the runner's own way of advancing, so the callback has to run the
    // stage's frame itself; without that call the door would stay shut and until would time out.
    options.runFrame = [&] {
        ++ticks;
        stage.runFrame();
    };
    Runner own(stage, library, std::move(options));
    EXPECT_TRUE(own.runText("wait 3\nclick mcDoor\nuntil frame mcDoor 10 within 8\n", "t.scenario").ok()) << err.str();
    // 3 frames of waiting and 8 from frame 2 to frame 10 make 11; the click runs none. The stage's
    // own count is equal, which shows that the runner added no frames beside the callback. The
    // limit of 8 is the smallest that works.
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(stage.framesRun(), 11u);
}

TEST_F(ScenarioRun, PointerTargetsMustBeThereVisibleAndUncovered) {
    struct Case {
        // The case plays as a script of one line, so its failure leaves no further lines to
        // report.
        const char* line;
        const char* error;  // nullptr: the click lands
        // The one name the listeners must record; null in the cases that fail, where nothing may
        // be recorded.
        const char* clicked;
    };
    const Case cases[] = {
        {"click mcDoor", nullptr, "mcDoor"},
        {"click 125,140", nullptr, "mcDoor"},
        {"click 125 140", nullptr, "mcDoor"},
        {"click mcGhost", nullptr, "mcGhost"},  // alpha 0 draws nothing but takes the pointer
        {"click mcCover", nullptr, "mcCover"},
        {"click 720,320", nullptr, "mcCover"},
        {"click mcEdge", nullptr, "mcEdge"},  // the half on the stage
        {"click mcFar", "mcFar is off the stage (at 200,-3000, 40 x 40)", nullptr},
        {"click mcHidden", "mcHidden is hidden", nullptr},
        {"click mcHidden.inner", "mcHidden.inner is hidden (mcHidden is not visible)", nullptr},
        {"click mcUnder", "mcUnder is covered at 720,320 by mcCover", nullptr},
        {"click mcNope", "no clip 'mcNope'", nullptr},
        {"click mcDoor.mcKnob", "no clip 'mcDoor.mcKnob': mcDoor has no child 'mcKnob' (it has no named children)", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        clicks.clear();
        err.str("");
        RunResult r = play(c.line);
        // A refused target must send no event at all, so the click list has to stay empty as well
        // as the message being right.
        if (c.error) {
            EXPECT_FALSE(r.ok());
            EXPECT_TRUE(errorsHave(c.error)) << err.str();
            EXPECT_TRUE(clicks.empty());
        } else {
            EXPECT_TRUE(r.ok()) << err.str();
            EXPECT_EQ(clicks, (std::vector<std::string>{c.clicked}));
        }
    }
}

// A part pointed at through an ancestor that takes its children's pointer
// is reached; a clip whose press would only go to the clip around it (it
// takes no pointer itself) is not.
TEST_F(ScenarioRun, APathIsPointedAtOnlyWhereThePressReachesIt) {
    // The holder starts hidden, and a hidden ancestor would be reported before any question of who
    // takes the pointer, so it is shown first. With mouseChildren off the press at inner lands on
    // the holder, which counts as reaching inner.
    Clip* holder = stage.find("mcHidden");
    holder->visible = true;
    holder->mouseChildren = false;
    EXPECT_TRUE(play("click mcHidden.inner").ok()) << err.str();
    // Now children answer for themselves but inner takes no pointer, so the same press falls to
    // the holder's own box. It would miss the clip the script named, so the line fails and tells
    // where the press goes.
    holder->mouseChildren = true;
    holder->child("inner")->mouseEnabled = false;
    err.str("");
    EXPECT_FALSE(play("click mcHidden.inner").ok());
    EXPECT_TRUE(errorsHave("mcHidden.inner does not take the pointer at 520,120 (it goes to mcHidden)")) << err.str();
    stage.find("mcDoor")->mouseEnabled = false;
    err.str("");
    EXPECT_FALSE(play("click mcDoor").ok());
    EXPECT_TRUE(errorsHave("mcDoor does not take the pointer at 125,140 (it goes to the root)")) << err.str();
    // The first click succeeded but leaves no name either, since neither the holder nor inner has
    // a recording listener.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ScenarioRun, AClipIsPointedAtTheCentreOfItsPartOnTheStage) {
    ASSERT_TRUE(play("click mcDoor").ok()) << err.str();
    // The pointer stays where the last click put it, so its position shows the point that was
    // chosen: 100 + 50/2 and 100 + 80/2.
    EXPECT_EQ(stage.pointer(), (Point{125, 140}));
    ASSERT_TRUE(play("click mcEdge").ok()) << err.str();
    // The box spans 780..820, but the stage ends at 800. The centre is taken from the part that is
    // left: (780 + 800)/2 = 790, with y unchanged at 120.
    EXPECT_EQ(stage.pointer(), (Point{790, 120}));
}

TEST_F(ScenarioRun, PressMoveAndReleaseAreSeparateEvents) {
    std::vector<std::string> seen;
    // The type is captured by copy because the loop variable changes; the list is captured by
    // reference and must be declared before the play.
    for (auto type : {PointerEventType::Down, PointerEventType::Up, PointerEventType::Move})
        stage.addPointerListener(type, "t", [&seen, type](PointerEvent& e) {
            seen.push_back(std::to_string(int(type)) + "@" + std::to_string(int(e.stage.x)));
        });
    EXPECT_TRUE(play("press 10,10\nmove 20,10\nrelease 30,10\n").ok()) << err.str();
    // Each entry is the event type's number, then the x it came at. Pressing or releasing at a new
    // place sends no move event of its own, so three lines give exactly three events.
    EXPECT_EQ(seen, (std::vector<std::string>{"0@10", "2@20", "1@30"}));
    // No recording clip lies at these points, so the pair of press and release adds no name.
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(stage.pointerIsDown());
}

TEST_F(ScenarioRun, KeysGoToTheStageByNameOrCode) {
    std::vector<std::string> seen;
    stage.addKeyListener(true, "t", [&](KeyEvent& e) { seen.push_back("down " + std::to_string(e.keyCode)); });
    stage.addKeyListener(false, "t", [&](KeyEvent& e) { seen.push_back("up " + std::to_string(e.keyCode)); });
    EXPECT_TRUE(play("key press escape\nkey down f1\nkey up 112\nkey down a\n").ok()) << err.str();
    // "press" sends a down and then an up. 112 is the code of f1, so a name and a code can be
    // mixed for one key. The last line has no matching up, so key 65 is still held when the script
    // ends.
    EXPECT_EQ(seen, (std::vector<std::string>{"down 27", "up 27", "down 112", "up 112", "down 65"}));
    EXPECT_TRUE(stage.isKeyDown(65));
}

// --- the checks -------------------------------------------------------------------------

struct CheckCase {
    // The words that would follow "expect", without that word itself.
    const char* check;
    bool holds;
    const char* message = "";  // a fragment of the failure
};

TEST_F(ScenarioRun, BuiltInChecks) {
    // Gives the log and nolog cases a known line to find; both match a part of a line, not the
    // whole of it.
    stage.log().write("Sandbox: door open");
    // Position without a tolerance accepts 0.4 of difference but not 1; a last number widens it.
    // "hit" and "hitbox" ask about geometry and see hidden clips, while "target" asks which clip
    // would take the pointer, so it is false for hidden or covered ones. A pixel tolerance applies
    // with its end included: FA and FF differ by 5, which 5 allows. Unquoted words after "log" are
    // joined with spaces.
    const CheckCase cases[] = {
        {"frame mcDoor 1", true},
        {"frame mcDoor 2", false, "expected frame 2 of mcDoor, got 1"},
        {"label mcDoor Closed", true},
        {"label mcLoop Any", false, "got no label (frame 1)"},
        {"playing mcDoor false", true},
        {"playing mcLoop true", true},
        {"playing mcDoor true", false, "expected mcDoor to be playing, it is stopped on frame 1"},
        {"visible mcDoor true", true},
        {"visible mcGhost true", true},
        {"visible mcHidden false", true},
        {"visible mcHidden.inner false", true},
        {"visible mcHidden.inner true", false, "it is hidden (mcHidden is not visible)"},
        {"visible mcDoor false", false, "expected mcDoor to be hidden"},
        {"exists mcDoor true", true},
        {"exists mcNope false", true},
        {"exists mcDoor false", false, "expected no clip 'mcDoor'"},
        {"exists mcNope true", false, "the root has no child 'mcNope'"},
        {"position mcDoor 100 100", true},
        {"position mcDoor 100.4 99.6", true},
        {"position mcDoor 101 100", false, "expected mcDoor at 101,100, got 100,100"},
        {"position mcDoor 101 100 2", true},
        {"text txtStatus Closed", true},
        {"text txtStatus \"Door open\"", false, "expected text \"Door open\" in txtStatus, got \"Closed\""},
        {"text mcDoor x", false, "mcDoor is not a text field"},
        {"log \"door open\"", true},
        {"log door open", true},
        {"log \"Door shut\"", false, "expected a log line containing \"Door shut\""},
        {"nolog \"Door shut\"", true},
        {"nolog door", false, "got \"Sandbox: door open\""},
        {"hit 125,140 mcDoor true", true},
        {"hit 10 10 mcDoor false", true},
        {"hit 10,10 mcDoor true", false, "expected 10,10 to hit the shapes of mcDoor"},
        {"hit 520,120 mcHidden true", true},   // hit tests see hidden clips
        {"hit 620,120 mcGhost true", true},    // and alpha-0 ones
        {"hitbox 125,140 mcDoor true", true},
        {"target 125,140 mcDoor true", true},
        {"target 520,120 mcHidden false", true},  // hidden: takes no pointer
        {"target 620,120 mcGhost true", true},
        {"target 720,320 mcUnder false", true},
        {"target 720,320 mcUnder true", false, "it goes to mcCover"},
        {"target 5,5 mcDoor true", false, "it goes to nothing"},
        {"width mcDoor = 50", true},
        {"height mcDoor >= 80", true},
        {"width mcDoor < 50", false, "expected the visible width of mcDoor < 50, got 50"},
        {"width txtStatus > 0", true},
        {"width mcGhost = 0", true},  // draws nothing
        {"pixel 125,140 808080", true},  // the default grey fill
        {"pixel 5 5 \"#FFFFFF\"", true},  // the snapshot's white background
        {"pixel 5,5 000000", false, "expected #000000 at 5,5, drawn #FFFFFF"},
        {"pixel 5,5 FAFAFA 5", true},
        {"pixel 620,120 FFFFFF", true},  // alpha 0 paints nothing
        {"framerate 25", true},
        {"framerate 250", false, "expected a frame rate of 250, got 25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        // The real splitter is used so that quoted arguments, such as the colour with its #,
        // arrive as they would from a script.
        scenario::Script s = scenario::parseScript(c.check, "t.scenario");
        ASSERT_EQ(s.lines.size(), 1u);
        // A reference into the script, which therefore has to live until the check has run.
        const auto& words = s.lines[0].words;
        // The form is checked first, as a play does it, so that a mistyped case fails here and not
        // as a check that does not hold.
        ASSERT_EQ(runner->validateCheck(words), std::nullopt);
        std::string why;
        // The reason is filled in for a check that does not hold; for one that does, the text is
        // not looked at.
        EXPECT_EQ(runner->test(s.lines[0], words, why), c.holds) << why;
        if (!c.holds) {
            EXPECT_NE(why.find(c.message), std::string::npos) << why;
        }
    }
}

// --- later layers add their own words ------------------------------------------------------

TEST_F(ScenarioRun, CommandsAndChecksCanBeRegistered) {
    // The handlers below keep a reference to this map, and the runner that stores them belongs to
    // the fixture. They may be played only while this test's body runs.
    std::map<std::string, bool> flags;
    scenario::Command set;
    set.usage = "set FLAG";
    // Equal limits mean exactly one argument. The runner counts the words itself and builds the
    // message from the usage text, so the handler can read argument 0 without looking.
    set.minArgs = set.maxArgs = 1;
    set.run = [&](scenario::Context& ctx) {
        flags[ctx.arg(0)] = true;
        return true;
    };
    runner->addCommand("set", set);
    scenario::Check flag;
    flag.usage = "flag NAME true|false";
    flag.minArgs = flag.maxArgs = 2;
    // Runs before anything plays and gets only the words, no stage. It returns a message for a bad
    // form or nothing for a good one. Reading args[1] relies on the minimum of 2 set above.
    flag.validate = [](std::span<const std::string> args) -> std::optional<std::string> {
        if (!scenario::parseBool(args[1])) return "'" + args[1] + "' is not true or false";
        return std::nullopt;
    };
    flag.test = [&](scenario::Context& ctx) {
        auto want = ctx.boolean(1);
        if (!want) return false;
        // A flag that was never set is created as false by the map's index operator, so "flag seen
        // false" holds before "set seen" has played.
        if (flags[ctx.arg(0)] == *want) return true;
        // fail stores the message and gives false, so it can be returned directly from a check or
        // an action.
        return ctx.fail("expected flag " + ctx.arg(0) + " to be " + ctx.arg(1));
    };
    runner->addCheck("flag", flag);
    // The simple form: a handler alone.
    runner->addCheck("door-open", [](scenario::Context& ctx) { return ctx.stage().find("mcDoor")->currentFrame() > 1; });

    RunResult r = play(
        "expect flag seen false\n"
        "set seen\n"
        "expect flag seen true\n"
        "expect flag other true\n"
        "expect door-open\n"
        "click mcDoor\n"
        "until door-open within 1\n");
    EXPECT_EQ(err.str(),
              "t.scenario:4: expected flag other to be true\n"
              "t.scenario:5: door-open does not hold\n");
    EXPECT_EQ(r.passed, 5);
    EXPECT_EQ(r.failed, 2);

    // Added words take part in the check before playing just like the built-in ones: both bad
    // lines are listed, and the runner puts "expect: flag:" before the message from validate.
    err.str("");
    EXPECT_FALSE(play("expect flag seen sometimes\nset\n").ok());
    EXPECT_EQ(err.str(),
              "t.scenario:1: expect: flag: 'sometimes' is not true or false\n"
              "t.scenario:2: set: expected 1 argument, got 0 (usage: set FLAG)\n");
}

TEST_F(ScenarioRun, AnActionCanFailWithItsOwnMessage) {
    // A bare handler sets no limits on its arguments, so three words are accepted; joined(0) puts
    // them together again from the first one on.
    runner->addCommand("use", [](scenario::Context& ctx) { return ctx.fail("no item " + ctx.joined(0)); });
    RunResult r = play("use rope on hook\nlog after\n");
    EXPECT_EQ(err.str(),
              "t.scenario:1: no item rope on hook\n"
              "t.scenario:1: stopped here; 1 more line not played\n");
    EXPECT_EQ(r.notRun, 1);
}

TEST_F(ScenarioRun, AHandlerThatThrowsFailsItsLine) {
    // The return type has to be written out: a lambda that only throws would be taken as returning
    // void.
    runner->addCheck("boom", [](scenario::Context&) -> bool { throw std::runtime_error("bad state"); });
    RunResult r = play("expect boom\nlog after\n");
    // The exception is caught at the line that caused it and reported under the check's name. It
    // then counts as an ordinary failed expect, so the next line still plays.
    EXPECT_EQ(r.failed, 1);
    EXPECT_TRUE(errorsHave("t.scenario:1: boom: internal error: bad state"));
    EXPECT_TRUE(stage.log().contains("after"));
}

// --- files ------------------------------------------------------------------------------------

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // The name holds the seed and the running test's name so that tests do not share a folder.
        // current_test_info is null outside a test, so create one only inside a test's body.
        path = std::filesystem::temp_directory_path() /
               ("pexo-scenario-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left, so no old file can
        // satisfy a test.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST_F(ScenarioRun, SnapshotsGoToTheDataFolder) {
    // Declared before the runner so that the folder is deleted last, after the runner is gone.
    TempDir dir;
    scenario::RunnerOptions options;
    options.out = &out;
    options.err = &err;
    // This folder does not exist yet, nor does "shots" in it; the snapshot has to create both. The
    // relative path is placed under it, while the absolute one is used as it stands.
    options.dataDir = dir.path / "data";
    Runner own(stage, library, std::move(options));
    EXPECT_TRUE(own.runText("snapshot shots/first.png\nsnapshot " + (dir.path / "abs.png").string() + " overlay\n",
                            "t.scenario")
                    .ok())
        << err.str();
    for (auto file : {dir.path / "data" / "shots" / "first.png", dir.path / "abs.png"}) {
        std::ifstream in(file, std::ios::binary);
        // Zeroed first, so a missing or short file compares unequal to the first four bytes of a
        // PNG file instead of leaving the array unset.
        char magic[4] = {};
        in.read(magic, 4);
        EXPECT_EQ(std::string(magic, 4), "\x89PNG") << file;
    }
}

TEST_F(ScenarioRun, LoadReportsAMissingFileOrSymbol) {
    TempDir dir;
    // The path is absolute, so the result does not depend on where relative library paths are
    // looked for.
    EXPECT_FALSE(play("load " + (dir.path / "none.json").string() + " Root\n").ok());
    EXPECT_TRUE(errorsHave("t.scenario:1: cannot load ")) << err.str();
}

TEST_F(ScenarioRun, LoadBuildsTheRootAndHandsItToTheHook) {
    const std::filesystem::path sandbox = std::filesystem::path(PEXO_ASSETS_DIR) / "library" / "sandbox.json";
    // Stops here when the asset is absent, so a wrong build setting is not mistaken for a fault in
    // loading.
    ASSERT_TRUE(std::filesystem::exists(sandbox)) << sandbox;
    std::vector<std::string> hooked;
    scenario::RunnerOptions options;
    options.out = &out;
    options.err = &err;
    // The hook is told the symbol's name. Returning nothing accepts the root; returning text fails
    // the load line with that text.
    options.onRootLoaded = [&](const std::string& symbol) -> std::optional<std::string> {
        hooked.push_back(symbol);
        if (symbol == "Refused") return "not this one";
        return std::nullopt;
    };
    Runner own(stage, library, std::move(options));
    EXPECT_TRUE(own.runText("load library/sandbox.json SandboxRoot\nexpect exists mcDoor true\n", "t.scenario").ok())
        << err.str();
    // One load calls the hook once, and the new root is then used by the following lines.
    EXPECT_EQ(hooked, (std::vector<std::string>{"SandboxRoot"}));
    EXPECT_EQ(stage.root()->symbolName(), "SandboxRoot");

    err.str("");
    EXPECT_FALSE(own.runText("load library/sandbox.json NoSuchRoot\n", "t.scenario").ok());
    EXPECT_TRUE(errorsHave("t.scenario:1: the library has no symbol 'NoSuchRoot'")) << err.str();
    EXPECT_EQ(stage.root()->symbolName(), "SandboxRoot");  // the old root stays

    err.str("");
    // The symbol is not in the file but added to the library by hand. Loading the file again keeps
    // it, so the root can be built and the refusal comes from the hook and not from a missing
    // symbol.
    library.add(boxSymbol("Refused", 10, 10));
    EXPECT_FALSE(own.runText("load library/sandbox.json Refused\n", "t.scenario").ok());
    // The hook's text is the whole report; no "stopped here" line follows, since no lines were
    // left to play.
    EXPECT_EQ(err.str(), "t.scenario:1: not this one\n");
}

}  // namespace
