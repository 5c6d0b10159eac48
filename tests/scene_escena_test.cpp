// Scenes: what the constructor reads from the scene clip, the pointer rules of
// the clip's children, suspend and resume, the item lookups and lists, sort
// rules, and the ambient sound rules on the frame clock.
#include "scene/depth_sort_rule.h"
#include "scene_fixture.h"

namespace {

using scene_test::SceneTest;

// Each rect is x, y, width, height. The item tests depend on the nested children: ConGrafico holds
// an mcGraph, SoloBloque only an mcBlock, and Vacio neither, so the symbol placed decides how an
// item is listed.
constexpr std::string_view kArt = R"({"symbols": [
  {"name": "SueloCelda", "shapes": [{"rect": [40, 300, 700, 150]}]},
  {"name": "Linea", "shapes": [{"rect": [0, -1, 800, 2]}]},
  {"name": "ConGrafico", "children": [{"name": "mcGraph", "symbol": "Cuadro"}]},
  {"name": "Cuadro", "shapes": [{"rect": [0, 0, 20, 20]}]},
  {"name": "SoloBloque", "children": [{"name": "mcBlock", "symbol": "Cuadro"}]},
  {"name": "Vacio"}
]})";

class EscenaTest : public SceneTest {
protected:
    // The base class has already built the engine world when this body runs, so the library is
    // there to take the symbols. GoogleTest constructs the fixture anew for each test, so no
    // placement carries over from one test to the next.
    EscenaTest() { loadSymbols(kArt); }
};

TEST_F(EscenaTest, TheConstructorReadsThePlacementWalkAreaAndProximityLines)
{
    // The clip is fully set up before AddScene, because the scene reads placement, walk area and
    // lines while it is being constructed; children added later would not be picked up by these
    // checks.
    Clip* clip = bare(root.get(), "mcCuartoInicio");
    clip->x = 12;
    clip->y = -3;
    clip->scaleX = 1.5;
    place(clip, "SueloCelda", "mcWalkRange", 10, 20);
    Clip* front = place(clip, "Linea", "mcProximityLineFront", 0, 440);
    Clip* bottom = place(clip, "Linea", "mcProximityLineBottom", 0, 320);
    Escena* scene = engine.AddScene("CUARTO_INICIO", clip, "fondo_celda");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Name, "CUARTO_INICIO");
    EXPECT_EQ(scene->NormalX, 12);
    // Normal and Current values both start from the clip: the -3 shows up in CurrentY, and the
    // scaleY nobody touched gives CurrentYScale 1.
    EXPECT_EQ(scene->CurrentY, -3);
    EXPECT_EQ(scene->NormalXScale, 1.5);
    EXPECT_EQ(scene->CurrentYScale, 1);
    EXPECT_EQ(scene->NormalWidth, clip->width());
    // The shape starts at 40, 300 and its clip sits at 10, 20, which gives 50, 320. The scene
    // clip's own x of 12 and scale of 1.5 are not applied; with them x would be 12 + 50 * 1.5 =
    // 87.
    EXPECT_EQ(scene->BoundsTerreno.x, 50);  // in the scene clip's coordinates
    EXPECT_EQ(scene->BoundsTerreno.y, 320);
    EXPECT_EQ(scene->BoundsTerreno.width, 700);
    EXPECT_TRUE(scene->HasProximityLines);
    EXPECT_EQ(scene->ProximityLineFront, front);
    EXPECT_EQ(scene->ProximityLineBottom, bottom);
    // The lines serve as position markers: the scene keeps pointers to them but takes them out of
    // view.
    EXPECT_FALSE(front->visible);
    EXPECT_FALSE(bottom->visible);
    EXPECT_EQ(scene->ProximityPercent, 15);
    EXPECT_TRUE(scene->UseMainRuleSort);
    EXPECT_TRUE(scene->CheckVisibilityAtStart);

    Escena* plain = addScene("CUARTO_LEYENDA");
    EXPECT_TRUE(plain->BoundsTerreno.isEmpty);  // a scene without a walk area is valid
    EXPECT_FALSE(plain->HasProximityLines);
}

