// The dialogue runner played frame by frame through a TALK task in a small
// room: the timing of a chain of lines, options and choices, conditional
// successors and redirects, flags and tasks at a line's end, the press that
// ends a line early, cancelling, the second balloon of a free flow, and the
// ways a conversation with bad data still ends.
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "engine_fixture.h"
#include "ui/voice.h"

namespace {

using dialog_test::DialogTest;
using platform::PointerEventType;

// The frame counts follow from frame(): the first step shows a line, T (TalkDelay) frames later
// its balloon goes, and A (AditionalDelay) frames after that the line is done. The successor shows
// one step later, hence A + 1.
TEST_F(DialogTest, AChainOfLinesShowsEachForItsTimeAndTheTalkFinishesAfterTheLast)
{
    Block* first = line("L1", "PLAYER", "Hola", "L2");
    Block* second = line("L2", "PUERTA", "Crujido largo", "L3");
    second->AditionalDelay = 2;
    Block* last = line("L3", "PLAYER", "Adios", "", true);
    Task* t = talk("L1");
    run();
    EXPECT_EQ(engine.DialogTask, t);
    EXPECT_FALSE(balloon1->visible);  // the runner's first step shows the first line

    frame();
    EXPECT_TRUE(balloon1->visible);
    EXPECT_EQ(text1(), "Hola");
    EXPECT_EQ(first->TalkDelay, engine.GetTextDelay("Hola"));
    // Shown for its talk delay; the next line A + 1 frames after it was hidden.
    EXPECT_EQ(framesUntil(balloon1, false), first->TalkDelay);
    EXPECT_EQ(framesUntil(balloon1, true), first->AditionalDelay + 1);
    EXPECT_EQ(text1(), "Crujido largo");
    EXPECT_EQ(framesUntil(balloon1, false), second->TalkDelay);
    // With an AditionalDelay of 2 the line is done on the second frame after its balloon went, and
    // "Adios" shows on the third.
    EXPECT_EQ(framesUntil(balloon1, true), 3);
    EXPECT_EQ(text1(), "Adios");
    EXPECT_TRUE(first->Used);
    EXPECT_TRUE(second->Used);
    EXPECT_EQ(framesUntil(balloon1, false), last->TalkDelay);
    // Runs A - 1 frames, which leaves the last line one frame short of done. The next frame() is
    // the A-th and finishes the talk.
    for (int k = 1; k < last->AditionalDelay; ++k) frame();
    EXPECT_EQ(t->State, Task::Running);
    frame();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_EQ(engine.DialogTask, nullptr);
    EXPECT_EQ(runner->BlockName, "");
    // frame() calls pass() before ProcessDialog(), so the scheduler has already had its turn when
    // the runner finishes the talk. The task that waits for T can start only in the next frame's
    // pass.
    EXPECT_EQ(started("DESPUES"), -1);
    frame();
    EXPECT_EQ(started("DESPUES"), passes);
}

// Here the talk is not the start task. It begins inside pass(), once ANTES is over, and
// ProcessDialog() comes later in the same frame, so the balloon shows without a frame's delay.
// Swapping those two calls in frame() would break this.
TEST_F(DialogTest, ATalkStartedByTheSchedulerShowsItsFirstLineInTheSameFrame)
{
    line("L1", "PLAYER", "Hola", "", true);
    Flow* f = flow("HABLA_LUEGO");
    f->AddTask("ANTES", "DUMMY", "", "", "START");
    f->AddTask("T", "TALK", "", "L1", "ANTES");
    prepare();
    start(f);
    frame();
    ASSERT_EQ(started("T"), passes);
    EXPECT_TRUE(balloon1->visible);
    EXPECT_EQ(text1(), "Hola");
}

TEST_F(DialogTest, ALineOfAnotherSpeakerSitsOverItsGraphAndAPathSpeakerOverItsClip)
{
    line("L1", "PUERTA", "Crujido", "L2");
    // A speaker may be a dotted clip path as well as an item's name. The path goes through the
    // same balloon code, and the log line checked at the end is the complaint about a clip that
    // does not exist.
    line("L2", "mcPuerta.mcGraph", "Otra vez", "", true);
    talk("L1");
    run();
    frame();
    EXPECT_TRUE(balloon1->visible);
    EXPECT_EQ(text1(), "Crujido");
    // This has to be read while the talk runs: the engine's DialogTask is null again once the talk
    // is finished.
    EXPECT_FALSE(engine.DialogTask->AnchoredPanel);  // the door has no mcPanel
    framesUntil(balloon1, false);
    framesUntil(balloon1, true);
    EXPECT_EQ(text1(), "Otra vez");
    EXPECT_FALSE(logged("ShowPopUp .. el movie debe existir"));
}

// LLAVE is never raised here, so of the four options the second fails its HAVE condition and the
// third passes its DONTHAVE. The remaining three move up to fill the three places without a gap.
TEST_F(DialogTest, AnOptionsBlockShowsTheOptionsWhoseConditionsHoldAndAChoiceLeadsToItsBlock)
{
    Block* menu = options("MENU");
    menu->AddBlockOption("Ir al patio", "R1");
    menu->AddBlockOption("Abrir la puerta", "R2")->ShowCondition = "HAVE@LLAVE";
    menu->AddBlockOption("Mirar la puerta", "R2")->ShowCondition = "DONTHAVE@LLAVE";
    menu->AddBlockOption("Nada", "R3");
    EXPECT_EQ(menu->nOptions, 4);
    // The page count covers the options added, whether or not their conditions will hold: four
    // options at three places each make two pages, though only three get shown later.
    EXPECT_EQ(menu->nPages, 2);
    line("R1", "PLAYER", "", "", true);
    line("R2", "PLAYER", "", "", true);
    Block* r3 = line("R3", "PLAYER", "", "", true);
    Task* t = talk("MENU");
    run();
    frame();
    EXPECT_TRUE(window->visible);
    EXPECT_TRUE(runner->DialogWindowVisible);
    EXPECT_EQ(runner->LastOptionBlock, menu);
    EXPECT_EQ(optionText(1), "1. Ir al patio");
    EXPECT_EQ(optionText(2), "2. Mirar la puerta");
    EXPECT_EQ(optionText(3), "3. Nada");
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(option(n)->visible) << n;
    // The text numbers the option by its place on screen (3), while the link keeps its position in
    // the block (4). The click has to go by the link; going by the place would choose "Mirar la
    // puerta" and lead to R2.
    EXPECT_EQ(option(3)->links.OptionNumber, 4);
    EXPECT_FALSE(logged("SE INTENTO COLOCAR MAS DE 3 OPCIONES"));
    // Three shown fit the three places: no arrows promise more.
    for (const char* arrow : {"mcArrowUp", "mcArrowDown"}) EXPECT_FALSE(window->child(arrow)->visible) << arrow;
    frame();
    frame();  // the block waits for the choice
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(t->State, Task::Running);

    // The click is handled at once: the window closes and the reply's text is filled in before
    // another frame runs. The reply's balloon appears with the next step of the runner.
    click(option(3));
    EXPECT_FALSE(window->visible);
    EXPECT_FALSE(runner->DialogWindowVisible);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(option(n)->visible) << n;
    EXPECT_EQ(menu->MessageSelected, "Nada");
    // A line without text of its own says the option chosen.
    EXPECT_TRUE(r3->EmptyMessage);
    EXPECT_EQ(r3->Text, "Nada");
    frame();
    EXPECT_TRUE(balloon1->visible);
    EXPECT_EQ(text1(), "Nada");
    // The delay is worked out from the text taken over from the option, not from the empty text
    // the line was made with.
    EXPECT_EQ(r3->TalkDelay, engine.GetTextDelay("Nada"));
}

TEST_F(DialogTest, FourOptionsThatAllHoldShowThreeAndSaySoOnce)
{
    Block* menu = options("MENU");
    for (const char* text : {"Uno", "Dos", "Tres", "Cuatro"}) menu->AddBlockOption(text, "R");
    line("R", "PLAYER", "", "", true);
    talk("MENU");
    run();
    frame();
    // The second frame is here to show that a menu left open does not log the complaint again on
    // each step.
    frame();
    EXPECT_EQ(optionText(3), "3. Tres");
    for (const char* arrow : {"mcArrowUp", "mcArrowDown"}) EXPECT_TRUE(window->child(arrow)->visible) << arrow;
    EXPECT_EQ(loggedCount("SE INTENTO COLOCAR MAS DE 3 OPCIONES EN EL PANEL DE DIALOGO, SOLO PUEDEN HABER 3 .. "
                          "REVISE EL SHOWCONDITION"),
              1);
}

// The slots are reused between showings, so the state a disabled option leaves on a slot must be
// undone. Slot 1 first holds the used-up key question, on frame 5 and without a click listener,
// and later the patio question, which has to be choosable.
TEST_F(DialogTest, AnOptionUsedUpIsShownDisabledAndItsSlotIsChoosableAgainForAnotherOption)
{
    Block* menu = options("MENU");
    // The third argument makes the option good for one choice: after the click it counts as used.
    // It still shows as long as its ShowCondition holds, but disabled.
    BlockOption* key = menu->AddBlockOption("Preguntar por la llave", "L1", true);
    key->ShowCondition = "DONTHAVE@VIO_PATIO";
    menu->AddBlockOption("Preguntar por el patio", "L2");
    menu->AddBlockOption("Adios", "")->EndsDialog = true;
    line("L1", "PUERTA", "En el cajon", "MENU");
    line("L2", "PUERTA", "Esta cerrado", "MENU")->Action = "VIO_PATIO";
    Task* t = talk("MENU");
    run();
    frame();
    // Waits for the menu to open again after a reply. The limit of 300 frames turns a conversation
    // that never returns into a failed assertion instead of an endless loop.
    auto waitForOptions = [&] {
        for (int k = 0; k < 300 && !window->visible; ++k) frame();
        return window->visible;
    };
    click(option(1));
    EXPECT_TRUE(key->Used);
    ASSERT_TRUE(waitForOptions());
    EXPECT_EQ(optionText(1), "1. Preguntar por la llave");
    EXPECT_EQ(option(1)->currentFrame(), 5);
    EXPECT_FALSE(option(1)->hasListener(PointerEventType::Click, "Engine.onOptionClick"));
    click(option(1));  // a disabled option cannot be chosen
    EXPECT_TRUE(window->visible);

    // The patio reply raises VIO_PATIO when it ends, before the menu is shown again. The key
    // question's DONTHAVE then fails, the other two options move up to slots 1 and 2, and slot 3
    // is hidden.
    click(option(2));
    ASSERT_TRUE(waitForOptions());
    EXPECT_TRUE(engine.HasAction("VIO_PATIO"));
    EXPECT_EQ(optionText(1), "1. Preguntar por el patio");
    EXPECT_NE(option(1)->currentFrame(), 5);
    EXPECT_TRUE(option(1)->hasListener(PointerEventType::Click, "Engine.onOptionClick"));
    EXPECT_EQ(option(1)->links.OptionNumber, 2);
    EXPECT_FALSE(option(3)->visible);

    // An option that ends the dialogue needs no block to lead to and no further frame: the talk is
    // already finished when click() returns.
    click(option(2));  // "Adios" ends the conversation
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(engine.DialogTask, nullptr);
}

TEST_F(DialogTest, ALineThatGoesBackToTheLastOptionShowsTheOptionsAgain)
{
    Block* menu = options("MENU");
    menu->AddBlockOption("Preguntar", "L1");
    menu->AddBlockOption("Adios", "")->EndsDialog = true;
    Block* back = line("L1", "PUERTA", "Nada que decir", "LAST_OPTION");
    // LAST_OPTION is a marker, not the name of a block. It is kept apart in NextMarker and
    // NextBlockName stays empty, so the runner does not look for a block called that.
    EXPECT_EQ(back->NextBlockName, "");
    EXPECT_EQ(back->NextMarker, "LAST_OPTION");
    talk("MENU");
    run();
    frame();
    click(option(1));
    framesUntil(balloon1, true);
    EXPECT_EQ(text1(), "Nada que decir");
    framesUntil(balloon1, false);
    // The menu comes back only when the line's additional delay has run out, some frames after its
    // balloon went.
    for (int k = 0; k < 10 && !window->visible; ++k) frame();
    EXPECT_TRUE(window->visible);
    EXPECT_EQ(optionText(1), "1. Preguntar");
}

// One conversation that begins at INICIO, with a flag and a redirect to vary. In the flag form the
// block's name is part of redirectCondition, so redirectBlock is empty there.
struct SuccessorCase {
    const char* flag;  // raised before the conversation; "" none
    const char* redirectCondition;
    const char* redirectBlock;
    const char* firstText;   // the line said first
    const char* secondText;  // the line said after it
};

class DialogSuccessor : public DialogTest, public testing::WithParamInterface<SuccessorCase> {};

// The redirect is tested before the line is said and the conditional successor after it. With
// TIENE_MAPA raised and "HAVE@tiene_mapa" as the condition, INICIO is left unsaid, CON_MAPA says
// "Tengo el mapa" on the second frame, and its own successor follows.
TEST_P(DialogSuccessor, TheConditionalSuccessorAndTheRedirectFollowTheFlags)
{
    const SuccessorCase& c = GetParam();
    if (*c.flag) engine.AddAction(c.flag);
    // SIN_LLAVE is the plain successor, taken when NextCondition fails. When the condition holds,
    // NextConditionBlock replaces it.
    Block* start = line("INICIO", "PLAYER", "Hola", "SIN_LLAVE");
    start->NextCondition = "HAVE@llave";  // upper-cased term by term
    start->NextConditionBlock = "CON_LLAVE";
    start->RedirectCondition = c.redirectCondition;
    start->RedirectBlock = c.redirectBlock;
    line("SIN_LLAVE", "PLAYER", "No tengo llave", "", true);
    line("CON_LLAVE", "PLAYER", "Tengo la llave", "", true);
    line("CON_MAPA", "PLAYER", "Tengo el mapa", "INICIO_SIN_MAPA");
    line("INICIO_SIN_MAPA", "PLAYER", "Y nada mas", "", true);
    talk("INICIO");
    run();
    const int shownAfter = framesUntil(balloon1, true);
    EXPECT_EQ(text1(), c.firstText);
    // A redirect costs one step; its target keeps the length of its text.
    EXPECT_EQ(shownAfter, *c.redirectCondition && std::string(c.firstText) != "Hola" ? 2 : 1);
    EXPECT_EQ(framesUntil(balloon1, false), engine.GetTextDelay(c.firstText));
    framesUntil(balloon1, true);
    EXPECT_EQ(text1(), c.secondText);
}

// The third and fourth rows differ only in the case of the flag's name, and the lower-case one
// does not redirect. The fifth row is lower-case too but does redirect, because a HAVE term is
// upper-cased before it is compared.
INSTANTIATE_TEST_SUITE_P(
    Flags, DialogSuccessor,
    testing::Values(SuccessorCase{"", "", "", "Hola", "No tengo llave"},
                    SuccessorCase{"LLAVE", "", "", "Hola", "Tengo la llave"},
                    // The flag form "FLAG@BLOCK" reads the flag as written.
                    SuccessorCase{"TIENE_MAPA", "TIENE_MAPA@CON_MAPA", "", "Tengo el mapa", "Y nada mas"},
                    SuccessorCase{"TIENE_MAPA", "tiene_mapa@CON_MAPA", "", "Hola", "No tengo llave"},
                    SuccessorCase{"TIENE_MAPA", "HAVE@tiene_mapa", "CON_MAPA", "Tengo el mapa", "Y nada mas"},
                    SuccessorCase{"", "HAVE@TIENE_MAPA", "CON_MAPA", "Hola", "No tengo llave"}));

TEST_F(DialogTest, TheFlagAndTheEndTaskComeWhenTheLineEndsAndTheStartTaskWhenItStarts)
{
    Block* l1 = line("L1", "PLAYER", "Hola", "", true);
    l1->Action = "SALUDO";
    l1->TaskAtStart = "AL_EMPEZAR";
    l1->TaskAtEnd = "AL_TERMINAR";
    talk("L1");
    // Neither task is a start task or follows another, so it can only be started by name, from the
    // line. They are added before run(), which prepares the flow, and after talk(), which sets
    // talkFlow.
    talkFlow->AddTask("AL_EMPEZAR", "DUMMY", "", "", "");
    talkFlow->AddTask("AL_TERMINAR", "DUMMY", "", "", "");
    run();
    frame();
    EXPECT_TRUE(logged("Empieza la tarea:  AL_EMPEZAR"));
    EXPECT_FALSE(logged("Empieza la tarea:  AL_TERMINAR"));
    framesUntil(balloon1, false);
    // Stops one frame before the line is done. Hiding the balloon is not the line's end: the flag
    // and the end task must still be absent here.
    for (int k = 1; k < l1->AditionalDelay; ++k) frame();
    EXPECT_FALSE(engine.HasAction("SALUDO"));
    EXPECT_FALSE(logged("Empieza la tarea:  AL_TERMINAR"));
    frame();
    EXPECT_TRUE(engine.HasAction("SALUDO"));
    EXPECT_EQ(l1->ActionName, "SALUDO");
    EXPECT_EQ(loggedCount("Empieza la tarea:  AL_TERMINAR"), 1);
    EXPECT_EQ(loggedCount("Empieza la tarea:  AL_EMPEZAR"), 1);
}

// The head's frames come from the labels in kHeads: Normal is 1, Alegre 2 and Triste 3. The start
// expression is set as the line shows, and the end expression in the frame where its balloon goes.
TEST_F(DialogTest, ThePlayersHeadTakesTheLinesExpressionsUnlessItIsLocked)
{
    Block* l1 = line("L1", "PLAYER", "Que bien", "L2");
    l1->StartExpression = "Alegre";
    l1->EndExpression = "Triste";
    line("L2", "PUERTA", "Crac", "", true);
    talk("L1");
    run();
    frame();
    EXPECT_EQ(head->currentFrame(), 2);
    framesUntil(balloon1, false);
    EXPECT_EQ(head->currentFrame(), 3);
    EXPECT_EQ(pexoClip->links.Expresion, "Triste");
    framesUntil(balloon1, true);  // the next line has no expression: back to normal
    EXPECT_EQ(head->currentFrame(), 1);
}

// The end expression holds on every frame after the talk delay until the
// line is done: a head turned away meanwhile is set back on the next frame.
TEST_F(DialogTest, TheEndExpressionIsKeptOnEveryFrameUntilTheLineIsDone)
{
    Block* l1 = line("L1", "PLAYER", "Que bien", "L2");
    l1->EndExpression = "Triste";
    // With an additional delay of 4, three frames pass after the balloon goes before the frame
    // that ends the line. The loop turns the head away before each of those three.
    l1->AditionalDelay = 4;
    line("L2", "PUERTA", "Crac", "", true);
    talk("L1");
    run();
    frame();
    framesUntil(balloon1, false);
    EXPECT_EQ(head->currentFrame(), 3);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        head->gotoAndStop(1);
        frame();
        EXPECT_EQ(head->currentFrame(), 3);
        EXPECT_FALSE(balloon1->visible);
    }
}

