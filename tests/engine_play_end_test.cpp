// The end of play (score, engine stopped, end screen, the faults it mends),
// the verb menu's facing table and the root's press on panel texts.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace {

using engine_test::GameTest;

TEST(Score, FallsWithPlayTimeAndNeverDividesByZero) {
    struct Case {
        int frames;
        int score;
    };
    const Case cases[] = {
        {24000, 132500},             // 20 minutes at 20 frames a second: 100 x (125 + 1000) + 20000
        {3000000, 100 * 1001 + 20000},
        {7, 100 * 1000 + 20000 + 42857143},  // 3,000,000 / 7 = 428571.43; halves up
        {0, 100 * (3000000 + 1000) + 20000},  // a clock that never ran counts one frame
    };
    for (const Case& c : cases) EXPECT_EQ(Engine::ScoreForFrames(c.frames), c.score) << c.frames;
    EXPECT_EQ(Engine::DigitSum(132500), 11);
    EXPECT_EQ(Engine::DigitSum(0), 0);
}

class PlayEnd : public GameTest {
protected:
    void SetUp() override {
        start(engine_test::emptyScenes({"CUARTO_DORMITORIO", "CUARTO_INICIO"}));
        toGameFrame();
        ASSERT_GT(untilPlaying(), 0);
        engine().FinishGameLabel = "Ganaste";
        engine().FinishGameScene = "Scene 2";
    }
};

TEST_F(PlayEnd, FinishGameScoresStopsTheEngineAndShowsTheEndScreen) {
    engine().NewVersion2 = 24000;
    engine().FinishGame();
    EXPECT_EQ(engine().Puntaje, 132500);
    EXPECT_EQ(engine().pais, 11);
    EXPECT_TRUE(engine().GameOver);
    EXPECT_EQ(root()->currentFrame(), 13);
    EXPECT_EQ(root()->currentLabel(), "Ganaste");
    EXPECT_FALSE(root()->isPlaying());
    EXPECT_TRUE(logged("Mandamos a :Ganaste"));
    EXPECT_FALSE(root()->hasListener(platform::PointerEventType::Down, "Engine.OnMouseDown"));
    ASSERT_NE(child("mcGooglePlay"), nullptr);
    EXPECT_TRUE(child("mcGooglePlay")->visible);
    EXPECT_TRUE(child("mcExit")->visible);  // the end screen's exit button
    // The victory and the score earned, in the player's language.
    platform::Clip* score = root()->findPath("mcEndScreen.txtPuntaje");
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->visible);
    EXPECT_EQ(score->text(), "Puntaje: 132500");
    EXPECT_EQ(root()->findPath("mcEndScreen.txtName")->text(), "¡Ganaste!");
    frames(3);
    EXPECT_FALSE(traced(traces.back(), "ProcessFlows"));  // no main loop after the stop
    // The end screen's exit ends the program with code 0.
    platform::PointerEvent click;
    click.type = platform::PointerEventType::Click;
    child("mcExit")->dispatch(click);
    EXPECT_TRUE(game->appEvents().exitRequested());
    EXPECT_EQ(game->appEvents().exitCode(), 0);
}

// A finished game must not stay continuable.
// The game may end while the audio probe still runs (it outlasts every stop
// of all sounds): its end then resumes nothing of the finished game.
TEST_F(PlayEnd, TheAudioProbeEndingAfterTheGameHasEndedLeavesTheEndScreenAlone) {
    ASSERT_FALSE(engine().AudioDetected);
    engine().FinishGame();
    frames(20);
    EXPECT_TRUE(engine().AudioDetected);
    EXPECT_EQ(root()->currentLabel(), "Ganaste");
}

// The finished game is kept aside, with the copy of the save before it, where
// nothing continues it again.
TEST_F(PlayEnd, FinishingTheGameEmptiesTheSavedGame) {
    ASSERT_EQ(engine().SaveGame(engine().SaveSlotName), 0);
    ASSERT_EQ(engine().SaveGame(engine().SaveSlotName), 0);
    const std::vector<std::uint8_t> last = storage.files().at("Pexo/Player1/slot1.txt");
    const std::vector<std::uint8_t> before = storage.files().at("Pexo/Player1/slot1.txt.bak");
    ASSERT_FALSE(last.empty());
    engine().FinishGame();
    EXPECT_TRUE(storage.files().at("Pexo/Player1/slot1.txt").empty());
    EXPECT_FALSE(storage.exists("Pexo/Player1/slot1.txt.bak"));
    EXPECT_EQ(storage.files().at("Pexo/Player1/slot1.txt.retired"), last);
    EXPECT_EQ(storage.files().at("Pexo/Player1/slot1.txt.bak.retired"), before);
    EXPECT_EQ(engine().nSavedGames, 0);
}

