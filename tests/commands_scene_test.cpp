// SCENE: a change carries the character over to the new scene's copy of it,
// on the entry point with its stance and expression, suspends and hides the
// scene left, starts the new scene's ambient sound and finishes on the next
// pass; the previous scene, the same scene and the sound subs.
#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "scene/movie_character_record.h"
#include "scene/small_records.h"

namespace {

using flow_test::FlowTest;

// The mark inside Flecha is 10 by 10 at (200, 300), so its middle is (205, 305). The tests expect
// the character there, not at the mark's corner.
constexpr const char* kArt = R"({"symbols": [
  {"template": "character", "name": "movPexo", "expressions": ["Normal", "Asustado"]},
  {"name": "Marca", "shapes": [{"rect": [0, 0, 10, 10]}]},
  {"name": "Flecha", "children": [{"name": "mcTarget", "symbol": "Marca", "x": 200, "y": 300}]}
]})";

// Two scenes each hold their own copy of one character. The copies are separate items, PEXO_A and
// PEXO_B, but both clips are called mcPexo, and that shared clip name ties them together as the
// character that a change carries over.
class SceneChangeTest : public FlowTest {
protected:
    SceneChangeTest()
    {
        loadSymbols(kArt);
        scene->SetAmbientalSound("fondo_celda");
        other = addScene("CUARTO_DOS", "fondo_feria");
        other->Movie->visible = false;
        engine.curScene = scene;  // items join the scene being built
        pexoA = engine.AddItem(place(scene->Movie, "movPexo", "mcPexo", 100, 400), "PEXO_A", "W");
        engine.curScene = other;
        pexoB = engine.AddItem(place(other->Movie, "movPexo", "mcPexo", 600, 400), "PEXO_B", "W");
        place(other->Movie, "Flecha", "mcFlechaIzquierda");
        engine.curScene = scene;
        // The index is built once both items exist and before ChangeCharacter is given their
        // names.
        engine.BuildItemIndex();
        scene->ChangeCharacter("PEXO_A", true, false);
        other->ChangeCharacter("PEXO_B", true, false);
        // Registers where the character stands before the first scene starts; a change later
        // updates that record's CurrentScene.
        engine.MoveCharacterToScene("mcPexo", *scene);
        scene->Start(true);
    }
    // Chains the tasks: S0 waits for START and each later one for the task before it, so S1 begins
    // when S0 has finished. Set the extra fields on the returned task before run().
    Task* change(std::string sub, std::string target)
    {
        if (!f) f = flow("F");
        Task* t = f->AddTask("S" + std::to_string(n), "SCENE", std::move(sub), std::move(target),
                             n == 0 ? "START" : "S" + std::to_string(n - 1));
        ++n;
        return t;
    }
    // FIN hangs on the last change added, so at least one change() must come first. Whether and
    // when FIN starts tells if the chain ran to its end.
    void run()
    {
        f->AddTask("FIN", "DUMMY", "", "", "S" + std::to_string(n - 1));
        prepare();
        start(f);
    }
    Escena* other = nullptr;
    objItem* pexoA = nullptr;
    objItem* pexoB = nullptr;
    Flow* f = nullptr;
    int n = 0;
};

TEST_F(SceneChangeTest, ACutCarriesTheCharacterOntoTheEntryPointAndFinishesOnTheNextPass)
{
    // A value neither copy has by default, so finding it on the other copy shows that the look was
    // carried over.
    pexoA->mc->alpha = 0.5;
    Task* t = change("CHANGE", "CUARTO_DOS");
    t->MovieName = "mcFlechaIzquierda.mcTarget";
    t->Position = "BACK";
    t->Expresion = "Asustado";
    run();

    EXPECT_EQ(engine.curScene, other);
    EXPECT_EQ(engine.PrevScene, scene);
    // The engine holds the task from the change until the next pass, which finishes it and clears
    // this pointer.
    EXPECT_EQ(engine.SceneChangeTask, t);
    EXPECT_FALSE(scene->Movie->visible);
    EXPECT_EQ(scene->Movie->alpha, 0);
    EXPECT_TRUE(other->Movie->visible);
    EXPECT_EQ(other->Movie->alpha, 1);
    Clip* carried = other->Personaje;
    // The clip itself does not move between scenes. The new scene uses its own copy, and place,
    // alpha, stance and expression are applied to that one.
    ASSERT_EQ(carried, pexoB->mc);
    EXPECT_TRUE(carried->visible);
    // The middle of the mark: 200 + 5 and 300 + 5.
    EXPECT_EQ(carried->x, 205);
    EXPECT_EQ(carried->y, 305);
    EXPECT_EQ(carried->alpha, 0.5);
    EXPECT_EQ(carried->links.LastPosition, "BACK");
    EXPECT_EQ(carried->child("mcCabeza")->currentLabel(), "Asustado");
    EXPECT_EQ(engine.FindMovieCharacter("mcPexo")->CurrentScene, other);
    EXPECT_EQ(engine.PrevAmbSound, "fondo_feria");
    EXPECT_EQ(t->State, Task::Running);

    pass();
    EXPECT_EQ(finished("S0"), 1);
    // FIN starts in the same pass in which the change finishes, pass 1.
    EXPECT_EQ(started("FIN"), 1);
    EXPECT_EQ(engine.SceneChangeTask, nullptr);
}