TEST_F(DialogTest, ATalkShowsThePointerAtItsStartAndItsFinish)
{
    line("L1", "PLAYER", "Hola", "", true);
    Task* t = talk("L1");
    // The start is handed over as a function and left to the helper to call, so run() must not be
    // called before this line.
    expectPointerShownAtStartAndFinish(*t, [this] { run(); });
}

TEST_F(DialogTest, ALockedHeadKeepsItsExpression)
{
    pexo->LockedExpresion = "Triste";
    // The head is put on the locked expression by hand. A change to the line's Alegre (2) or back
    // to Normal (1) would then show as a different frame.
    head->gotoAndStop(3);
    Block* l1 = line("L1", "PLAYER", "Que bien", "", true);
    l1->StartExpression = "Alegre";
    talk("L1");
    run();
    frame();
    EXPECT_EQ(head->currentFrame(), 3);
}

// A press counts only if the line can be skipped, the talk can be skipped and the line is not
// locked. The rows are the case where all three hold and the three where a single one fails.
struct SkipCase {
    bool blockSkips, taskSkips, locked;
    bool skips;
};

class DialogSkip : public DialogTest, public testing::WithParamInterface<SkipCase> {};

TEST_P(DialogSkip, APressEndsALineInTheNextStepWhenTheLineAndTheTalkAllowIt)
{
    const SkipCase& c = GetParam();
    // The text is long enough that its own delay cannot run out within these few frames, so a
    // balloon that goes is the work of the press.
    Block* l1 = line("L1", "PLAYER", "Una frase bastante larga", "L2");
    l1->CanSkip = c.blockSkips;
    l1->SkipLocked = c.locked;
    line("L2", "PLAYER", "Otra", "", true);
    Task* t = talk("L1");
    t->CanSkip = c.taskSkips;
    run();
    frame();
    frame();
    frame();
    engine.OnMouseDown(nullptr);
    frame();
    EXPECT_EQ(!balloon1->visible, c.skips);
    // A skipped line loses its additional delay as well: the next one shows a single frame after
    // the balloon went, not A + 1 frames.
    frame();
    EXPECT_EQ(text1() == "Otra", c.skips);
}