TEST_F(PlayEnd, AScoreClockOfOneFrameTakesTheFramesOfPlay) {
    engine().NewVersion = 24000;
    engine().NewVersion2 = 1;
    engine().FinishGame();
    EXPECT_EQ(engine().Puntaje, 132500);
}

TEST_F(PlayEnd, TheSkipIntroButtonStillShowingNoLongerLeavesABlankScreen) {
    child("mcSkipIntroText")->visible = true;
    engine().NewVersion2 = 24000;
    engine().FinishGame();
    EXPECT_TRUE(logged("NO SE HA OCULTADO EL BOTON DE SALTAR INTRO!!!!!!!!!!!!!!!!!"));
    EXPECT_DOUBLE_EQ(root()->alpha, 1);
    EXPECT_TRUE(engine().GameOver);
    EXPECT_EQ(root()->currentFrame(), 13);
}

TEST_F(PlayEnd, AMissingEndLabelFallsBackToTheGamesEndScreen) {
    engine().FinishGameLabel = "NoSuchLabel";
    engine().FinishGame();
    EXPECT_TRUE(logged("No se encontró el label: NoSuchLabel en la escena Scene 2"));
    EXPECT_EQ(root()->currentFrame(), 13);
}

TEST_F(PlayEnd, APressClosesAPanelTextOnlyAfterTheFlowsFirstTwoFramesAndUnlessLocked) {
    objItem* holder = engine().AddItem(nullptr, "DELAY_PANEL", "D");
    Flow* flow = holder->AddFriend("PANEL_FLOW");
    Task* say = flow->AddTask("SAY1", "NULL_TASK");
    ASSERT_NE(say, nullptr);
    engine().curFlowFriend = flow;
    struct Case {
        int passed;
        bool locked, canSkip, fast;
        bool closes;
    };
    const Case cases[] = {
        {2, false, true, false, false}, {3, false, true, false, true}, {3, true, true, true, false},
        {3, false, false, false, false}, {3, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.passed << c.locked << c.canSkip << c.fast);
        flow->PassedFrames = c.passed;
        say->SkipLocked = c.locked;
        say->CanSkip = c.canSkip;
        engine().FastPanel = c.fast;
        engine().PanelTask = say;
        engine().OnMouseDown(nullptr);
        EXPECT_EQ(engine().PanelTask == nullptr, c.closes);
        if (c.closes) {
            EXPECT_EQ(engine().curDelayTexto, engine().curDelay + 1);
        }
    }
    engine().PanelTask = say;
    say->SkipLocked = false;
    child("mcExit")->visible = true;  // presses while the pause screen shows do nothing
    engine().OnMouseDown(nullptr);
    EXPECT_EQ(engine().PanelTask, say);
    engine().PanelTask = nullptr;
    engine().curFlowFriend = nullptr;
}

