// The hint system: its clips, the period counted in game frames, the hint
// picked in order by its flags, the panel's page and the per-frame progress
// bar and show-hint button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow_fixture.h"
#include "ui/tip_admin.h"

namespace {

using flow_test::FlowTest;

// The symbols give the hint code the child names it looks up. The Bar is 200 wide, which becomes
// the full width of the progress bar, and Tips does not play by itself, so a page once chosen
// stays.
constexpr const char* kTipArt = R"({"symbols": [
  {"name": "Tips", "frames": 3, "autoPlay": false, "labels": {"TipIntro": 1, "ConfirmTip": 2, "ShowTip": 3},
   "shapes": [{"rect": [0, 0, 300, 200]}]},
  {"name": "Bar", "shapes": [{"rect": [0, 0, 200, 10]}]},
  {"name": "Pic", "shapes": [{"rect": [0, 0, 40, 40]}]},
  {"name": "TipButton", "children": [
    {"name": "mcProgressTip", "symbol": "Bar"}, {"name": "mcProgressTipBorder", "symbol": "Bar"},
    {"name": "mcShowTipDisabledSpanish", "symbol": "Pic"}, {"name": "mcShowTipDisabledEnglish", "symbol": "Pic"},
    {"name": "btnShowTipSpanish", "symbol": "Pic"}, {"name": "btnShowTipEnglish", "symbol": "Pic"}]}
]})";

class HintTest : public FlowTest {
protected:
    // The clips are not placed here, because some tests need one or both of them to be absent.
    HintTest()
    {
        loadSymbols(kTipArt);
        engine.GameFrameRate = 25;
        main.Language = "Spanish";
    }
    // Call this before a TipAdmin is made: its constructor looks the two clips up, logs a missing
    // one and leaves that reference null.
    void placeClips()
    {
        panel = place(root.get(), "Tips", "mcTips");
        buttons = place(root.get(), "TipButton", "mcTipButton");
    }
    Clip* part(const char* name) const { return buttons->child(name); }
    bool shows(const char* name) const { return part(name)->visible; }
    // T2 alone has two different flags, and either of them solves it. The others pass one flag,
    // which then serves as both.
    void addHints(TipAdmin& tips)
    {
        tips.AddTip("T1", "Abre el cajon", "Open the drawer", "CAJON_ABIERTO");
        tips.AddTip("T2", "Usa la llave", "Use the key", "LLAVE_USADA", "PUERTA_ABIERTA");
        tips.AddTip("T3", "Sal de la celda", "Leave the cell", "SALIO");
    }
    // Flags pile up in the engine until a test clears them.
    void setFlag(const char* flag) { engine.Actions.push_back(flag); }

    Clip* panel = nullptr;
    Clip* buttons = nullptr;
};

TEST_F(HintTest, WithoutItsClipsTheSystemLogsAndStaysInert)
{
    // The system is created even when its clips are missing, so each later call has to cope with
    // null references. Picking a hint still works, since it needs only the list.
    engine.AddTip("T1", "Abre el cajon", "Open the drawer", "CAJON_ABIERTO");
    ASSERT_NE(engine.TipSystem, nullptr);
    EXPECT_TRUE(logged("NO SE HA ENCONTRADO EL MOVIE: mcTips"));
    EXPECT_TRUE(logged("NO SE HA ENCONTRADO EL MOVIE: mcTipButton"));
    EXPECT_EQ(engine.TipSystem->TipsMovie, nullptr);
    for (int i = 0; i < 5; ++i) engine.ProcessTips();
    engine.TipSystem->Init();
    engine.TipSystem->ShowTipButton();
    EXPECT_EQ(engine.TipSystem->CurTipText, "Abre el cajon");
    EXPECT_FALSE(engine.TipSystem->TipButtonShown);
}

TEST_F(HintTest, TheFirstAddTipMakesTheSystemAndLaterOnesAppend)
{
    placeClips();
    engine.AddTip("T1", "a", "b", "F1");
    TipAdmin* made = engine.TipSystem;
    engine.AddTip("T2", "c", "d", "F2");
    EXPECT_EQ(engine.TipSystem, made);
    EXPECT_EQ(made->nTips(), 2);
    // The list counts from 1, so the second hint added is at index 2.
    EXPECT_EQ(made->TipList[2]->TipID, "T2");
    EXPECT_EQ(made->TipList[2]->Action2, "F2");  // a second flag not given is the first
}

TEST_F(HintTest, SetUpHidesEverythingAndTheWaitStartsFull)
{
    placeClips();
    // Moved off the first page so that finding frame 1 afterwards proves the set-up reset it.
    panel->gotoAndStop(3);
    TipAdmin tips(engine);
    EXPECT_EQ(tips.MaxTips, 3);
    EXPECT_EQ(tips.MinutesPerTip, 2);
    EXPECT_EQ(tips.ExtraValue, 5000);
    EXPECT_EQ(tips.ProgressFullWidth, 200);
    // 2 minutes * 60 seconds * 25 frames = 3000. The wait starts at the full period, so the first
    // hint is not held back by it.
    EXPECT_EQ(tips.PeriodFrames, 3000);
    EXPECT_EQ(tips.curWaitFrames, 3000);
    EXPECT_EQ(panel->currentFrame(), 1);
    EXPECT_FALSE(panel->visible);
    for (const char* name : {"mcProgressTip", "mcProgressTipBorder", "mcShowTipDisabledSpanish",
                             "mcShowTipDisabledEnglish", "btnShowTipSpanish", "btnShowTipEnglish"})
        EXPECT_FALSE(shows(name)) << name;
}