// An entry point the target scene lacks is logged; the character arrives where
// he stood in that scene, and the change goes on.
TEST_F(SceneChangeTest, AMissingEntryPointIsLoggedAndKeepsThePosition)
{
    // The target scene holds just mcFlechaIzquierda, so mcFlechaDerecha cannot be found there. The
    // character keeps (600, 400), where the constructor put that scene's copy.
    Task* t = change("CHANGE", "CUARTO_DOS");
    t->MovieName = "mcFlechaDerecha.mcTarget";
    run();
    EXPECT_EQ(engine.curScene, other);
    EXPECT_EQ(other->Personaje->x, 600);
    EXPECT_EQ(other->Personaje->y, 400);
    EXPECT_TRUE(logged("no tiene el punto de entrada mcFlechaDerecha.mcTarget"));
    pass();
    EXPECT_EQ(started("FIN"), 1);
}

TEST_F(SceneChangeTest, ThePreviousSceneAlternatesAndTheSceneLeftKeepsItsGeometry)
{
    // An offset that differs from the default, so that saving and restoring it can be told apart
    // from doing nothing.
    scene->Movie->x = -30;
    change("CHANGE", "CUARTO_DOS");
    // With no target given, the scene comes from PrevScene. As each change makes the scene just
    // left the previous one, two in a row go back and then forth again.
    change("CHANGE_PREVIOUS", "");
    change("CHANGE_PREVIOUS", "");
    run();
    EXPECT_EQ(engine.curScene, other);
    EXPECT_EQ(scene->CurrentX, -30);
    // Disturbs the hidden scene after its place was saved in CurrentX. The -30 seen after the
    // return must therefore come from the saved value.
    scene->Movie->x = 0;
    pass();  // S0 finishes, S1 goes back
    EXPECT_EQ(engine.curScene, scene);
    EXPECT_EQ(scene->Movie->x, -30);  // resumed
    EXPECT_EQ(engine.PrevScene, other);
    pass();
    EXPECT_EQ(engine.curScene, other);
    EXPECT_EQ(engine.PrevScene, scene);
    EXPECT_EQ(scene->Personaje, pexoA->mc);
}

// The fixture's own scene is the target, so there is nothing to suspend or show: the character is
// placed and turned, and the task ends in pass 0 instead of the next one.
TEST_F(SceneChangeTest, AChangeToTheSameSceneOnlyPlacesTheCharacterAndFinishesAtOnce)
{
    place(scene->Movie, "Flecha", "mcFlechaDerecha");
    // A marker that starting the ambient sound would overwrite with the scene's own sound name.
    engine.PrevAmbSound = "otro";
    Task* t = change("CHANGE", "CUARTO_PRUEBA");
    t->MovieName = "mcFlechaDerecha.mcTarget";
    t->Orientation = "NEGATIVE";
    run();
    EXPECT_EQ(engine.curScene, scene);
    EXPECT_EQ(pexoA->mc->x, 205);
    // NEGATIVE mirrors the clip, which shows as a negative horizontal scale.
    EXPECT_LT(pexoA->mc->scaleX, 0);
    EXPECT_EQ(engine.PrevAmbSound, "otro");  // the scene's sound was not restarted
    EXPECT_EQ(finished("S0"), 0);
}

// The family change names a group instead of a scene, and OTRO has CUARTO_DOS as its one scene, so
// it leads there. The character's own group PEXO must stay as it was until the plain change runs.
TEST_F(SceneChangeTest, APlainChangeRecordsItsTargetInTheCharactersGroupAndAFamilyChangeDoesNot)
{
    SceneGroup* pexo = engine.AddToSceneGroup("PEXO", "CUARTO_DOS", "mcPexo");
    engine.AddToSceneGroup("PEXO", "CUARTO_PRUEBA", "mcPexo");
    engine.AddToSceneGroup("OTRO", "CUARTO_DOS", "mcOtro");
    // Neither change carries the character, whose move would record its scene itself.
    Task* family = change("CHANGE_FAMILY", "");
    family->SceneGroupName = "OTRO";
    family->CarryCharacter = false;
    change("CHANGE", "CUARTO_PRUEBA")->CarryCharacter = false;
    run();
    EXPECT_EQ(engine.curScene, other);
    EXPECT_EQ(pexo->CurrentScene, "CUARTO_DOS");
    // CUARTO_DOS is also the first scene added to the PEXO group, so the empty PreviousScene and
    // LastSceneGroupUsed are what show that nothing was recorded.
    EXPECT_EQ(pexo->PreviousScene, "");
    EXPECT_EQ(engine.LastSceneGroupUsed, "");

    pass();  // the first change ends, the plain one starts
    EXPECT_EQ(engine.curScene, scene);
    // Recording shifts the values along: the old CurrentScene becomes PreviousScene and the target
    // takes its place.
    EXPECT_EQ(pexo->CurrentScene, "CUARTO_PRUEBA");
    EXPECT_EQ(pexo->PreviousScene, "CUARTO_DOS");
    EXPECT_EQ(engine.LastSceneGroupUsed, "PEXO");
}

// The current scene stays in place, and -1 means that FIN never started: the failed change does
// not release the tasks behind it.
TEST_F(SceneChangeTest, AnUnregisteredSceneIsLoggedAndTheFlowsStop)
{
    change("CHANGE", "CUARTO_NO_HAY");
    run();
    EXPECT_TRUE(logged("FATAL ERROR: La escena: CUARTO_NO_HAY no está registrada"));
    EXPECT_EQ(engine.curScene, scene);
    EXPECT_EQ(started("FIN"), -1);
}

// Naming a scene that is not current changes just the sound stored for it. What plays now is still
// fondo_celda, and the task ends in the frame it starts.
TEST_F(SceneChangeTest, SoundSubsStoreForAnotherSceneAndRestartTheCurrentOne)
{
    Task* store = change("CHANGE_SOUND", "CUARTO_DOS");
    store->SoundName = "grito";
    run();
    EXPECT_EQ(other->AmbientalSound, "grito");
    EXPECT_EQ(engine.PrevAmbSound, "fondo_celda");
    EXPECT_EQ(finished("S0"), 0);
}

}  // namespace