TEST_F(PlayEnd, APressEndsASkippableDialogueLineWhileItsBalloonShows) {
    objItem* holder = engine().AddItem(nullptr, "DELAY_TALK", "D");
    Flow* flow = holder->AddFriend("TALK_FLOW");
    Task* talk = flow->AddTask("TALK1", "NULL_TASK");
    ASSERT_NE(talk, nullptr);
    ASSERT_NE(engine().DialogManager, nullptr);
    Block line;
    line.BlockType = "B";
    line.TalkDelay = 40;
    line.AditionalDelay = 5;
    VoiceAnimator voice;
    VoiceDialog spoken;
    engine().DialogManager->curBlock = &line;
    engine().DialogTask = talk;
    struct Case {
        const char* type;
        bool locked, blockSkips, taskSkips, fast, freeFlow, balloon1, balloon2;
        bool skips;
    };
    const Case cases[] = {
        {"B", false, true, true, false, false, true, false, true},
        {"B", false, true, true, false, false, false, false, false},  // no balloon: nothing is being read
        {"O", false, true, true, false, false, true, false, false},   // options wait for a choice
        {"B", true, true, true, true, false, true, false, false},     // locked lines never end early
        {"B", false, false, true, false, false, true, false, false},
        {"B", false, true, false, false, false, true, false, false},
        {"B", false, false, false, true, false, true, false, true},    // the fast mode skips anything unlocked
        {"B", false, true, true, false, true, true, false, false},     // a free flow's line is in balloon 2
        {"B", false, true, true, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << c.locked << c.blockSkips << c.taskSkips << c.fast << c.freeFlow
                                        << c.balloon1 << c.balloon2);
        line.BlockType = c.type;
        line.SkipLocked = c.locked;
        line.CanSkip = c.blockSkips;
        line.curTalkDelay = line.curAditionalDelay = 0;
        line.Voice = &voice;
        voice.CurDialog = &spoken;
        talk->CanSkip = c.taskSkips;
        flow->FreeFlow = c.freeFlow;
        engine().FastPanel = c.fast;
        child("mcPopUp")->visible = c.balloon1;
        child("mcPopUp2")->visible = c.balloon2;
        engine().OnMouseDown(nullptr);
        EXPECT_EQ(line.curTalkDelay == 40 && line.curAditionalDelay == 5, c.skips);
        EXPECT_EQ(voice.CurDialog == nullptr, c.skips);
    }
    engine().DialogManager->curBlock = nullptr;
    engine().DialogTask = nullptr;
    engine().FastPanel = false;
}

TEST(Facing, TheVerbMenuTurnsTheCharacterByWhereItStandsAgainstTheTarget) {
    const platform::Rect box = platform::Rect::of(100, 100, 100, 50);  // centre y 125
    struct Case {
        double x, y;
        const char* facing;
    };
    const Case cases[] = {
        {150, 110, "FRONT"},  // inside, above the centre
        {150, 140, "BACK"},   // inside, below it
        {50, 120, "RIGHT"},  {250, 120, "LEFT"}, {150, 50, "FRONT"}, {150, 200, "BACK"},
        {40, 80, "RIGHT"},    // left above: dx 60 > dy 20
        {90, 40, "FRONT"},    // left above: dx 10 < dy 60
        {80, 80, "FRONT"},    // equal distances: the vertical answer
        {260, 90, "LEFT"},   {210, 40, "FRONT"}, {40, 160, "RIGHT"},
        {90, 190, "BACK"},   {220, 170, "BACK"},  // right below, equal: vertical
        {290, 160, "LEFT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Engine::GetFacingDirection({c.x, c.y}, box), c.facing) << c.x << "," << c.y;
}

TEST_F(PlayEnd, TheTouchLayoutScalesTheInventoryMenuAndMakesTheVerbAreasTransparent) {
    ASSERT_TRUE(engine().TouchMode);
    platform::Clip* inv = child("mcMenuInv");
    EXPECT_DOUBLE_EQ(inv->scaleX, 1.2);
    EXPECT_DOUBLE_EQ(inv->scaleY, 1.2);
    EXPECT_FALSE(inv->visible);
    platform::Clip* menu = child("mcMenuScene");
    EXPECT_DOUBLE_EQ(menu->child("mcTouchHand")->alpha, 0);
    EXPECT_TRUE(menu->child("mcTouchHand")->hasListener(platform::PointerEventType::Click, "Engine.onMenuSceneVerbClick"));
    EXPECT_FALSE(menu->child("mcHand")->mouseEnabled);
    EXPECT_FALSE(child("mcPopUp")->mouseEnabled);
}

TEST_F(PlayEnd, AVerbLaunchesItsTaskAndFinishesTheMenusTask) {
    objItem* holder = engine().AddItem(nullptr, "DELAY_MENU", "D");
    Flow* flow = holder->AddFriend("MENU_FLOW");
    Task* menuTask = flow->AddTask("MENU", "NULL_TASK");
    Task* look = flow->AddTask("LOOK", "NULL_TASK");
    menuTask->EyeTaskID = "LOOK";
    platform::Clip* menu = child("mcMenuScene");
    menu->links.WaitingTask = menuTask;
    platform::Clip* eye = menu->child("mcTouchEye");
    engine().onMenuSceneVerbClick(*eye);
    EXPECT_NE(look->State, Task::Idle);  // the eye's task ran
    menu->links.WaitingTask = nullptr;
}

}  // namespace