TEST_F(EscenaTest, OnlyFlaggedChildrenKeepOrGetBackTheirPointerInput)
{
    // KeepMouse has three states, and this test has a child for each: never set, set to true and
    // set to false. Unset and false are not the same thing here.
    Clip* clip = bare(root.get(), "mcCuartoInicio");
    Clip* unflagged = bare(clip, "mcMesa");
    Clip* keeps = bare(clip, "mcBoton");
    keeps->links.KeepMouse = true;
    Clip* declines = bare(clip, "mcAdorno");
    declines->links.KeepMouse = false;
    Clip* inner = bare(unflagged, "mcGraph");

    Escena* scene = engine.AddScene("CUARTO_INICIO", clip, "");
    // Construction switches input off only where the flag was never set, and only on direct
    // children; a flag set to false is enough to be spared.
    EXPECT_FALSE(unflagged->mouseEnabled);
    EXPECT_FALSE(unflagged->mouseChildren);
    EXPECT_TRUE(inner->mouseEnabled);  // cut off through its parent
    EXPECT_TRUE(keeps->mouseEnabled);
    EXPECT_TRUE(declines->mouseEnabled);

    // Input is switched off by hand first, so that anything enabled afterwards must be the work of
    // EnableFlaggedMouse, which acts on flags that are true.
    keeps->mouseEnabled = keeps->mouseChildren = false;
    declines->mouseEnabled = declines->mouseChildren = false;
    scene->EnableFlaggedMouse();
    EXPECT_TRUE(keeps->mouseEnabled);
    EXPECT_TRUE(keeps->mouseChildren);
    EXPECT_FALSE(declines->mouseEnabled);  // set but false: touched by neither rule
    EXPECT_FALSE(unflagged->mouseEnabled);
}

TEST_F(EscenaTest, SuspendAndResumeKeepThePlacementAndSwitchInput)
{
    Escena* scene = addScene("CUARTO_INICIO");
    Clip* clip = scene->Movie;
    // The clip moves after construction, so the 30 found in CurrentX below can only have been
    // recorded by Suspend.
    clip->x = 30;
    scene->Suspend();
    EXPECT_FALSE(clip->mouseEnabled);
    EXPECT_FALSE(clip->mouseChildren);
    EXPECT_EQ(scene->CurrentX, 30);
    // Changed between the two calls, so that the 77 in NewVersionSube shows Resume copying the
    // engine's value at the time it runs.
    engine.NewVersion = 77;
    clip->y = engine.HiddenSceneY;  // parked after loading
    scene->Resume();
    // Resume writes back the placement Suspend recorded, x 30 and y 0, and so undoes the parked y.
    // Without a preceding Suspend the recorded values would be older ones.
    EXPECT_EQ(clip->x, 30);
    EXPECT_EQ(clip->y, 0);
    EXPECT_TRUE(clip->mouseEnabled);
    EXPECT_TRUE(clip->mouseChildren);
    EXPECT_EQ(scene->NewVersionSube, 77);
}

TEST_F(EscenaTest, StartShowsTheSceneOnTopWhenAsked)
{
    Escena* a = addScene("CUARTO_A");
    Escena* b = addScene("CUARTO_B");
    // a was added before b and so starts out below it; only the flag can bring it to the last
    // child index, which is the one drawn on top.
    a->MaxDepth = true;
    a->Start(false);
    EXPECT_TRUE(a->Movie->visible);
    EXPECT_EQ(root->childIndex(a->Movie), root->numChildren() - 1);
    b->Start(false);
    EXPECT_TRUE(b->Movie->visible);
    // b has no MaxDepth, so starting it makes it visible but leaves the child order alone, and a
    // stays on top.
    EXPECT_EQ(root->childIndex(a->Movie), root->numChildren() - 1);
    EXPECT_EQ(sound.playingCount(), 0u);
}