// The period counts 25 frames a second whatever rate the game or the stage runs at.
TEST_F(HintTest, ThePeriodIs25FramesASecondAtAnyFrameRate)
{
    placeClips();
    struct Case {
        double gameRate, stageRate, minutes;
        int frames;
    };
    // The game and stage rates vary while the result follows the minutes alone: 0.5 * 60 * 25 =
    // 750. Using the game's rate would make the 60 fps row 7200.
    const Case cases[] = {{25, 25, 2, 3000}, {25, 250, 2, 3000}, {25, 1, 2, 3000}, {50, 50, 2, 3000},
                          {60, 60, 2, 3000}, {25, 25, 0.5, 750}, {50, 50, 1, 1500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameRate) + " fps, " + std::to_string(c.minutes) + " min");
        engine.GameFrameRate = c.gameRate;
        stage.setFrameRate(c.stageRate);
        TipAdmin tips(engine, 3, c.minutes);
        EXPECT_EQ(tips.PeriodFrames, c.frames);
    }
}

// A missing clip is logged and only its own reference is dropped.
TEST_F(HintTest, AMissingClipDropsOnlyItsOwnReference)
{
    struct Case {
        bool panel, buttons;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.panel ? "only the panel" : "only the button clip");
        // The log outlives a round, so a message left from the first one would pass for one from
        // the second.
        stage.log().clear();
        Clip* tipsClip = c.panel ? place(root.get(), "Tips", "mcTips") : nullptr;
        Clip* buttonClip = c.buttons ? place(root.get(), "TipButton", "mcTipButton") : nullptr;
        TipAdmin tips(engine);
        EXPECT_EQ(tips.TipsMovie, tipsClip);
        EXPECT_EQ(tips.TipButtonMovie, buttonClip);
        EXPECT_EQ(logged("NO SE HA ENCONTRADO EL MOVIE: mcTips"), !c.panel);
        EXPECT_EQ(logged("NO SE HA ENCONTRADO EL MOVIE: mcTipButton"), !c.buttons);
        // The first round's clip has to go, or the second would find a panel it expects to be
        // missing.
        for (Clip* made : {tipsClip, buttonClip})
            if (made) root->removeChild(made);
    }
}