INSTANTIATE_TEST_SUITE_P(Rules, DialogSkip,
                         testing::Values(SkipCase{true, true, false, true}, SkipCase{false, true, false, false},
                                         SkipCase{true, false, false, false}, SkipCase{true, true, true, false}));

TEST_F(DialogTest, TheQuitButtonCancelsAnUnlockedDialogueAndTheNextTalkClearsTheMark)
{
    line("L1", "PLAYER", "Hola", "L2");
    line("L2", "PLAYER", "Adios", "", true);
    Task* t = talk("L1");
    // The second flow has to exist before run(), because that is where the flows are prepared. It
    // starts later by itself and says L2 as its first line.
    Flow* again = flow("OTRA_VEZ");
    again->AddTask("T2", "TALK", "", "L2", "START");
    run();
    frame();
    ASSERT_TRUE(balloon1->visible);
    // Cancelling works at once, within the click: the flag is raised, the talk finished, the
    // balloon hidden and the current block cleared before another frame runs.
    click(window->child("btnQuitDialogSpanish"));
    EXPECT_TRUE(engine.HasAction("DIALOG_CANCELED"));
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_EQ(engine.DialogTask, nullptr);
    EXPECT_FALSE(balloon1->visible);
    EXPECT_FALSE(window->visible);
    EXPECT_EQ(runner->BlockName, "");
    frame();
    EXPECT_EQ(started("DESPUES"), passes);  // the line did not end the flow
    EXPECT_EQ(flowEnded("HABLA"), -1);

    // Lets the first flow come to its end, after DESPUES, so that no main flow is running when the
    // second one starts.
    for (int k = 0; k < 5 && engine.curFlowFriend; ++k) frame();
    ASSERT_EQ(engine.curFlowFriend, nullptr);
    start(again);
    // No frame has run since the start: the talk registers itself and clears DIALOG_CANCELED as it
    // begins, before its first line shows.
    EXPECT_EQ(engine.DialogTask, again->FindTask("T2"));
    EXPECT_FALSE(engine.HasAction("DIALOG_CANCELED"));
}