TEST_F(EscenaTest, ItemListsAndLookups)
{
    Escena* scene = addScene("CUARTO_INICIO");
    // The clips come before the items because AddItem looks a clip up by name in the current
    // scene, and adding a scene makes it the current one.
    place(scene->Movie, "ConGrafico", "mcMesa");
    place(scene->Movie, "SueloCelda", "mcWalkRange");
    place(scene->Movie, "ConGrafico", "mcCartel");
    place(scene->Movie, "Vacio", "mcAro");
    objItem* mesa = engine.AddItem("mcMesa", "MESA", "W");
    objItem* terrain = engine.AddItem("mcWalkRange", "TerrenoCuartoInicio", "T");
    objItem* cartel = engine.AddItem("mcCartel", "CARTEL", "W");
    objItem* aro = engine.AddItem("mcAro", "ARO", "W");
    objItem* holder = engine.AddItem(nullptr, "DELAY_CUARTO_INICIO", "D");
    (void)terrain;

    scene->BuildGraphItems();
    // Only mesa and cartel have an mcGraph. The walk area, the empty aro and the holder without a
    // clip are passed over. The list counts from 1 and keeps the order of registration.
    ASSERT_EQ(scene->nGraphItems(), 2);
    EXPECT_EQ(scene->GraphItems[1], mesa);
    EXPECT_EQ(scene->GraphItems[2], cartel);
    // Zero means that every graph item had its bounds refreshed; a graph that has gone missing
    // gives a negative result instead.
    EXPECT_EQ(scene->UpdateRectMovieRefs(), 0);
    EXPECT_FALSE(mesa->RectMovieRef.isEmpty);

    aro->SortAsCharacter = true;
    cartel->SortAsCharacter = true;
    scene->BuildSortCharacters();
    // Two entries although aro has neither graph nor foot box: the flag alone gets an item listed.
    // cartel comes first although aro was flagged first, so the order is that of registration.
    ASSERT_EQ(scene->nSortCharacters(), 2);
    EXPECT_EQ(scene->SortCharacters[1], cartel);
    EXPECT_EQ(cartel->block(), cartel->graph());  // the graph serves as the foot box
    // A listed sort character can have no foot box at all, so code that walks the list has to
    // expect null here.
    EXPECT_EQ(aro->block(), nullptr);

    EXPECT_EQ(scene->FindItem("CARTEL"), cartel);
    EXPECT_EQ(scene->FindItem("DELAY_CUARTO_INICIO"), holder);
    EXPECT_EQ(scene->FindItem("PUERTA"), nullptr);
    EXPECT_TRUE(logged("FATAL ERROR ... NO SE ENCONTRO EL ITEM: PUERTA EN LA ESCENA: CUARTO_INICIO"));
    // Cleared so that the empty log below speaks for FindItemByMovie alone: FindItem reports a
    // miss as a fatal error, while the lookup by clip name misses silently.
    stage.log().clear();
    EXPECT_EQ(scene->FindItemByMovie("mcCartel"), cartel);
    EXPECT_EQ(scene->FindItemByMovie("mcPuerta"), nullptr);
    EXPECT_TRUE(stage.log().lines().empty());

    // A path into nested clips may use a dot or a slash; both reach the same graph. A step that
    // does not exist gives null and a warning with the whole path.
    EXPECT_EQ(scene->FindMovie("mcMesa.mcGraph"), mesa->graph());
    EXPECT_EQ(scene->FindMovie("mcMesa/mcGraph"), mesa->graph());
    EXPECT_EQ(scene->FindMovie("mcMesa.mcNada"), nullptr);
    EXPECT_TRUE(logged("WARNING!!: El nombre: mcMesa.mcNada no es un clip de la escena mcCuartoInicio"));
}

TEST_F(EscenaTest, ACharacterWithOnlyAFootBoxIsAGraphItemThroughIt)
{
    Escena* scene = addScene("CUARTO_INICIO");
    place(scene->Movie, "SoloBloque", "mcGuardia");
    objItem* guardia = engine.AddItem("mcGuardia", "GUARDIA", "W");
    // Nothing was flagged by hand: a world item whose clip contains an mcBlock counts as a
    // character.
    ASSERT_TRUE(guardia->IsCharacter);
    scene->BuildGraphItems();
    ASSERT_EQ(scene->nGraphItems(), 1);
    EXPECT_EQ(scene->GraphItems[1], guardia);
    // The foot box stands in for the missing graph, so it is the clip that gets the link back to
    // its item.
    EXPECT_EQ(scene->Movie->child("mcGuardia")->child("mcBlock")->links.Padre, guardia);
}