TEST_F(HintTest, PickTipGivesTheFirstUnsolvedHintInTheHintLanguage)
{
    placeClips();
    TipAdmin tips(engine);
    addHints(tips);
    struct Step {
        const char* flag;  // set before picking; "" none
        const char* language;
        const char* text;
        int index;
    };
    // The rows build on each other, as flags set in one stay for the next. LLAVE_USADA is never
    // set, so T2 is solved by its second flag alone. When nothing is left the index keeps its last
    // value, 3.
    const Step steps[] = {
        {"", "Spanish", "Abre el cajon", 1},
        {"", "Ruso", "Open the drawer", 1},  // every language but Spanish reads the English text
        {"CAJON_ABIERTO", "Spanish", "Usa la llave", 2},
        {"PUERTA_ABIERTA", "English", "Leave the cell", 3},  // the second flag alone solves it
        {"SALIO", "Spanish", "NO_MORE_TIPS", 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        if (*s.flag) setFlag(s.flag);
        main.Language = s.language;
        EXPECT_EQ(tips.PickTip(), s.text);
        EXPECT_EQ(tips.CurTipIndex, s.index);
    }
}

TEST_F(HintTest, ThePanelOpensOnThePageThatFits)
{
    placeClips();
    TipAdmin tips(engine);
    addHints(tips);
    struct Case {
        const char* name;
        int used;
        const char* lastText;
        bool allSolved;
        const char* page;
    };
    // Having no hint left decides first, whatever the used count. Otherwise a hint equal to the
    // last one shown reopens directly, no hint used yet gives the intro, and the rest ask for
    // confirmation.
    const Case cases[] = {
        {"first hint", 0, "", false, "TipIntro"},
        {"a later hint", 1, "", false, "ConfirmTip"},
        {"the hint shown last", 1, "Abre el cajon", false, "ShowTip"},
        {"no hint left", 1, "", true, "ShowTip"},
        {"no hint left before any was used", 0, "", true, "ShowTip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags from an earlier row would leave fewer unsolved hints for this one.
        engine.Actions.clear();
        if (c.allSolved)
            for (const char* f : {"CAJON_ABIERTO", "LLAVE_USADA", "SALIO"}) setFlag(f);
        tips.nTipsUsed = c.used;
        tips.LastTipText = c.lastText;
        // Hidden again for each row, so that the check after Init shows that Init itself opened
        // the panel.
        panel->visible = false;
        tips.Init();
        EXPECT_TRUE(panel->visible);
        EXPECT_EQ(panel->currentLabel(), c.page);
        EXPECT_EQ(tips.CurTipText, c.allSolved ? "NO_MORE_TIPS" : "Abre el cajon");
    }
}

TEST_F(HintTest, TheBarFillsOverThePeriodThenTheButtonShowsUnlessAMainFlowRuns)
{
    placeClips();
    TipAdmin tips(engine, 3, 0.01);  // 15 frames
    ASSERT_EQ(tips.PeriodFrames, 15);
    // A new system starts with its wait full, so the count is set back to watch the bar fill.
    tips.curWaitFrames = 0;
    // The count advances only while a disabled picture is shown.
    tips.ShowDisabledPicture();
    for (int frame = 1; frame < 15; ++frame) {
        tips.UpdateTipButton();
        ASSERT_EQ(tips.curWaitFrames, frame);
        EXPECT_TRUE(shows("mcProgressTip"));
        EXPECT_TRUE(shows("mcProgressTipBorder"));
        // The width is rounded down to a whole number: 200 * 1 / 15 gives 13 in the first frame
        // and 200 * 14 / 15 gives 186 in the last one checked.
        EXPECT_DOUBLE_EQ(part("mcProgressTip")->width(), std::floor(200.0 * frame / 15));
        EXPECT_FALSE(tips.TipButtonShown);
    }
    Flow* busy = flow("PRINCIPAL");
    engine.curFlowFriend = busy;
    // This fifteenth call completes the wait. The wait is not lost while the flow runs, so the
    // button appears on the next update after it ends.
    tips.UpdateTipButton();  // full, but a main flow runs
    EXPECT_FALSE(tips.TipButtonShown);
    engine.curFlowFriend = nullptr;
    tips.UpdateTipButton();
    EXPECT_TRUE(tips.TipButtonShown);
    EXPECT_TRUE(shows("btnShowTipSpanish"));
    EXPECT_FALSE(shows("btnShowTipEnglish"));
    EXPECT_FALSE(shows("mcProgressTip"));
    // The disabled picture stays visible along with the button; only the bar gives way to it.
    EXPECT_TRUE(shows("mcShowTipDisabledSpanish"));
    // A main flow that starts hides the button again.
    engine.curFlowFriend = busy;
    tips.UpdateTipButton();
    EXPECT_FALSE(tips.TipButtonShown);
    EXPECT_FALSE(shows("btnShowTipSpanish"));
    engine.curFlowFriend = nullptr;
}

// Two conditions hold the count at 0, checked in turn: first no disabled picture is shown, then
// one is shown but the panel is open.
TEST_F(HintTest, NothingRunsWithoutADisabledPictureOrWithThePanelOpen)
{
    placeClips();
    TipAdmin tips(engine, 3, 0.01);
    tips.curWaitFrames = 0;
    tips.UpdateTipButton();
    EXPECT_EQ(tips.curWaitFrames, 0);
    tips.ShowDisabledPicture();
    panel->visible = true;
    tips.UpdateTipButton();
    EXPECT_EQ(tips.curWaitFrames, 0);
}

TEST_F(HintTest, TheSystemClosesOnceEveryHintIsUsedAndSuppressionHidesTheBar)
{
    placeClips();
    TipAdmin tips(engine);
    main.Language = "English";
    tips.ShowTipButton();
    EXPECT_TRUE(shows("btnShowTipEnglish"));
    EXPECT_TRUE(shows("mcShowTipDisabledEnglish"));
    EXPECT_FALSE(shows("mcShowTipDisabledSpanish"));

    tips.nTipsUsed = tips.MaxTips;
    tips.ShowTipButton();  // every hint used: no button
    EXPECT_FALSE(tips.TipButtonShown);
    EXPECT_FALSE(shows("btnShowTipEnglish"));
    // Forced visible so that the update has something to hide.
    part("btnShowTipEnglish")->visible = true;
    tips.UpdateTipButton();
    // The update pushes the used count one past the maximum when it closes the system, so 4 here,
    // with a maximum of 3, differs from merely having used the last hint.
    EXPECT_EQ(tips.nTipsUsed, tips.MaxTips + 1);
    EXPECT_FALSE(shows("btnShowTipEnglish"));

    // The bar parts are turned on by hand, otherwise they would be hidden already and the check
    // would prove nothing.
    part("mcProgressTip")->visible = part("mcProgressTipBorder")->visible = true;
    tips.SuppressTips();
    tips.UpdateTipButton();
    EXPECT_TRUE(tips.TipsSuppressed);
    EXPECT_FALSE(shows("mcProgressTip"));
    EXPECT_FALSE(shows("mcProgressTipBorder"));
    EXPECT_FALSE(shows("mcShowTipDisabledEnglish"));

    // This switches the container as a whole and works even while hints are suppressed.
    tips.HideTipButtonMovie();
    EXPECT_FALSE(buttons->visible);
    tips.ShowTipButtonMovie();
    EXPECT_TRUE(buttons->visible);
}

}  // namespace