TEST_F(DialogTest, ALockedDialogueIgnoresItsQuitButtons)
{
    line("L1", "PLAYER", "Hola", "", true);
    Task* t = talk("L1");
    // Must be set before run(), since the talk passes its lock on to the engine's DialogsLocked
    // when it starts.
    t->LockDialogs = true;
    run();
    frame();
    EXPECT_TRUE(engine.DialogsLocked);
    engine.CancelDialog();
    click(window->child("btnQuitDialogEnglish"));
    EXPECT_EQ(t->State, Task::Running);
    EXPECT_FALSE(engine.HasAction("DIALOG_CANCELED"));
}

struct CancelCase {
    bool beforeFirstBlock;
    bool cancelEndsFlow;
    bool flowEnds;
};

class DialogCancel : public DialogTest, public testing::WithParamInterface<CancelCase> {};

// A cancel finishes the talk, and then either the flow ends or it goes on to DESPUES, never both.
// Between the talk's start and the first frame no block is current that could decide, so the flow
// ends there even though L1's CancelEndsFlow is false.
TEST_P(DialogCancel, CancellingEndsTheFlowBeforeTheFirstBlockOrWhenTheBlockSaysSo)
{
    const CancelCase& c = GetParam();
    line("L1", "PLAYER", "Hola", "", true)->CancelEndsFlow = c.cancelEndsFlow;
    talk("L1");
    run();
    if (!c.beforeFirstBlock) frame();
    engine.CancelDialog();
    EXPECT_TRUE(engine.HasAction("DIALOG_CANCELED"));
    EXPECT_EQ(engine.DialogTask, nullptr);
    // The outcome shows only after the scheduler's next pass, which either ends the flow or starts
    // the task that waits for the talk.
    frame();
    EXPECT_EQ(flowEnded("HABLA") >= 0, c.flowEnds);
    EXPECT_EQ(started("DESPUES") >= 0, !c.flowEnds);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogCancel,
                         testing::Values(CancelCase{true, false, true}, CancelCase{false, false, false},
                                         CancelCase{false, true, true}));

