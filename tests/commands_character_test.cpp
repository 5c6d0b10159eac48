// CHARACTER, ORIENTATION, MOUSE_STATE and FINISH_GAME: each acts and
// finishes in the frame it starts; the input locks each sub sets or clears.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "scene/movie_character_record.h"

namespace {

using flow_test::FlowTest;

constexpr const char* kArt = R"({"symbols": [
  {"template": "character", "name": "movPexo", "expressions": ["Normal", "Asustado"]}
]})";

// Puts two characters in one scene with PEXO active, so a test can tell an effect on the active
// character from one on a named character, RANA.
class CharacterTaskTest : public FlowTest {
protected:
    CharacterTaskTest()
    {
        loadSymbols(kArt);
        pexo = engine.AddItem(place(scene->Movie, "movPexo", "mcPexo", 100, 400), "PEXO", "W");
        rana = engine.AddItem(place(scene->Movie, "movPexo", "mcRana", 300, 400), "RANA", "W");
        // Runs after both AddItem calls so that the index covers PEXO and RANA. Just mcPexo is
        // then moved into the scene; a test that needs RANA's record to know a scene moves mcRana
        // itself.
        engine.BuildItemIndex();
        scene->ChangeCharacter("PEXO", true, false);
        engine.MoveCharacterToScene("mcPexo", *scene);
        f = flow("F");
    }
    // IDs run T0, T1 and so on, so one flow can hold several tasks without a clash. The start
    // condition is left empty: each test fills in fields and calls Perform by hand.
    Task* task(std::string type, std::string sub, std::string value)
    {
        return f->AddTask("T" + std::to_string(n++), std::move(type), std::move(sub), std::move(value), "");
    }
    objItem* pexo = nullptr;
    objItem* rana = nullptr;
    Flow* f = nullptr;
    int n = 0;
};

TEST_F(CharacterTaskTest, OrientationTurnsTheNamedCharacterOrTheActiveOne)
{
    Task* t = task("ORIENTATION", "", "BACK");
    t->Perform();
    EXPECT_EQ(pexo->mc->links.LastPosition, "BACK");
    EXPECT_EQ(pexo->mc->currentLabel(), "Stand_Back");
    EXPECT_EQ(t->State, Task::Running);  // finished, waiting for its base re-scan

    // LATERAL_OPPOSITE derives the stance from the item: RANA at RIGHT gives PEXO LEFT, and the
    // argument FRONT is passed over.
    rana->mc->links.LastPosition = "RIGHT";
    Task* opposite = task("ORIENTATION", "DYNAMIC", "FRONT");
    opposite->CharacterName = "PEXO";
    opposite->ItemName = "RANA";
    opposite->PositionType = "LATERAL_OPPOSITE";
    opposite->Perform();
    EXPECT_EQ(pexo->mc->links.LastPosition, "LEFT");

    // FRONT has no lateral opposite, so the same task, performed again, falls back on its
    // argument.
    rana->mc->links.LastPosition = "FRONT";
    opposite->Perform();
    EXPECT_EQ(pexo->mc->links.LastPosition, "FRONT");  // the task's own argument

    Task* missing = task("ORIENTATION", "", "LEFT");
    missing->CharacterName = "NADIE";
    missing->Perform();
    EXPECT_TRUE(logged("FATAL ERROR: No se encontró al caracter: NADIE al parecer no existe!!!!!"));
    EXPECT_EQ(missing->State, Task::Finished);
}

// The four flags are the engine's lock state expected after the task, not just the lock its sub
// touches.
struct LockCase {
    const char* sub;
    const char* value;
    bool walk, menu, inventory, mouse;
};

TEST_F(CharacterTaskTest, MouseStateSetsAndClearsTheLocksOfEachSub)
{
    // The rows share one engine with no reset between them, so their order matters. INVENTORY
    // finds the menu lock already set by the MENU_SCENE row, and ENABLED, coming after ALL
    // DISABLED, clears walk, menu and inventory but leaves the mouse disabled; ALL ENABLED then
    // clears that too.
    const LockCase cases[] = {
        {"WALK", "DISABLED", true, false, false, false},   {"WALK", "ENABLED", false, false, false, false},
        {"MENU_SCENE", "DISABLED", false, true, false, false}, {"INVENTORY", "DISABLED", false, true, true, false},
        {"ALL", "DISABLED", true, true, true, true},       {"ENABLED", "", false, false, false, true},
        {"ALL", "ENABLED", false, false, false, false},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(std::string(c.sub) + " " + c.value);
        Task* t = task("MOUSE_STATE", c.sub, c.value);
        t->Perform();
        EXPECT_EQ(engine.WalkBlocked, c.walk);
        EXPECT_EQ(engine.MenuSceneBlocked, c.menu);
        EXPECT_EQ(engine.InventoryBlocked, c.inventory);
        EXPECT_EQ(engine.MouseDisabled, c.mouse);
        EXPECT_EQ(t->State, Task::Finished);
    }
}

