// The game-over screen on the real art, opened by SCREEN tasks as the room
// flows open it: every kind of death shows its frame and plays the lose
// sound during play, and the return button, pressed as a player would,
// finishes the task (hiding the screen) and stops the sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "scene/escena.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"
#include "support/engine_world.h"
#include "ui/game_over_screen.h"

namespace {

platform::SoundManifest sounds() {
    platform::SoundManifest m;
    m.add({"Pierde", 2500, {}});
    m.add({"grimbal_music", 24000, {}});
    return m;
}

// Several tests look for messages in the log, so the engine is made with logging switched on.
MainSettings logging() {
    MainSettings s;
    s.LogEnabled = true;
    return s;
}

// Puts the real screen into a bare room and lets the tests drive one SCREEN task at a time. die()
// shows the screen, pressReturn() closes it through pointer input, and no scheduler pass runs
// between them.
class GameOverScreenTest : public ::testing::Test, public EngineWorld {
protected:
    GameOverScreenTest() : EngineWorld(sounds(), logging()) {
        const std::filesystem::path art = std::filesystem::path(PEXO_ASSETS_DIR) / "library";
        // A load error marks the test as failed but does not stop the constructor, so every
        // problem in the art is reported.
        for (const char* file : {"templates.json", "root.json"})
            for (const std::string& e : library.loadFile(art / file).errors) ADD_FAILURE() << e;
        stage.runtime().host = &engine;
        Clip* sceneClip = root->addChild(platform::Clip::create("mcCuartoPrueba", &stage.runtime()));
        engine.curScene = engine.AddScene("CUARTO_PRUEBA", sceneClip, "");
        holder = engine.AddItem(nullptr, "DELAY_CUARTO_PRUEBA", "D");
        screen = root->addChild(library.instantiate("GameOverScreen", "mcPerdiste", stage.runtime()));
        screen->visible = false;
        engine.GameState = Engine::StatePlaying;
        engine.AudioDetected = true;
    }
    // The engine belongs to the EngineWorld base and is destroyed after this body, so the runtime
    // lets go of its pointer to it first.
    ~GameOverScreenTest() override { stage.runtime().host = nullptr; }

    // A SCREEN task of the room data: SCREEN_PERDISTE on mcPerdiste with the label.
    Task* die(const std::string& label) {
        // The counter gives each death a flow of its own, starting with DELAY_PIERDE_1, so one
        // test can die many times.
        Flow* f = holder->AddFriend("DELAY_PIERDE_" + std::to_string(++made));
        Task* t = f->AddTask("SCREEN_PERDISTE", "SCREEN", "", "", "");
        t->MovieName = "mcPerdiste";
        t->FrameLabel = label;
        // The task has no parent and is never scheduled, so its state is set by hand before
        // Perform().
        t->State = Task::Running;
        t->Perform();
        return t;
    }
    // Looked up anew for every press, because the button depends on the frame shown and is null on
    // the neutral one.
    Clip* button() { return screen->findPath("mcVolverJuegoGameOver.btnCerrarSpanish"); }
    void pressReturn() {
        Clip* b = button();
        // A failed ASSERT leaves only this function. The calling test goes on, and its own checks
        // then report the task as unfinished.
        ASSERT_NE(b, nullptr);
        const platform::Rect box = b->visibleBounds();
        const platform::Point centre{box.x + box.width / 2, box.y + box.height / 2};
        stage.pointerDown(centre);
        stage.pointerUp(centre);
    }
    bool logged(std::string_view text) { return stage.log().contains(text); }