TEST_F(DialogTest, ADialogueInAFreeFlowUsesTheSecondBalloonThroughout)
{
    line("L1", "PLAYER", "Hola", "L2");
    line("L2", "PUERTA", "Crac", "", true);
    Task* t = talk("L1", "LIBRE");
    // The free start is what selects the second balloon. The first has to stay hidden throughout,
    // as it belongs to the main flow, which may be showing a text of its own.
    run(true);
    frame();
    EXPECT_TRUE(balloon2->visible);
    EXPECT_EQ(text2(), "Hola");
    EXPECT_FALSE(balloon1->visible);
    engine.OnMouseDown(nullptr);  // the press reads the second balloon too
    frame();
    // A press skips the line just as in a main flow: the balloon goes in the next step, and the
    // second line shows in the one after.
    EXPECT_FALSE(balloon2->visible);
    frame();
    EXPECT_EQ(text2(), "Crac");
    EXPECT_FALSE(balloon1->visible);
    framesUntil(balloon2, false);
    for (int k = 0; k < 10 && t->State == Task::Running; ++k) frame();
    EXPECT_EQ(t->State, Task::Finished);
}

TEST_F(DialogTest, WithoutPanelsNoBalloonShowsButTheLinesKeepTheirTimingAndFlags)
{
    Block* l1 = line("L1", "PLAYER", "Hola", "", true);
    l1->Action = "SALUDO";
    Task* t = talk("L1");
    t->ShowPanels = false;
    run();
    // The bound is read afresh on each turn, so a TalkDelay worked out only when the line starts
    // still counts. As with a balloon, the line begins on frame 1 and is done on frame 1 + T + A,
    // the one after this loop.
    for (int k = 0; k < l1->TalkDelay + l1->AditionalDelay; ++k) {
        frame();
        EXPECT_FALSE(balloon1->visible);
    }
    EXPECT_EQ(t->State, Task::Running);
    frame();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(engine.HasAction("SALUDO"));
}