TEST_F(CharacterTaskTest, MouseStateDisabledCopiesTheTasksLocksAndCharacterSubsGoToTheRecord)
{
    // With DISABLED as the sub, the locks come from the task's own fields and not from its value,
    // which is empty.
    Task* t = task("MOUSE_STATE", "DISABLED", "");
    t->InventoryBlocked = true;
    t->EnabledInventoryItems = "LLAVE;MAPA";
    t->Perform();
    EXPECT_TRUE(engine.InventoryBlocked);
    EXPECT_EQ(engine.DraggableItems, "LLAVE;MAPA");

    // This form writes the lock to the record of the named clip. PEXO is active and mcRana is not,
    // so the engine's own WalkBlocked must stay false.
    Task* other = task("MOUSE_STATE", "CHARACTER_DISABLED", "");
    other->CharacterMovieName = "mcRana";
    other->WalkBlocked = true;
    other->Perform();
    MovieCharacterRecord* record = engine.FindMovieCharacter("mcRana");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->WalkBlocked);
    EXPECT_TRUE(engine.MouseStateCharacterMode);
    EXPECT_FALSE(engine.WalkBlocked);  // not the active character
}

TEST_F(CharacterTaskTest, AlwaysForwardPinsAndAnyOtherArgumentClearsBothFlags)
{
    Task* pin = task("CHARACTER", "ALWAYS_FORWARD", "START");
    pin->CharacterMovieName = "mcPexo";
    pin->Perform();
    EXPECT_TRUE(engine.CharacterAlwaysForward);
    EXPECT_TRUE(pexo->AlwaysForward);
    // Set by hand so that STOP has both flags to clear.
    pexo->AlwaysBackward = true;
    Task* unpin = task("CHARACTER", "ALWAYS_FORWARD", "STOP");
    unpin->CharacterMovieName = "mcPexo";
    unpin->Perform();
    EXPECT_FALSE(engine.CharacterAlwaysForward);
    EXPECT_FALSE(pexo->AlwaysForward);
    EXPECT_FALSE(pexo->AlwaysBackward);
}

TEST_F(CharacterTaskTest, ActivateMakesTheClipTheActiveCharacter)
{
    // ACTIVATE finds the scene through the character's record, so the record must know one first.
    engine.MoveCharacterToScene("mcRana", *scene);
    Task* t = task("CHARACTER", "ACTIVATE", "mcRana");
    t->Perform();
    EXPECT_EQ(scene->Personaje, rana->mc);
    EXPECT_EQ(engine.ActivatedScene, scene);

    Task* absent = task("CHARACTER", "ACTIVATE", "mcNoEsta");
    absent->Perform();
    EXPECT_TRUE(engine.GameOver);
}

TEST_F(CharacterTaskTest, ACharacterWhoseRecordKnowsNoSceneIsFoundInNoScene)
{
    // The frog's clip stands in the scene, but its record knows no scene.
    ASSERT_NE(engine.FindMovieCharacter("mcRana"), nullptr);
    // ACTIVATE goes by the record's scene, not by where the clip is drawn: with null here it
    // activates nothing, keeps PEXO, logs the failure and still finishes the task.
    engine.FindMovieCharacter("mcRana")->CurrentScene = nullptr;
    Task* t = task("CHARACTER", "ACTIVATE", "mcRana");
    t->Perform();
    EXPECT_EQ(engine.ActivatedScene, nullptr);
    EXPECT_TRUE(logged("Se quiere activar un character que no existe: mcRana"));
    EXPECT_TRUE(logged("---Finaliza la Tarea : " + t->ID));
    EXPECT_EQ(scene->Personaje, pexo->mc);
}

// A second scene with its own copy of the frog.
struct CharacterMoveTest : CharacterTaskTest {
    CharacterMoveTest()
    {
        other = addScene("CUARTO_DOS");
        ranaDos = engine.AddItem(place(other->Movie, "movPexo", "mcRana", 500, 400), "RANA_DOS", "W");
        // Hidden at the start, so a test that finds it visible knows the move showed it.
        ranaDos->mc->visible = false;
        engine.curScene = scene;
        // Built again because RANA_DOS did not exist when the base constructor built the index.
        // The frog is then put in the first scene, so that a move has a scene to leave.
        engine.BuildItemIndex();
        engine.MoveCharacterToScene("mcRana", *scene);
    }
    Escena* other = nullptr;
    objItem* ranaDos = nullptr;
};