TEST_F(EscenaTest, RefreshingBoundsStopsAtTheFirstItemWithoutAGraph)
{
    Escena* scene = addScene("CUARTO_INICIO");
    place(scene->Movie, "ConGrafico", "mcMesa");
    place(scene->Movie, "ConGrafico", "mcCartel");
    objItem* mesa = engine.AddItem("mcMesa", "MESA", "W");
    objItem* cartel = engine.AddItem("mcCartel", "CARTEL", "W");
    scene->BuildGraphItems();
    // mcGraph is the only child, so index 0 is the graph. It goes after the list was built, which
    // leaves mesa listed without anything to measure.
    scene->Movie->child("mcMesa")->removeChildAt(0);  // the graph is gone
    EXPECT_EQ(engine.UpdateRectMovieRefs(), -2);
    EXPECT_TRUE(mesa->RectMovieRef.isEmpty);
    // cartel still has its graph, but it comes after mesa in the list. Its empty bounds show that
    // the refresh ends at the failure rather than skipping one item.
    EXPECT_TRUE(cartel->RectMovieRef.isEmpty);
    EXPECT_TRUE(engine.GameOver);
}

TEST_F(EscenaTest, AnItemMatchesAnotherOnlyThroughItsClip)
{
    Escena* scene = addScene("CUARTO_INICIO");
    engine.AddItem(nullptr, "MESA", "D");
    Clip* clip = bare(scene->Movie, "mcMesa");
    EXPECT_FALSE(scene->IsItemAdded(clip, "MESA"));  // the clip-less holder never matches
    engine.AddItem(clip, "MESA", "W");
    // Either match is enough once the registered item has a clip: here the same clip under another
    // id, next another clip under the same id.
    EXPECT_TRUE(scene->IsItemAdded(clip, "OTRA"));
    EXPECT_TRUE(scene->IsItemAdded(bare(scene->Movie, "mcOtra"), "MESA"));
}

TEST_F(EscenaTest, TheFirstSortRuleIsTheMainRule)
{
    Escena* a = addScene("CUARTO_A");
    Escena* b = addScene("CUARTO_B");
    DepthSortRule* first = a->AddSortRule("RULE_MESA");
    DepthSortRule* other = b->AddSortRule("RULE_SILLA");
    DepthSortRule* second = a->AddSortRule("RULE_CAMA");
    EXPECT_EQ(a->MainSortRule, first);
    EXPECT_EQ(a->nSortRules(), 2);
    // Index counts through the whole engine, not per scene: a's rules get 1 and 3 because b's rule
    // took 2 in between. The number therefore fits engine.SortRules, not the position in the
    // scene's own list.
    EXPECT_EQ(first->Index, 1);
    EXPECT_EQ(other->Index, 2);
    EXPECT_EQ(second->Index, 3);
    EXPECT_EQ(engine.SortRules[3], second);
    EXPECT_EQ(second->Scene, a);
    EXPECT_EQ(a->FindSortRule("RULE_CAMA"), second);
    // The rule exists in the engine but belongs to b, and a scene searches only its own rules.
    EXPECT_EQ(a->FindSortRule("RULE_SILLA"), nullptr);
}

TEST_F(EscenaTest, CostumeItemsAreListedOncePerId)
{
    Escena* scene = addScene("CUARTO_A");
    objItem* a = engine.AddItem(nullptr, "PEXO", "D");
    scene->AddDisfrazItem(a);
    scene->AddDisfrazItem(a);
    EXPECT_EQ(scene->nDisfrazItems(), 1);
    // No expectation follows; the two calls pass by returning, with and without a particular item.
    scene->RefreshAllDisfraces("SCENE");
    scene->RefreshAllDisfraces("SCENE", a);  // no rules: nothing to do
}

// --- ambient sound ------------------------------------------------------------------------------

class AmbientSoundTest : public EscenaTest {
protected:
    AmbientSoundTest()
    {
        celda = addScene("CUARTO_CELDA", "fondo_celda");
        feria = addScene("CUARTO_FERIA", "fondo_feria");
        // Adding feria made it the current scene. It is set back to celda because only the current
        // scene may stop its ambient sound.
        engine.curScene = celda;
        engine.AudioDetected = true;  // play begins after the title screen's detection
    }
    std::string ambientName() const
    {
        // An empty name stands for two cases, no channel at all and a channel that has stopped, so
        // tests that need to tell them apart look at AmbSoundChannel itself.
        return engine.AmbSoundChannel && engine.AmbSoundChannel->playing() ? engine.AmbSoundChannel->soundName() : "";
    }
    Escena* celda = nullptr;
    Escena* feria = nullptr;
};

