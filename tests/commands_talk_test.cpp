// TALK as a flow runs it: the hand-over to the dialogue runner (the balloon
// of its kind cleared, the cancel mark removed, the quit controls locked as
// asked, the task in the engine's dialogue slot) and its finish, which closes
// the dialogue window and frees the slot.
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"

namespace {

using dialog_test::DialogTest;

// No frame is played after the start, which is why the runner knows the block's name but has not
// started: Started is false and curBlock is null until it takes its first step.
TEST_F(DialogTest, TalkHandsItsFirstBlockToTheRunnerAndWaits)
{
    line("L1", "PLAYER", "Hola", "", true);
    // A mark left by an earlier conversation, which would otherwise make the new one look
    // cancelled.
    engine.AddAction("DIALOG_CANCELED");
    Task* t = talk("L1");
    t->LockDialogs = true;
    run();
    EXPECT_EQ(t->State, Task::Running);
    EXPECT_EQ(engine.DialogTask, t);
    EXPECT_FALSE(engine.HasAction("DIALOG_CANCELED"));
    EXPECT_TRUE(engine.DialogsLocked);
    EXPECT_FALSE(window->child("btnQuitDialogSpanish")->visible);
    EXPECT_EQ(runner->BlockName, "L1");
    EXPECT_FALSE(runner->Started);
    EXPECT_EQ(runner->MainMovie, pexoClip);
    EXPECT_EQ(runner->curBlock, nullptr);
}

TEST_F(DialogTest, TalkUnlocksTheQuitControlsUnlessAsked)
{
    // A lock left by an earlier talk. This task does not ask for one, so its start has to lift it.
    engine.DialogsLocked = true;
    line("L1", "PLAYER", "Hola", "", true);
    talk("L1");
    run();
    EXPECT_FALSE(engine.DialogsLocked);
}

TEST_F(DialogTest, TalkClearsTheBalloonOfItsKindAndEndsTheSayHeldThere)
{
    // The flow's kind chooses the balloon: balloon2 for a free flow, balloon1 for the main one.
    struct Case {
        bool freeFlow;
        const char* log;
    };
    for (const Case& c : {Case{false, "2.HidePopUp desde PerformTalk"}, Case{true, "1.HidePopUp desde PerformTalk"}}) {
        SCOPED_TRACE(c.freeFlow);
        Task* say = sayTask("Un texto antes", c.freeFlow);
        engine.ShowPanel(say);
        Clip* balloon = c.freeFlow ? balloon2 : balloon1;
        ASSERT_TRUE(balloon->visible);
        Flow* f = flow(c.freeFlow ? "HABLA_LIBRE" : "HABLA_PRINCIPAL");
        // No block called NINGUNO is built and no frame is played, so the balloon can only be
        // changed by the start of the TALK.
        Task* t = f->AddTask(f->Name + "_T", "TALK", "", "NINGUNO", "START");
        t->OwnerFlow->FreeFlow = c.freeFlow;
        t->Perform();
        EXPECT_EQ(say->State, Task::Finished);
        EXPECT_FALSE(balloon->visible);
        EXPECT_TRUE(logged(c.log));
        // The slot is emptied by hand; otherwise the next round's TALK would find this one still
        // waiting there and finish it first.
        engine.DialogTask = nullptr;
    }
}

TEST_F(DialogTest, TheFinishOfATalkClosesTheDialogueWindow)
{
    Block* menu = options("MENU");
    menu->AddBlockOption("Uno", "X");
    Task* t = talk("MENU");
    run();
    // The window and its options appear only when the runner plays a frame.
    frame();
    ASSERT_TRUE(window->visible);
    ASSERT_TRUE(option(1)->visible);
    t->Finish();
    EXPECT_FALSE(window->visible);
    EXPECT_FALSE(runner->DialogWindowVisible);
    EXPECT_FALSE(option(1)->visible);
    EXPECT_EQ(engine.DialogTask, nullptr);
}

TEST_F(DialogTest, StoppingTheTalksFlowCancelsTheConversation)
{
    line("L1", "PLAYER", "Hola", "", true);
    Task* t = talk("L1");
    run();
    frame();
    ASSERT_TRUE(balloon1->visible);
    // Stopping the flow differs from reaching the end: it also sets the cancel mark and empties
    // the runner's block name.
    engine.StopAllTasks(talkFlow);
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_FALSE(balloon1->visible);
    EXPECT_TRUE(engine.HasAction("DIALOG_CANCELED"));
    EXPECT_EQ(runner->BlockName, "");
}

TEST_F(DialogTest, ANewTalkFinishesTheOneStillWaitingOnTheSlot)
{
    // L1 leads on to L1B, so the first conversation still has a line to come when the second talk
    // takes the slot.
    line("L1", "PLAYER", "Hola", "L1B");
    line("L1B", "PLAYER", "Sigo", "", true);
    line("L2", "PLAYER", "Otra conversacion", "", true);
    Task* first = talk("L1");
    Flow* other = flow("LIBRE");
    Task* second = other->AddTask("T2", "TALK", "", "L2", "START");
    run();
    frame();
    // Started as a free flow, which is why its line appears in the second text.
    start(other, true);
    EXPECT_EQ(first->State, Task::Finished);
    EXPECT_EQ(engine.DialogTask, second);
    EXPECT_TRUE(logged("La tarea T deja su dialogo a la tarea T2"));
    EXPECT_FALSE(balloon1->visible);  // the first conversation's line goes with it
    frame();
    EXPECT_EQ(text2(), "Otra conversacion");
}

TEST_F(DialogTest, TheWindowComesBackAsItWasAfterALoad)
{
    Block* menu = options("MENU");
    menu->AddBlockOption("Uno", "X");
    menu->AddBlockOption("Dos", "X");
    talk("MENU");
    run();
    frame();
    // As a load leaves it: the window's state in the runner, the clips anyhow.
    window->visible = false;
    // The clips contradict the runner on purpose. The menu has two options, so restoring must show
    // 1 and 2 again and hide 3.
    option(1)->visible = option(2)->visible = false;
    option(3)->visible = true;
    runner->RestoreWindow();
    EXPECT_TRUE(window->visible);
    EXPECT_TRUE(option(1)->visible);
    EXPECT_EQ(optionText(2), "2. Dos");
    EXPECT_FALSE(option(3)->visible);
    EXPECT_TRUE(menu->OptionsShowed);

    // The opposite case: the runner says closed, so a stray visible option must go.
    runner->ShowWindow(false);
    option(1)->visible = true;
    runner->RestoreWindow();
    EXPECT_FALSE(window->visible);
    EXPECT_FALSE(option(1)->visible);
}

}  // namespace