    objItem* holder = nullptr;
    Clip* screen = nullptr;
    int made = 0;
};

TEST_F(GameOverScreenTest, EveryKindOfDeathShowsItsFrameAndTheReturnButtonEndsTheTask) {
    const char* labels[] = {"Arana",           "Arana2",          "GallinaExplota",  "ChicaAtaca",  "Jeff1",
                            "Jeff2",           "MoradoTelefono",  "MoradoGas",       "MoradoElectrocutado",
                            "Payaso",          "PuppetMarioneta", "PuppetAngelito",  "Conejo1",     "Conejo2",
                            "Robot",           "Wispel",          "Venom",           "Venom2"};
    for (const char* label : labels) {
        SCOPED_TRACE(label);
        Task* task = die(label);
        EXPECT_TRUE(screen->visible);
        EXPECT_EQ(screen->currentLabel(), label);
        // Frame 1 is the neutral frame, where an unknown label leaves the screen, so a higher
        // number proves that the label was found.
        EXPECT_GT(screen->currentFrame(), 1);
        EXPECT_FALSE(screen->isPlaying());
        // The screen remembers the task that waits for it, and the return button finishes that
        // one.
        EXPECT_EQ(screen->links.WaitingTask, task);
        // Exactly one in each round also shows that the round before left no sound running.
        EXPECT_EQ(sound.playingCount(), 1u);  // the lose sound

        pressReturn();
        EXPECT_EQ(task->State, Task::Finished);
        EXPECT_FALSE(screen->visible);
        EXPECT_EQ(sound.playingCount(), 0u);
    }
    EXPECT_FALSE(logged("no tiene el label"));
}

TEST_F(GameOverScreenTest, TheScreenStopsTheMusicAndItsSoundIsSilentWithEffectsOff) {
    platform::ChannelHandle music = engine.PlaySound("grimbal_music", 9999999, true);
    engine.PlayingMenuMusic = true;
    // With effects off the lose sound still takes a channel and runs silently, so the count below
    // is 1 and the return button still has a sound to stop.
    engine.SoundEffectsOn = false;
    Task* task = die("Payaso");
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(engine.PlayingMenuMusic);
    ASSERT_EQ(sound.playingCount(), 1u);  // the lose sound, at volume 0

    pressReturn();
    EXPECT_EQ(task->State, Task::Finished);
    EXPECT_EQ(sound.playingCount(), 0u);
    EXPECT_FALSE(music->playing());  // not restarted by the screen
}

TEST_F(GameOverScreenTest, OutsidePlayTheScreenShowsWithoutASound) {
    // Only the sound depends on the game state. The frame is shown and the button finishes the
    // task just as during play.
    engine.GameState = Engine::StateNotStarted;
    Task* task = die("Robot");
    EXPECT_EQ(screen->currentLabel(), "Robot");
    EXPECT_EQ(sound.playingCount(), 0u);
    pressReturn();
    EXPECT_EQ(task->State, Task::Finished);
}

TEST_F(GameOverScreenTest, AnUnknownLabelLeavesTheScreenOnItsNeutralFrameWaiting) {
    Task* task = die("Ahogado");
    EXPECT_TRUE(logged("El Screen: mcPerdiste no tiene el label: Ahogado"));
    EXPECT_TRUE(logged("Fallo en el Init del Screen: mcPerdiste para el label: Ahogado"));
    EXPECT_TRUE(screen->visible);
    EXPECT_EQ(screen->currentFrame(), 1);
    EXPECT_EQ(sound.playingCount(), 0u);
    // The failed label does not finish the task. Without a button on this frame, the player has no
    // return button to end it with.
    EXPECT_TRUE(task->IsBusy());
    EXPECT_EQ(button(), nullptr);  // the neutral frame has no return button
}

// A press during the restore is ignored, not remembered: the task stays busy and needs a new press
// once LoadingGame is off.
TEST_F(GameOverScreenTest, AScreenShownDuringARestoreCanBeClosedOnceTheRestoreEnds) {
    engine.LoadingGame = true;
    engine.GameState = Engine::StateNotStarted;
    Task* task = die("Venom2");
    pressReturn();  // still restoring: nothing happens yet
    EXPECT_TRUE(task->IsBusy());
    EXPECT_TRUE(screen->visible);

    engine.LoadingGame = false;
    engine.GameState = Engine::StatePlaying;
    pressReturn();
    EXPECT_EQ(task->State, Task::Finished);
    EXPECT_FALSE(screen->visible);
}

// The screen serves one task at a time. The second death finishes the first task and stops its
// sound before playing its own, so the count is 1 and not 2, even with the same label.
TEST_F(GameOverScreenTest, ASecondDeathReplacesTheFirstAndStopsItsSound) {
    Task* first = die("Conejo2");
    Task* second = die("Conejo2");
    EXPECT_EQ(first->State, Task::Finished);
    EXPECT_TRUE(second->IsBusy());
    EXPECT_EQ(sound.playingCount(), 1u);
    pressReturn();
    EXPECT_EQ(second->State, Task::Finished);
    EXPECT_EQ(sound.playingCount(), 0u);
}

}  // namespace