TEST_F(CharacterMoveTest, GotoSendsTheCharacterAndHidesItInTheSceneLeft)
{
    // The value names the destination scene. The character is named by its clip, mcRana, which
    // both scenes hold, so the move hides one copy and shows the other.
    Task* t = task("CHARACTER", "GOTO", "CUARTO_DOS");
    t->CharacterMovieName = "mcRana";
    t->Expresion = "Asustado";
    t->Perform();
    EXPECT_EQ(engine.FindMovieCharacter("mcRana")->CurrentScene, other);
    EXPECT_FALSE(rana->mc->visible);
    EXPECT_TRUE(ranaDos->mc->visible);
    EXPECT_EQ(ranaDos->mc->child("mcCabeza")->currentLabel(), "Asustado");
}

TEST_F(CharacterMoveTest, ShowingTheClipOfACharacterStandingElsewhereBringsItIntoTheItemsScene)
{
    // Its clip belongs to a character standing in the first scene, so showing it also moves the
    // record and hides the old copy, as GOTO does.
    Task* t = task("ITEM", "VISIBLE", "true");
    t->ItemName = "RANA_DOS";
    t->Perform();
    EXPECT_EQ(engine.FindMovieCharacter("mcRana")->CurrentScene, other);
    EXPECT_TRUE(ranaDos->mc->visible);
    EXPECT_FALSE(rana->mc->visible);
}

TEST_F(CharacterTaskTest, FinishGameWithNoArgumentGoesToTheWinLabelAndStopsTheEngine)
{
    Task* t = task("FINISH_GAME", "", "");
    t->Perform();
    EXPECT_EQ(engine.FinishGameLabel, "Ganaste");
    EXPECT_EQ(engine.FinishGameScene, "Scene 2");
    EXPECT_TRUE(engine.GameOver);
}

}  // namespace

namespace {

TEST_F(CharacterTaskTest, FlowCaptionRenamesTheOwnersFlow)
{
    // The flow to rename is looked up by name on the running flow's TargetItem, so holder has to
    // be both the owner of MIRAR and that target.
    Flow* look = holder->AddFriend("MIRAR");
    look->Messages.at(1) = "Mirar";
    Task* t = task("FLOW", "CAPTION", "MIRAR");
    t->CaptionText = "Observar";
    f->TargetItem = holder;
    t->Perform();
    EXPECT_EQ(look->Caption(), "Observar");
    EXPECT_EQ(t->State, Task::Finished);

    // Without a target the flow is looked for nowhere, not on the flow's own item.
    f->TargetItem = nullptr;
    // A different text, so a rename that went through by mistake would show in the caption.
    Task* untargeted = task("FLOW", "CAPTION", "MIRAR");
    untargeted->CaptionText = "Otear";
    untargeted->Perform();
    EXPECT_EQ(look->Caption(), "Observar");
    EXPECT_TRUE(logged("FLOW CAPTION: no existe el flujo: MIRAR"));
}

}  // namespace

namespace {

TEST_F(CharacterTaskTest, GotoAndStopOnACharacterActsOnTheWholeClipAndShowsTheExpression)
{
    Task* t = task("ITEM", "GOTOANDSTOP", "");
    t->ItemName = "PEXO";
    t->FrameLabel = "Stand_Back";
    t->Expresion = "Asustado";
    t->Perform();
    // For a character the task rewrites its own sub, and the jump lands on the whole clip, not on
    // an mcGraph child as it does for a prop.
    EXPECT_EQ(t->SubType, "GOTOANDSTOPMC");
    EXPECT_EQ(pexo->mc->currentLabel(), "Stand_Back");
    EXPECT_FALSE(pexo->mc->isPlaying());
    EXPECT_EQ(pexo->mc->child("mcCabeza")->currentLabel(), "Asustado");
}

}  // namespace

namespace {

TEST_F(CharacterTaskTest, APositionIsTheStanceTheCharacterTakesWhenATaskFinishes)
{
    Task* t = task("ITEM", "VISIBLE", "true");
    t->ItemName = "RANA";
    t->Position = "LEFT";
    t->Perform();
    EXPECT_EQ(rana->mc->links.LastPosition, "LEFT");
    Task* movie = task("MOVIE", "VISIBLE", "true");
    // MovieName picks the clip to show, not the character who takes the stance: mcRana is RANA's
    // clip, yet PEXO turns.
    movie->MovieName = "mcRana";
    movie->Position = "BACK";
    movie->Perform();
    EXPECT_EQ(pexo->mc->links.LastPosition, "BACK");  // no character named: the active one
}

}  // namespace