// Bad data must not leave the game waiting. The talk counts as finished, yet DESPUES does not
// follow, because the flow is stopped as well.
TEST_F(DialogTest, AnUnknownBlockClosesTheConversationAndStopsEveryFlow)
{
    Task* t = talk("NO_EXISTE");
    run();
    frame();
    EXPECT_TRUE(logged("No se encontro el bloque de dialogo: NO_EXISTE se cancelará la tarea"));
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_EQ(engine.DialogTask, nullptr);
    EXPECT_EQ(runner->BlockName, "");
    frame();
    EXPECT_GE(flowEnded("HABLA"), 0);
    EXPECT_EQ(started("DESPUES"), -1);
}

// Two ways for a line to have nowhere to go: no successor and no EndsDialog, or a return to the
// last options when none were ever shown. Each has its own log line.
struct DeadEndCase {
    const char* next;
    const char* log;
};

class DialogDeadEnd : public DialogTest, public testing::WithParamInterface<DeadEndCase> {};

TEST_P(DialogDeadEnd, AChainThatStopsWithoutEndingTheDialogueStillFinishesTheTalk)
{
    line("L1", "PLAYER", "Hola", GetParam().next);
    Task* t = talk("L1");
    run();
    // The limit makes a talk that hangs fail the check below instead of looping for ever.
    for (int k = 0; k < 200 && t->State == Task::Running; ++k) frame();
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(logged(GetParam().log));
    EXPECT_EQ(engine.DialogTask, nullptr);
    EXPECT_EQ(runner->BlockName, "");
}

INSTANTIATE_TEST_SUITE_P(
    Data, DialogDeadEnd,
    testing::Values(
        DeadEndCase{"", "El bloque de dialogo: L1 no tiene siguiente bloque ni EndsDialog; se termina la tarea"},
        DeadEndCase{"LAST_OPTION", "El bloque de dialogo: L1 vuelve a la ultima opcion, pero no se mostro ninguna"}));

// FIN_JUEGO keeps the line current after its time is up, so the runner meets a finished line on
// each further step. The 20 extra frames would start the end task again if the end steps were not
// held to one run.
TEST_F(DialogTest, AnEndOfGameLineRunsItsEndStepsOnceAndStays)
{
    Block* l1 = line("L1", "PLAYER", "Fin", "FIN_JUEGO");
    l1->TaskAtEnd = "AL_TERMINAR";
    Task* t = talk("L1");
    talkFlow->AddTask("AL_TERMINAR", "DUMMY", "", "", "");
    run();
    for (int k = 0; k < l1->TalkDelay + l1->AditionalDelay + 20; ++k) frame();
    EXPECT_EQ(loggedCount("Empieza la tarea:  AL_TERMINAR"), 1);
    EXPECT_EQ(t->State, Task::Running);
    EXPECT_EQ(runner->BlockName, "L1");
    // A cancel still gets out of a line that otherwise stays for good.
    engine.CancelDialog();
    EXPECT_EQ(t->State, Task::Finished);
}

TEST_F(DialogTest, ALineWithAnInitialDelayWaitsBeforeItShows)
{
    Block* l1 = line("L1", "PLAYER", "Hola", "", true);
    l1->InitialDelay = 3;
    talk("L1");
    run();
    frame();
    EXPECT_FALSE(balloon1->visible);
    // The first frame only begins the wait. With a delay of 3 the balloon shows three frames
    // later, on the fourth frame in total.
    EXPECT_EQ(framesUntil(balloon1, true), 3);
    EXPECT_TRUE(logged("Salimos del Enterframe esperando que el timer haga lo suyo"));
}

TEST_F(DialogTest, AVoicedLineKeepsItsBalloonUntilTheLineIsDone)
{
    VoiceAnimator* face = doorItem->CreateVoice();
    face->AddDialog("L1", {100});
    for (bool voices : {false, true}) {
        SCOPED_TRACE(voices);
        Block* l1 = line("L1", "PUERTA", "Crujido", "", true);
        // The block is renamed after it was registered, and the talk still finds it by the new
        // name. L1_MUDA has no entry in the voice, which was given only L1.
        l1->Name = voices ? "L1" : "L1_MUDA";
        Task* t = talk(l1->Name, voices ? "CON_VOZ" : "SIN_VOZ");
        t->UseVoices = voices;
        run();
        frame();
        EXPECT_EQ(l1->Voice, voices ? face : nullptr);
        // Without a sound the voice is done at once; the balloon stays for
        // the whole line all the same and goes when the line is done.
        const int shown = framesUntil(balloon1, false);
        EXPECT_EQ(shown, voices ? l1->TalkDelay + l1->AditionalDelay : l1->TalkDelay);
        for (int k = 0; k < 10 && t->State == Task::Running; ++k) frame();
        EXPECT_EQ(t->State, Task::Finished);
        EXPECT_EQ(face->CurDialog, nullptr);
        // A lookup takes the first block of a name, so the spent block gives its name up and
        // cannot be found in place of a later one.
        l1->Name = "HECHO";
        // The next turn starts another main flow, so this one has to be over first.
        for (int k = 0; k < 10 && engine.curFlowFriend; ++k) frame();
    }
}