TEST_F(AmbientSoundTest, ASceneWithoutAnAmbientSoundPlaysNothing)
{
    Escena* quiet = addScene("CUARTO_LEYENDA");
    quiet->PlayAmbientalSound();
    quiet->Start(true);
    // With no sound of its own the scene leaves the engine's record empty too, so the next scene's
    // loop still counts as the first one.
    EXPECT_EQ(engine.PrevAmbSound, "");
    EXPECT_EQ(engine.AmbSoundChannel, nullptr);
    EXPECT_FALSE(engine.PlayingSceneMusic);
}

TEST_F(AmbientSoundTest, TheFirstAmbientSoundStopsEveryOtherSound)
{
    platform::ChannelHandle scream = sound.play("grito").channel;
    ASSERT_TRUE(scream->playing());
    celda->Start(true);
    // No ambient sound has been recorded yet, so this start clears everything that plays, the
    // unrelated scream included. The count of 1 below is the loop alone.
    EXPECT_FALSE(scream->playing());
    EXPECT_EQ(engine.PrevAmbSound, "fondo_celda");
    EXPECT_EQ(ambientName(), "fondo_celda");
    EXPECT_TRUE(engine.PlayingSceneMusic);
    EXPECT_EQ(sound.playingCount(), 1u);

    // It loops on the frame clock far beyond one play of the sound.
    for (int frame = 0; frame < 2000; ++frame) sound.advance(40);
    // 2000 steps of 40 make 80000, four times the 20000 that fondo_celda is long, so a sound still
    // playing here must have been started over.
    EXPECT_EQ(ambientName(), "fondo_celda");

    // Later changes stop only the previous loop.
    platform::ChannelHandle later = sound.play("grito").channel;
    // feria is not the current scene and may start its loop all the same; the check for the
    // current scene applies to stopping.
    feria->PlayAmbientalSound();
    EXPECT_TRUE(later->playing());
    EXPECT_EQ(ambientName(), "fondo_feria");
    EXPECT_EQ(engine.PrevAmbSound, "fondo_feria");
    // The scream and the new loop. A third would mean that celda's loop had been left running
    // under feria's.
    EXPECT_EQ(sound.playingCount(), 2u);
}

TEST_F(AmbientSoundTest, TheLoopGoesThroughTheEnginesSoundCalls)
{
    // The first loop ends the title music's flag with every other sound.
    engine.PlayingMenuMusic = true;
    celda->PlayAmbientalSound();
    EXPECT_FALSE(engine.PlayingMenuMusic);
    EXPECT_EQ(ambientName(), "fondo_celda");

    // A sound the library lacks: the engine's line, no channel.
    feria->PlayAmbientalSound("fondo_perdido");
    EXPECT_TRUE(logged("No se ha definido el sonido: fondo_perdido debe incluirlo con el comando EditSounds"));
    EXPECT_EQ(engine.AmbSoundChannel, nullptr);
    // The name is recorded although nothing could be played, so PrevAmbSound tells what was last
    // asked for, not what is heard.
    EXPECT_EQ(engine.PrevAmbSound, "fondo_perdido");

    // Before audio is detected no loop is heard, yet the sound is recorded.
    engine.AudioDetected = false;
    feria->PlayAmbientalSound();
    EXPECT_EQ(engine.AmbSoundChannel, nullptr);
    EXPECT_EQ(sound.playingCount(), 0u);
    EXPECT_EQ(engine.PrevAmbSound, "fondo_feria");
    // The flag is set without a channel, so it must not be read as proof that music is audible.
    EXPECT_TRUE(engine.PlayingSceneMusic);
}

