// SOUND: SYNC finishes at once and the sound plays on, ASYNC finishes when
// its channel completes on the frame clock, STOP ends the tasks playing a
// sound, the stall watchdog, a sound that cannot start, and no audio.
#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace {

using flow_test::FlowTest;

class SoundTaskTest : public FlowTest {
protected:
    SoundTaskTest() { engine.AudioDetected = true; }
    Task* sound(std::string sub, std::string name)
    {
        if (!f) f = flow("F");
        Task* t = f->AddTask("S" + std::to_string(n), "SOUND", std::move(sub), "", n == 0 ? "START" : "");
        t->SoundName = std::move(name);
        ++n;
        return t;
    }
    void run()
    {
        f->AddTask("FIN", "DUMMY", "", "", "S0");
        prepare();
        start(f);
    }
    // One frame: 40 ms of sound, then the flow pass.
    void frame()
    {
        sound_.advance(40);
        pass();
    }
    platform::SoundSystem& sound_ = FlowTest::sound;
    Flow* f = nullptr;
    int n = 0;
};

TEST_F(SoundTaskTest, SyncFinishesAtOnceAndTheSoundPlaysOn)
{
    Task* t = sound("SYNC", "grito");
    run();
    EXPECT_EQ(finished("S0"), 0);
    EXPECT_EQ(engine.SoundTask, t);
    ASSERT_TRUE(t->objSound);
    EXPECT_TRUE(t->objSound->playing());
    platform::ChannelHandle channel = t->objSound;
    for (int k = 0; k < 25; ++k) frame();  // 1000 ms
    EXPECT_FALSE(channel->playing());
    EXPECT_FALSE(t->PlayingSound);
}

TEST_F(SoundTaskTest, AsyncFinishesWhenItsChannelCompletesOnTheFrameClock)
{
    Task* t = sound("ASYNC", "grito");
    run();
    for (int k = 0; k < 24; ++k) frame();
    EXPECT_EQ(finished("S0"), -1);
    EXPECT_TRUE(t->PlayingSound);
    frame();  // 1000 ms reached
    EXPECT_EQ(finished("S0"), 25);
    EXPECT_FALSE(t->PlayingSound);
    frame();
    EXPECT_EQ(started("FIN"), 25);
}

TEST_F(SoundTaskTest, StopEndsTheTasksPlayingThatSound)
{
    Task* t = sound("ASYNC", "grito");
    run();
    Task* stop = sound("STOP", "grito");
    stop->Perform();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_FALSE(t->PlayingSound);
    EXPECT_EQ(sound_.playingCount(), 0u);
    EXPECT_EQ(stop->State, Task::Finished);
}

TEST_F(SoundTaskTest, TheWatchdogEndsAnAsyncSoundWhoseChannelStandsStill)
{
    Task* t = sound("ASYNC", "grito");
    run();
    // No time passes: the channel's position never moves.
    pass();  // the first check records the position
    for (int k = 0; k < 50; ++k) pass();
    EXPECT_EQ(t->State, Task::Running);
    pass();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(logged("Terminamos sonido asincrono: S0  a la fuerza"));
    EXPECT_EQ(sound_.playingCount(), 0u);
}

// A sound that cannot start is logged and its task finishes; the flow goes
// on and the engine keeps running.
TEST_F(SoundTaskTest, ASoundThatCannotStartFinishesItsTaskWithALog)
{
    Task* t = sound("SYNC", "no_existe");
    run();
    pass();
    EXPECT_TRUE(logged("No se ha definido el sonido: no_existe debe incluirlo con el comando EditSounds"));
    EXPECT_TRUE(logged("ERROR: No se pudo lanzar el sonido: no_existe"));
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_EQ(f->FindTask("FIN")->State, Task::Finished);
    EXPECT_FALSE(engine.GameOver);
}

TEST_F(SoundTaskTest, WithNoAudioTheTaskWaitsItsSilentFrames)
{
    engine.AudioDetected = false;
    Task* t = sound("ASYNC", "grito");
    t->SilentSoundFrames = 3;
    run();
    EXPECT_EQ(sound_.playingCount(), 0u);
    EXPECT_EQ(t->State, Task::FramesAtEnd);
    pass(4);
    EXPECT_EQ(t->State, Task::Finished);
}

}  // namespace

namespace {

TEST_F(SoundTaskTest, APauseKeepsAOnceSoundsPositionAndRestartsALoopingOne)
{
    Task* once = sound("ASYNC", "grito");
    Task* loop = sound("SYNC", "fondo_feria");
    loop->SoundLoops = 3;
    run();
    loop->Perform();
    for (int k = 0; k < 10; ++k) sound_.advance(40);
    engine.PauseSoundTasks();
    EXPECT_EQ(sound_.playingCount(), 0u);
    EXPECT_EQ(once->PlayingSoundPosition, 400);
    engine.ResumeSoundTasks();
    ASSERT_TRUE(once->objSound);
    ASSERT_TRUE(loop->objSound);
    EXPECT_EQ(once->objSound->position(), 400);
    EXPECT_EQ(loop->objSound->position(), 0);
    for (int k = 0; k < 15; ++k) frame();  // the remaining 600 ms
    EXPECT_EQ(once->State, Task::Finished);
}

}  // namespace