// --- the blocks on their own ---------------------------------------------------------------------

TEST_F(DialogTest, ABlockKeepsTheTextOfTheLanguageCurrentWhenTheRoomsWereBuilt)
{
    struct Case {
        int language;
        const char* line;
        const char* option;
    };
    for (const Case& c : {Case{1, "Hola", "Si"}, Case{2, "Hello", "Yes"}, Case{3, "Ola", "Sim"}}) {
        // The language has to be set before the texts are added. The first text counts as message
        // 1 and AddMessage() adds 2 and 3, so with index 2 the block ends up with "Hello" and the
        // option with "Yes".
        engine.curLanguageIndex = c.language;
        Block block(engine, "B", "PLAYER", "", "B");
        block.Text = "Hola";
        block.AddMessage("Hello");
        block.AddMessage("Ola");
        BlockOption* option = block.AddBlockOption("Si", "X");
        option->AddMessage("Yes");
        option->AddMessage("Sim");
        EXPECT_EQ(block.Text, c.line);
        EXPECT_EQ(block.nMessages, 3);
        EXPECT_EQ(option->OptionText, c.option);
        EXPECT_EQ(option->Messages.count(), 3);
        EXPECT_EQ(option->Padre, &block);
    }
}

TEST_F(DialogTest, TheConditionalBlockReadsAFlagFormOrAConditionList)
{
    engine.AddAction("LLAVE");
    Block block(engine, "B", "PLAYER", "", "B");
    struct Case {
        const char* condition;
        const char* block;
        const char* result;
    };
    // Rows with an empty block use the flag form, where the condition itself names the block after
    // the @. The others give a list of conditions separated by semicolons, and the block is
    // returned only if the list holds. An empty result means no conditional block.
    const Case cases[] = {
        {"", "X", ""},
        {"LLAVE@X", "", "X"},
        {"llave@X", "", ""},  // the flag form is not upper-cased
        {"@X", "", ""},
        {"NADA@X", "", ""},
        {"llave", "Y", "Y"},
        {"HAVE@LLAVE;DONTHAVE@MAPA", "Y", "Y"},
        {"DONTHAVE@LLAVE", "Y", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(block.GetConditionalBlock(c.condition, c.block), c.result) << c.condition << " " << c.block;
}

TEST_F(DialogTest, AnEmptyLineKeepsItsTalkDelayUntilItGetsAText)
{
    Block block(engine, "B", "PLAYER", "", "B");
    block.CalcTalkDelay();
    EXPECT_EQ(block.TalkDelay, 0);
    block.Text = "abcdefghij";
    block.CalcTalkDelay();
    // Ten characters give 64 frames. Emptying the text afterwards does not bring the delay back to
    // 0: an empty text leaves the last value alone.
    EXPECT_EQ(block.TalkDelay, 64);
    block.Text = "";
    block.CalcTalkDelay();
    EXPECT_EQ(block.TalkDelay, 64);
}

TEST_F(DialogTest, TheRunnerNumbersItsBlocksAndFindsTheFirstOfAName)
{
    Block* a = line("A", "PLAYER", "1", "");
    Block* b = line("B", "PLAYER", "2", "");
    line("A", "PLAYER", "3", "");
    EXPECT_EQ(a->Index, 1);
    EXPECT_EQ(b->Index, 2);
    EXPECT_EQ(runner->nBlocks, 3);
    // Numbers start at 1 in the order of registration, which leaves 0 to mean not found. The
    // second "A" is registered and counted, but a lookup by name stops at the first.
    EXPECT_EQ(runner->FindBlock("A"), 1);
    EXPECT_EQ(runner->FindBlock("B"), 2);
    EXPECT_EQ(runner->FindBlock("C"), 0);
    EXPECT_EQ(runner->OptionFrame1, 3);
    EXPECT_EQ(runner->OptionFrame2, 4);
    for (int n = 1; n <= 3; ++n) EXPECT_FALSE(option(n)->visible);
}

// --- the whole game: the real main loop, the root's dialogue window and the keyboard -------------

class DialogInPlay : public engine_test::GameTest {
protected:
    // Starts the real game and adds a speaker once a scene is playing. A failed assertion here
    // keeps the test's body from running, so the tests can use the runner and the scene without
    // checking them.
    void SetUp() override
    {
        start(engine_test::emptyScenes({"CUARTO_DORMITORIO", "CUARTO_INICIO"}));
        toGameFrame();
        ASSERT_GT(untilPlaying(), 0);
        ASSERT_NE(engine().DialogManager, nullptr);
        ASSERT_NE(engine().curScene, nullptr);
        // A speaker in the current scene: a box with a graph.
        Clip* sceneClip = engine().curScene->Movie;
        Clip* door = sceneClip->addChild(platform::Clip::create("mcPuerta", &stage.runtime()));
        Clip* graph = door->addChild(platform::Clip::create("mcGraph", &stage.runtime()));
        // The shape gives the graph a size, 40 by 80, so the balloon has real bounds to sit over.
        platform::ShapeDef shape;
        shape.rect = platform::Rect::of(0, 0, 40, 80);
        graph->shapes().push_back(shape);
        door->x = 300;
        door->y = 200;
        engine().AddItem(door, "PUERTA", "W");
        // Comes after AddItem(), so that the index includes the new item and the lines can find
        // PUERTA by name.
        engine().BuildItemIndex();
    }
    Block* line(std::string name, std::string text, std::string next, bool ends = false)
    {
        auto block = std::make_unique<Block>(engine(), std::move(name), "PUERTA", std::move(next), "B");
        block->Text = std::move(text);
        block->EndsDialog = ends;
        return engine().DialogManager->AddBlock(std::move(block));
    }
    // Unlike the helper of the same name in DialogTest, this one also starts the flow. Settings
    // the task reads at its start come too late once it returns.
    Task* talk(std::string first)
    {
        objItem* holder = engine().AddItem(nullptr, "DELAY_HABLA", "D");
        Flow* f = holder->AddFriend("HABLA");
        Task* t = f->AddTask("T", "TALK", "", std::move(first), "START");
        f->AddTask("DESPUES", "DUMMY", "", "", "T");
        holder->PrepareFriends();
        holder->LinkFriends();
        EXPECT_EQ(holder->LinkFriendTasks(), 0);
        engine().InitTasks(f);
        return t;
    }
    Clip* balloon() { return child("mcPopUp"); }
    std::string balloonText() { return child("mcPopUp.txtPopUp")->text(); }
};

TEST_F(DialogInPlay, TheMainLoopPlaysAChainAndEscapeCancelsIt)
{
    line("L1", "Hola", "L2");
    line("L2", "Adios", "", true);
    Task* t = talk("L1");
    frame();
    ASSERT_TRUE(balloon()->visible);
    EXPECT_EQ(balloonText(), "Hola");
    frames(3);
    EXPECT_TRUE(balloon()->visible);
    // The key goes down before the frame that is to act on it and is released after it, so the
    // main loop sees it held.
    stage.keyDown(27);
    frame();
    stage.keyUp(27);
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_TRUE(engine().HasAction("DIALOG_CANCELED"));
    EXPECT_FALSE(balloon()->visible);
    EXPECT_EQ(engine().DialogTask, nullptr);
}

TEST_F(DialogInPlay, TheRunnerTakesTheDocumentsBalloonAdjustmentUnlessItIsSet)
{
    EXPECT_TRUE(engine().DialogManager->AdjustPanelPosition());  // the document's default
    engine().DialogManager->SetAdjustPanelPosition(false);
    EXPECT_FALSE(engine().DialogManager->AdjustPanelPosition());
    // With no document to ask, the setting falls back to false, not to the true seen above.
    BlockAdmin alone;  // without an engine or a document
    EXPECT_FALSE(alone.AdjustPanelPosition());
}

TEST_F(DialogInPlay, ALockedDialogueIgnoresEscape)
{
    line("L1", "Hola", "", true);
    Task* t = talk("L1");
    t->LockDialogs = true;
    // talk() has already started the task unlocked, so it is performed once more to pass the lock
    // on to the engine.
    t->Perform();  // again, now locked
    frame();
    stage.keyDown(27);
    frame();
    stage.keyUp(27);
    EXPECT_EQ(t->State, Task::Running);
    EXPECT_FALSE(engine().HasAction("DIALOG_CANCELED"));
}

TEST_F(DialogInPlay, TheRootsDialogueWindowOffersTheOptionsAndItsButtonsChoose)
{
    Block* menu = engine().DialogManager->AddBlock(std::make_unique<Block>(engine(), "MENU", "", "", "O"));
    menu->AddBlockOption("Abrir", "R1");
    menu->AddBlockOption("Cerrar", "R2");
    line("R1", "", "", true);
    line("R2", "", "", true);
    Task* t = talk("MENU");
    frame();
    Clip* window = child("mcDialogWindow");
    ASSERT_TRUE(window->visible);
    EXPECT_EQ(child("mcDialogWindow.mcOption2.txtOpcion")->text(), "2. Cerrar");
    EXPECT_FALSE(child("mcDialogWindow.mcOption3")->visible);
    // The option clip takes the pointer with the mouse, its hit area in touch mode.
    Clip* second = child(engine().TouchMode ? "mcDialogWindow.mcOption2Button" : "mcDialogWindow.mcOption2");
    platform::PointerEvent click;
    click.type = platform::PointerEventType::Click;
    // The event goes straight to the clip, past the stage's search for what lies under the
    // pointer, so target and currentTarget are filled in by hand.
    click.target = click.currentTarget = second;
    second->dispatch(click);
    EXPECT_FALSE(window->visible);
    frame();
    EXPECT_TRUE(balloon()->visible);
    EXPECT_EQ(balloonText(), "Cerrar");
    for (int k = 0; k < 200 && t->State == Task::Running; ++k) frame();
    EXPECT_EQ(t->State, Task::Finished);
}

}  // namespace
