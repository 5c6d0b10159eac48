// XFILESTEXT types its caption into the root's mcXFiles one character a
// frame (whole characters, also accented ones), holds it 40 frames, fades it
// out and then finishes, hiding the clip; FREEZE START and END set and clear
// a character's Frozen flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balloon_fixture.h"

namespace {

class XFilesTest : public balloon_test::BalloonTest {
protected:
    XFilesTest()
    {
        caption = place(root.get(), "XFilesScreen", "mcXFiles");
        caption->visible = false;
    }
    std::string typed() const { return caption->child("txtTexto1")->text(); }

    Clip* caption = nullptr;
};

TEST_F(XFilesTest, TypesEachCharacterThenHoldsFortyFramesAndFadesOut)
{
    Flow* f = flow("TEXTO");
    f->AddTask("X", "XFILESTEXT", "", "Año", "START");
    prepare();
    start(f);
    ASSERT_TRUE(caption->visible);
    EXPECT_EQ(caption->alpha, 0);
    EXPECT_EQ(typed(), "");

    // The first step shows the clip and types nothing; then one character a frame.
    std::vector<std::string> texts;
    for (int k = 0; k < 4; ++k) {
        pass();
        texts.push_back(typed());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"", "A", "Añ", "Año"}));
    EXPECT_EQ(caption->alpha, 1);

    pass(40);  // the hold
    EXPECT_EQ(caption->alpha, 1);
    EXPECT_EQ(f->FindTask("X")->State, Task::PerFrame);
    pass();
    EXPECT_NEAR(caption->alpha, 0.9, 1e-9);
    pass(8);
    EXPECT_EQ(f->FindTask("X")->State, Task::PerFrame);
    pass();  // the tenth fade step leaves nothing
    EXPECT_EQ(finished("X"), 4 + 40 + 10);
    EXPECT_FALSE(caption->visible);
    EXPECT_EQ(caption->alpha, 0);
}

TEST_F(XFilesTest, ACharacterDelaySpacesTheTyping)
{
    Flow* f = flow("TEXTO_LENTO");
    Task* x = f->AddTask("X", "XFILESTEXT", "", "ab", "START");
    x->CharXFileDelay = 2;
    x->TextoXFilesDelay = 0;
    x->DeltaAlpha = 50;
    prepare();
    start(f);
    std::string trace;
    for (int k = 0; k < 7; ++k) {
        pass();
        trace += "[" + typed() + "]";
    }
    EXPECT_EQ(trace, "[][][][a][a][a][ab]");
    pass(2);  // two fade steps of 0.5
    EXPECT_EQ(finished("X"), 9);
}

TEST_F(XFilesTest, AnEmptyCaptionStillHoldsAndFades)
{
    Flow* f = flow("TEXTO_VACIO");
    f->AddTask("X", "XFILESTEXT", "", "", "START");
    prepare();
    start(f);
    pass(1 + 40 + 10);
    EXPECT_EQ(finished("X"), 51);
    EXPECT_FALSE(caption->visible);
}

TEST_F(XFilesTest, AFadeStepOfNothingStillEnds)
{
    Flow* f = flow("TEXTO_SIN_FUNDIDO");
    Task* x = f->AddTask("X", "XFILESTEXT", "", "a", "START");
    x->TextoXFilesDelay = 0;
    x->DeltaAlpha = 0;
    prepare();
    start(f);
    pass(2 + 10);
    EXPECT_EQ(finished("X"), 12);
}

// --- FREEZE ----------------------------------------------------------------------------------

TEST_F(XFilesTest, FreezeStartAndEndSetAndClearTheCharactersFlag)
{
    struct Case {
        const char* sub;
        const char* character;
        bool pexoFrozen, doorFrozen;
    };
    const Case cases[] = {
        {"START", "", true, false},
        {"END", "", false, false},
        {"START", "PUERTA", false, true},
        {"END", "PUERTA", false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.character);
        Flow* f = flow("CONGELA_" + std::to_string(++n));
        Task* t = f->AddTask("F", "FREEZE", c.sub, "", "START");
        t->CharacterName = c.character;
        prepare();
        start(f);
        EXPECT_EQ(t->State, Task::Finished);
        EXPECT_EQ(pexo->Frozen, c.pexoFrozen);
        EXPECT_EQ(doorItem->Frozen, c.doorFrozen);
        pass(3);  // the flow ends before the next one starts
    }
}

}  // namespace
