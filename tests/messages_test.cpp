// Messages (a translated text with its expression and stance), the registry
// of message lists, the failed-combination counter, and what a list gives a
// SAY task in turn or, when it is failure-aware, as the counter allows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "balloon_fixture.h"
#include "flow_fixture.h"
#include "ui/message.h"
#include "ui/pool_counter.h"

namespace {

using flow_test::FlowTest;

TEST(MessageTest, DefaultsAndTheTextOfTheCurrentLanguage)
{
    Message plain("Hola");
    EXPECT_EQ(plain.Text, "Hola");
    EXPECT_EQ(plain.Expresion, "Normal");
    EXPECT_EQ(plain.Position, "Front");
    EXPECT_EQ(plain.nMessages(), 1);
    // Texts are counted from 1, not 0: the constructor's text has place 1, and nMessages() is also
    // the highest place in use.
    EXPECT_EQ(plain.Messages[1], "Hola");

    Message blank("", "", "");  // the engine's blank message gives no face and no stance
    EXPECT_EQ(blank.Expresion, "");
    EXPECT_EQ(blank.Position, "");

    // The six AddMessage calls below fill places 2 to 7, so language 2 shows "Hello" and language
    // 7 "Privet". Language 8 has no text of its own, and the Spanish one stays.
    struct Case {
        int language;
        const char* shown;
    };
    // Spanish is the first text; a translation replaces it only when its
    // place is the current language's.
    const Case cases[] = {{1, "Hola"}, {2, "Hello"}, {3, "Ola"}, {7, "Privet"}, {8, "Hola"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is fixed here, before any translation exists, so Text has to change while
        // the translations are being added.
        Message m("Hola", "Alegre", "Left", c.language);
        for (const char* t : {"Hello", "Ola", "Salut", "Hallo", "Ciao", "Privet"}) m.AddMessage(t);
        EXPECT_EQ(m.Text, c.shown);
        EXPECT_EQ(m.nMessages(), 7);
        EXPECT_EQ(m.Messages[7], "Privet");
        EXPECT_EQ(m.Expresion, "Alegre");
        EXPECT_EQ(m.Position, "Left");
    }
}

// --- the failed-combination counter ----------------------------------------------------------

struct Drop {
    // One drop of an item on another, with ids that the test turns into the fixture's items;
    // failed goes to Process as it is.
    const char* dragged;
    const char* target;
    bool failed;
};

// Items of the drops, made without clips.
class PoolCounterTest : public FlowTest {
protected:
    PoolCounterTest()
    {
        for (const char* id : {"LLAVE", "PUERTA", "CAJA", "CUERDA"}) items[id] = engine.AddItem(nullptr, id, "D");
    }
    // at() throws for an id that was not created, so a misspelt id cannot pass as a null item.
    const objItem* item(const char* id) { return items.at(id); }
    std::map<std::string, objItem*> items;
};

TEST_F(PoolCounterTest, CountsFailuresAndRepeatsOfOnePair)
{
    struct Case {
        const char* name;
        std::vector<Drop> drops;
        int failCount, repeatCount;
    };
    // The expected counts are those after the last drop. A repeat is a failure on the same pair,
    // in the same order, as the drop just before it: one pair three times gives 3 failures but 2
    // repeats. A success sets both counts to zero yet is still remembered as the last pair, so a
    // failure on that pair right after it is already repeat 1.
    const Case cases[] = {
        {"four failures on different targets",
         {{"LLAVE", "PUERTA", true}, {"LLAVE", "CAJA", true}, {"CUERDA", "PUERTA", true}, {"LLAVE", "CUERDA", true}},
         4, 0},
        {"one pair three times", {{"LLAVE", "PUERTA", true}, {"LLAVE", "PUERTA", true}, {"LLAVE", "PUERTA", true}}, 3, 2},
        {"a swapped pair is another pair", {{"LLAVE", "PUERTA", true}, {"PUERTA", "LLAVE", true}}, 2, 0},
        {"a success clears both", {{"LLAVE", "PUERTA", true}, {"LLAVE", "PUERTA", true}, {"LLAVE", "CAJA", false}}, 0, 0},
        {"after a success the pair repeats", {{"LLAVE", "CAJA", false}, {"LLAVE", "CAJA", true}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PoolCounter counter;
        for (const Drop& d : c.drops) counter.Process(item(d.dragged), item(d.target), d.failed);
        EXPECT_EQ(counter.FailCount, c.failCount);
        EXPECT_EQ(counter.RepeatCount, c.repeatCount);
        const Drop& last = c.drops.back();
        // Without this check, a null item would let the pointer comparisons below pass by matching
        // null with null.
        ASSERT_NE(item(last.dragged), nullptr);
        // After Process the last pair and the current pair are both the drop just handled, so the
        // comparison with the previous drop must come before the last pair is overwritten.
        EXPECT_EQ(counter.LastDraggedItem, item(last.dragged));
        EXPECT_EQ(counter.LastTargetItem, item(last.target));
        EXPECT_EQ(counter.CurDraggedItem, item(last.dragged));
        EXPECT_EQ(counter.CurTargetItem, item(last.target));
        EXPECT_EQ(counter.FailLimit, 4);
        EXPECT_EQ(counter.RepeatLimit, 1);
    }
}

TEST(PoolCounterAloneTest, TheFirstFailureIsNoRepeatEvenWithoutIds)
{
    PoolCounter counter;
    // A null pair could match the empty state of a counter that has seen no drop, so equal
    // pointers alone must not make a repeat.
    counter.Process(nullptr, nullptr, true);
    EXPECT_EQ(counter.RepeatCount, 0);
    EXPECT_EQ(counter.FailCount, 1);
}

TEST_F(PoolCounterTest, ResetKeepsTheLastPair)
{
    PoolCounter counter;
    counter.Process(item("LLAVE"), item("PUERTA"), true);
    counter.Process(item("LLAVE"), item("PUERTA"), true);
    // Only the counts go to zero. The remembered pair stays, so the next failure on it is failure
    // 1 and also repeat 1.
    counter.Reset();
    EXPECT_EQ(counter.FailCount, 0);
    EXPECT_EQ(counter.RepeatCount, 0);
    counter.Process(item("LLAVE"), item("PUERTA"), true);
    EXPECT_EQ(counter.RepeatCount, 1);
    EXPECT_EQ(counter.FailCount, 1);
}

// --- message lists ---------------------------------------------------------------------------

class MessageListTest : public FlowTest {
protected:
    MessageListTest()
    {
        blank = std::make_unique<Message>("", "", "");
        // The fixture owns the blank message and the engine only points to it. The tests compare
        // with this pointer to tell silence from a real message.
        engine.BlankMessage = blank.get();
        llave = engine.AddItem(nullptr, "LLAVE", "D");
        puerta = engine.AddItem(nullptr, "PUERTA", "D");
        caja = engine.AddItem(nullptr, "CAJA", "D");
    }
    // Messages are added to whatever list the engine already has under this name, so a second call
    // with the same name would extend it.
    MessageList* listOf(const char* name, std::vector<const char*> texts)
    {
        MessageList* list = engine.GetMessageList(name);
        for (const char* t : texts) list->CreateMessage(t, "Triste", "Left");
        return list;
    }
    std::string next(MessageList* list)
    {
        Message* m = list->GetMessage(engine);
        return m ? m->Text : "<none>";
    }
    void fail(objItem* dragged, objItem* target) { engine.PoolCounterRef->Process(dragged, target, true); }

    std::unique_ptr<Message> blank;
    objItem* llave = nullptr;
    objItem* puerta = nullptr;
    objItem* caja = nullptr;
};

TEST_F(MessageListTest, GetMessageListCreatesOnceAndFindMessageListOnlyFinds)
{
    EXPECT_EQ(engine.FindMessageList("QUEJAS"), nullptr);
    MessageList* a = engine.GetMessageList("QUEJAS");
    MessageList* b = engine.GetMessageList("QUEJAS");
    MessageList* other = engine.GetMessageList("PISTAS");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_EQ(engine.FindMessageList("QUEJAS"), a);
    // The failed search at the start must not have registered a list, and the second request for
    // QUEJAS must not have added another. Index follows the order of creation.
    ASSERT_EQ(engine.MessageLists.size(), 2u);
    EXPECT_EQ(a->Index, 0);
    EXPECT_EQ(other->Index, 1);
    EXPECT_EQ(a->Name, "QUEJAS");
    EXPECT_EQ(a->Number, 0);
    EXPECT_FALSE(a->FailureAware);
}

TEST_F(MessageListTest, MessagesComeInTurnRoundAndRound)
{
    MessageList* list = listOf("QUEJAS", {"Uno", "Dos", "Tres"});
    std::vector<std::string> said;
    for (int i = 0; i < 7; ++i) said.push_back(next(list));
    // Seven takes from three messages wrap twice, and the seventh is the first message again.
    EXPECT_EQ(said, (std::vector<std::string>{"Uno", "Dos", "Tres", "Uno", "Dos", "Tres", "Uno"}));
    // An empty list says nothing rather than failing.
    EXPECT_EQ(engine.GetMessageList("VACIA")->GetMessage(engine), engine.BlankMessage);
}

TEST_F(MessageListTest, PickRandomMovesTheCursorInsideTheList)
{
    MessageList* list = listOf("QUEJAS", {"Uno", "Dos", "Tres"});
    for (int i = 0; i < 50; ++i) {
        list->PickRandom(random);
        ASSERT_GE(list->Number, 0);
        ASSERT_LT(list->Number, 3);
    }
    // The cursor is read before next(), which moves it. Number is the zero-based place of the
    // message to be given next.
    const int at = list->Number;
    EXPECT_EQ(next(list), list->MessageEntries[size_t(at)]->Text);
}

TEST_F(MessageListTest, CreatedMessagesTakeTheCurrentLanguage)
{
    // The language is set before the message is created. The second text then replaces "Hola", and
    // the third, which belongs to language 3, leaves "Hello" in place.
    engine.curLanguageIndex = 2;
    MessageList* list = engine.GetMessageList("INGLES");
    Message* m = list->CreateMessage("Hola", "Alegre", "Front");
    m->AddMessage("Hello");
    m->AddMessage("Ola");
    EXPECT_EQ(next(list), "Hello");
}

TEST_F(MessageListTest, AFailureAwareListWaitsForTheCounterThenGivesHints)
{
    MessageList* list = listOf("QUEJAS", {"No funciona", "Asi no"});
    listOf("PISTAS", {"Prueba con la caja"});
    list->FailureAware = true;
    list->HintListName = "PISTAS";
    engine.PoolCounterEnabled = true;
    PoolCounter& counter = *engine.PoolCounterRef;

    // Fewer than four failures: the player says nothing yet.
    for (int i = 0; i < 3; ++i) {
        // The targets run CAJA, PUERTA, CAJA, so no pair follows itself and only the number of
        // failures is being tested.
        fail(llave, i % 2 ? puerta : caja);
        EXPECT_EQ(list->GetMessage(engine), engine.BlankMessage) << i;
    }
    // The fourth: the list's own message, and the failures count again from zero.
    fail(llave, caja);
    // The fourth failure repeats the third one's pair, which makes RepeatCount 1. That is not
    // above the limit of 1, so the list answers itself instead of turning to its hints.
    EXPECT_EQ(next(list), "No funciona");
    EXPECT_EQ(counter.FailCount, 0);
    EXPECT_EQ(list->GetMessage(engine), engine.BlankMessage);

    // One pair tried again and again: the hint list speaks once enough failures are counted.
    for (int i = 0; i < 4; ++i) fail(llave, puerta);
    // The first of these four failures changes the pair and the other three repeat it, so both
    // conditions for a hint are met.
    ASSERT_GT(counter.RepeatCount, counter.RepeatLimit);
    EXPECT_EQ(next(list), "Prueba con la caja");
    // The hint does not clear the failures: it is given again.
    EXPECT_EQ(counter.FailCount, 4);
    // The hint list holds one message, so its turn comes straight round to the same text.
    EXPECT_EQ(next(list), "Prueba con la caja");

    // Without the counter switched on the list is an ordinary one.
    engine.PoolCounterEnabled = false;
    // The second message is still next: neither the blank answers nor the hints moved this list's
    // cursor, only "No funciona" did.
    EXPECT_EQ(next(list), "Asi no");
}

TEST_F(MessageListTest, AHintListThatLeadsBackIsNotFollowedForever)
{
    MessageList* a = listOf("A", {"De A"});
    MessageList* b = listOf("B", {"De B"});
    a->FailureAware = b->FailureAware = true;
    a->HintListName = "B";
    b->HintListName = "A";
    engine.PoolCounterEnabled = true;
    // Five failures on one pair give 5 failures and 4 repeats, past both limits, so A and B would
    // each pass the question on to the other.
    for (int i = 0; i < 5; ++i) fail(llave, puerta);
    EXPECT_EQ(next(a), "De B");  // B would lead back to A: B answers itself
    MessageList* self = listOf("YO", {"De mi"});
    self->FailureAware = true;
    self->HintListName = "YO";
    // Five more failures put the counter past both limits again, whatever the answer before left
    // in it.
    for (int i = 0; i < 5; ++i) fail(llave, puerta);
    EXPECT_EQ(next(self), "De mi");
}

TEST_F(MessageListTest, ASayTaskTakesTheListsTextExpressionAndStance)
{
    listOf("QUEJAS", {"Uno", "Dos"});
    Task* say = flow("DICE")->AddTask("S1", "SAY", "", "", "");
    ASSERT_TRUE(engine.TakeListMessage(*say, "QUEJAS"));
    EXPECT_EQ(say->SayText, "Uno");
    EXPECT_EQ(say->Expresion, "Triste");
    EXPECT_EQ(say->Position, "Left");
    // The turn is kept in the list, not in the task, so the same task gets the second message.
    ASSERT_TRUE(engine.TakeListMessage(*say, "QUEJAS"));
    EXPECT_EQ(say->SayText, "Dos");
    say->SayText = "sin tocar";
    // An unknown name gives false and leaves the task's text alone; the marker text set above
    // shows that nothing was written.
    EXPECT_FALSE(engine.TakeListMessage(*say, "NO_EXISTE"));
    EXPECT_EQ(say->SayText, "sin tocar");
}

// A SAY task naming a list, as a flow runs it: the balloon shows the list's messages in turn.
class SayFromListTest : public balloon_test::BalloonTest {};

TEST_F(SayFromListTest, EachSayOfTheListShowsItsNextMessage)
{
    MessageList* list = engine.GetMessageList("QUEJAS");
    list->CreateMessage("Uno", "", "");
    list->CreateMessage("Dos", "", "");
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i) {
        // Each round has a flow and a task of its own, so the list's cursor is what carries the
        // turn from one round to the next.
        Flow* f = flow("DICE_" + std::to_string(i));
        Task* say = f->AddTask(f->Name + "_T", "SAY", "0", "texto propio", "START");
        say->MessageListName = "QUEJAS";
        prepare();
        engine.InitTasks(f, nullptr, nullptr, /*freeFlow=*/true);
        shown.push_back(text2());
        // The list's message replaces "texto propio" in the task itself, not just in the balloon.
        EXPECT_EQ(say->SayText, text2());
        engine.ClosePanelFreeFlow(false);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Uno", "Dos", "Uno"}));
}

}  // namespace