TEST_F(AmbientSoundTest, TheSameSoundGoesOnUnlessForced)
{
    celda->PlayAmbientalSound();
    platform::ChannelHandle running = engine.AmbSoundChannel;
    sound.advance(500);
    celda->PlayAmbientalSound();
    EXPECT_EQ(engine.AmbSoundChannel, running);
    // The position of 500 shows that the loop was left untouched; a restart would have put it back
    // to 0.
    EXPECT_EQ(running->position(), 500);

    // The empty first argument stands for the scene's own sound, and the last one forces a restart
    // even though that sound is already playing.
    celda->PlayAmbientalSound({}, false, true);
    EXPECT_NE(engine.AmbSoundChannel, running);
    EXPECT_FALSE(running->playing());
    EXPECT_EQ(ambientName(), "fondo_celda");
    EXPECT_EQ(engine.AmbSoundChannel->position(), 0);
}

TEST_F(AmbientSoundTest, WithMusicOffNothingPlaysButTheSoundIsRecorded)
{
    engine.MusicOn = false;
    celda->PlayAmbientalSound();
    EXPECT_EQ(engine.AmbSoundChannel, nullptr);
    // Music switched off still counts as scene music playing. Compare SoundDisabled, which leaves
    // this flag false, though both record the sound and open no channel.
    EXPECT_TRUE(engine.PlayingSceneMusic);
    EXPECT_EQ(engine.PrevAmbSound, "fondo_celda");
}

TEST_F(AmbientSoundTest, WithSoundDisabledNoAmbientSoundStarts)
{
    main.SoundDisabled = true;
    celda->PlayAmbientalSound();
    EXPECT_EQ(engine.AmbSoundChannel, nullptr);
    EXPECT_FALSE(engine.PlayingSceneMusic);
    EXPECT_EQ(engine.PrevAmbSound, "fondo_celda");
}

TEST_F(AmbientSoundTest, AfterStoppingOnlyAForcedStartPlaysTheSameSoundAgain)
{
    celda->PlayAmbientalSound();
    platform::ChannelHandle running = engine.AmbSoundChannel;
    celda->StopAmbientalSound();
    EXPECT_FALSE(running->playing());
    EXPECT_EQ(engine.AmbSoundChannel, nullptr);
    EXPECT_FALSE(engine.PlayingSceneMusic);
    // Stopping drops the channel and the flag but keeps the name. That is why the unforced call
    // below takes the sound for the one already chosen and starts nothing.
    EXPECT_EQ(engine.PrevAmbSound, "fondo_celda");

    celda->ChangeSceneSound({}, false, false);
    EXPECT_EQ(ambientName(), "");
    celda->ChangeSceneSound({}, false, true);  // the resume step forces
    EXPECT_EQ(ambientName(), "fondo_celda");
}

TEST_F(AmbientSoundTest, OnlyTheCurrentSceneStopsItsAmbientSound)
{
    celda->PlayAmbientalSound();
    feria->StopAmbientalSound();
    EXPECT_TRUE(logged("La escena :CUARTO_FERIA no es la actual, no puede detener su sonido ambiental"));
    EXPECT_EQ(ambientName(), "fondo_celda");
    EXPECT_TRUE(engine.PlayingSceneMusic);
}

TEST_F(AmbientSoundTest, MakeDefaultChangesTheScenesOwnSound)
{
    // The second argument makes the sound the scene's own and the third forces the start. Without
    // the second, as in the last call of this test, AmbientalSound keeps its value.
    celda->ChangeSceneSound("fondo_feria", true, true);
    EXPECT_EQ(celda->AmbientalSound, "fondo_feria");
    EXPECT_EQ(ambientName(), "fondo_feria");
    feria->SetSceneSound("grito");
    EXPECT_EQ(feria->AmbientalSound, "grito");
    EXPECT_EQ(ambientName(), "fondo_feria");  // storing plays nothing
    celda->ChangeSceneSound("fondo_celda", false, false);
    EXPECT_EQ(celda->AmbientalSound, "fondo_feria");
}

TEST_F(AmbientSoundTest, AnUnknownSoundIsLogged)
{
    celda->PlayAmbientalSound("no_existe");
    EXPECT_TRUE(logged("no_existe"));
    EXPECT_EQ(engine.AmbSoundChannel, nullptr);
    EXPECT_EQ(engine.PrevAmbSound, "no_existe");
}

}  // namespace
