// A pause of play keeps the sound tasks that are playing: a sound played once
// goes on from where the pause caught it and still ends its task; a looping
// one starts again from the beginning.
#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace {

using flow_test::FlowTest;

class PauseSoundTasksTest : public FlowTest {
protected:
    PauseSoundTasksTest()
    {
        engine.AudioDetected = true;
        bare(root.get(), "mcGameLoader");  // as in the game: the pause freezes the scene
    }
    void frame()
    {
        sound.advance(40);
        pass();
    }
};

TEST_F(PauseSoundTasksTest, PauseAndResumeOfPlayCarryThePlayingSoundTasksAcross)
{
    Flow* f = flow("F");
    Task* loop = f->AddTask("S1", "SOUND", "SYNC", "", "START");
    loop->SoundName = "fondo_feria";
    loop->SoundLoops = 3;
    Task* once = f->AddTask("S0", "SOUND", "ASYNC", "", "S1");
    once->SoundName = "grito";  // 1000 ms
    f->AddTask("FIN", "DUMMY", "", "", "S0");
    prepare();
    start(f);
    ASSERT_TRUE(loop->PlayingSound);
    for (int k = 0; k < 10; ++k) frame();

    engine.PauseGame();
    EXPECT_EQ(sound.playingCount(), 0u);
    const double at = once->PlayingSoundPosition;  // where the pause caught it
    EXPECT_GT(at, 300);
    EXPECT_NE(once->State, Task::Finished);  // stopping every sound did not end it
    for (int k = 0; k < 50; ++k) sound.advance(40);  // time passes in the pause
    EXPECT_NE(once->State, Task::Finished);

    engine.RestartGame();
    ASSERT_TRUE(once->objSound);
    ASSERT_TRUE(loop->objSound);
    EXPECT_EQ(once->objSound->position(), at);
    EXPECT_EQ(loop->objSound->position(), 0);
    // It ends when the rest of its 1000 ms has played, not before.
    int played = 0;
    while (once->State != Task::Finished && played < 1000) {
        frame();
        played += 40;
    }
    EXPECT_GE(played, 1000 - at);
    EXPECT_LT(played - 40, 1000 - at);
}

}  // namespace
