// Scene items: kinds and defaults, the clip contract (auxiliary sub-clips,
// back-links, the state the clip is stopped in), display names, bounds,
// visual restore, the walk-cycle restart, families and the saved order.
#include <set>

#include "scene/depth_sort_rule.h"
#include "scene/movie_character_record.h"
#include "scene/record_orders.h"
#include "scene/small_records.h"
#include "scene_fixture.h"
#include "ui/voice.h"

namespace {

using scene_test::SceneTest;

// The tests below read their expected values from this art. "Normal" is frame 3 of mcCaja's graph
// but frame 5 of SeisCuadros, TresCuadros ends at frame 3, and the walk loops start at 2, 10 and
// 18. Changing a label, size or frame count here moves assertions in several tests.
constexpr std::string_view kArt = R"({"symbols": [
  {"template": "prop", "name": "mcCaja", "w": 60, "h": 40, "frames": 6, "labels": {"Normal": 3, "Abrir": 4},
   "aux": ["mcFondo", "mcSombra", "mcBase", "mcDrag", "mcFront", "mcTarget", "mcPanel", "mcSincro", "mcRoll",
           "mcYBase", "mcGraphTouch"]},
  {"template": "prop", "name": "mcFlechaDosFrames", "w": 40, "h": 30},
  {"template": "arrow", "name": "mcFlechaUnFrame"},
  {"template": "character", "name": "movPexoPrueba", "frames": 30,
   "walk": {"Front": 2, "Lateral": 10, "Back": 18}, "stand": {"Front": 1, "Lateral": 26, "Back": 27}},

  {"name": "mcMueble", "frames": 2, "labels": {"Escenary": 1, "Inventory": 2}, "steps": {"1": ["stop"], "2": ["stop"]},
   "children": [{"name": "mcGraph", "symbol": "SeisCuadros", "x": 5, "y": 5},
                {"name": "mcBase", "symbol": "TresCuadros"},
                {"name": "mcFront", "symbol": "SeisCuadros"},
                {"name": "mcSombra", "symbol": "SeisCuadros"},
                {"name": "mcSincro", "symbol": "SeisCuadros"}]},
  {"name": "SeisCuadros", "frames": 6, "autoPlay": false, "labels": {"Normal": 5},
   "shapes": [{"rect": [0, 0, 30, 20]}]},
  {"name": "TresCuadros", "frames": 3, "autoPlay": false, "shapes": [{"rect": [0, 0, 10, 10]}]},

  {"name": "mcSoloBloque", "children": [{"name": "mcBlock", "symbol": "Caja10"}]},
  {"name": "mcSinGrafico", "shapes": [{"rect": [0, 0, 10, 10]}]},
  {"name": "Caja10", "shapes": [{"rect": [0, 0, 10, 10]}]},
  {"name": "Espejo", "frames": 3, "children": [{"name": "mcCabeza", "symbol": "TresCuadros"}]}
]})";

// GoogleTest builds a new fixture for each test, so items, families and engine flags set in one
// test do not reach the next. The art is loaded in the constructor, before any test body can place
// a symbol.
class ItemTest : public SceneTest {
protected:
    ItemTest()
    {
        loadSymbols(kArt);
        scene = addScene("CUARTO_PRUEBA");
        scene->Movie->x = 100;  // the scene clip's own offset: bounds are taken in its coordinates
        scene->Movie->y = 50;
        // The engine is given the address of a fixture member, so a test can compare a clip's
        // WaitingTask with &dummyTask and know that it holds this task and not merely a non-null
        // one.
        engine.DummyTask = &dummyTask;
    }
    // The parent is the scene clip, so x and y are in its coordinates. A clip placed at (200, 100)
    // is at (300, 150) in the coordinates of the scene clip's parent.
    Clip* placeInScene(std::string_view symbol, std::string name, double x = 0, double y = 0)
    {
        return place(scene->Movie, symbol, std::move(name), x, y);
    }

    Escena* scene = nullptr;
    Task dummyTask{"NULL_TASK", "NULL_TASK", "", "", nullptr, ""};
};

TEST_F(ItemTest, PseudoItemsKeepOnlyTheirIdentity)
{
    for (std::string_view kind : {"S", "D", "I", "M"}) {
        SCOPED_TRACE(kind);
        objItem* item = engine.AddItem(nullptr, std::string("Pseudo") + std::string(kind), kind);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->mc, nullptr);
        EXPECT_EQ(item->Tipo, kind);
        // AddItem upper-cases the ID it is given: "PseudoS" is stored as "PSEUDOS". Code that
        // compares IDs has to use the upper-case form.
        EXPECT_EQ(item->ID, "PSEUDO" + std::string(kind));
        EXPECT_EQ(item->ExportMovieName, "");
        EXPECT_EQ(item->Scene, scene);
        EXPECT_FALSE(item->IsCharacter);
        EXPECT_FALSE(item->AlwaysWalkable);
        // The message list has one entry even when no text was passed. That entry is empty, which
        // is why the display name is an empty string.
        EXPECT_EQ(item->nMessages(), 1);
        EXPECT_EQ(item->DisplayName(), "");
    }
    // Index 1 is taken by an item of kind "A" that this test never adds, so an item added here
    // cannot be expected at the start of the list.
    objItem* any = engine.Items[1];
    EXPECT_EQ(any->ID, "ANY");
    EXPECT_EQ(any->Tipo, "A");
}

TEST_F(ItemTest, NewItemsStartWithTheDefaultsOfTheirFields)
{
    objItem* item = engine.AddItem(placeInScene("mcCaja", "mcCaja"), "caja", "W");
    ASSERT_NE(item, nullptr);
    // The name agrees with where the graph really stands: the clip contract stops it on the label
    // "Normal".
    EXPECT_EQ(item->curGraphFrame, "Normal");
    EXPECT_EQ(item->SortType, "NONE");
    EXPECT_EQ(item->NormalExpresion, "Normal");
    EXPECT_EQ(item->LockedExpresion, "");
    EXPECT_TRUE(item->CanBlockBase);
    EXPECT_TRUE(item->BlockWalkOnBase);
    EXPECT_TRUE(item->PerformBaseCache);
    EXPECT_TRUE(item->UseComplexFrontLine);
    EXPECT_TRUE(item->AdjustPanelWidth);
    // Optional fields start without a value, which keeps "never set" apart from a value that was
    // set to zero or false.
    EXPECT_FALSE(item->AdjustPanelPosition.has_value());
    EXPECT_FALSE(item->HitGraph.has_value());
    EXPECT_EQ(item->BoxIndex, -1);
    // InitialFrame is 0 although the graph already stands on frame 3; it is a separate setting and
    // not a copy of the graph's position.
    EXPECT_EQ(item->InitialFrame, 0);
    EXPECT_EQ(item->nFriends(), 0);
    EXPECT_EQ(item->nFriendOf(), 0);
    EXPECT_EQ(item->MouseFriend, nullptr);
    // The rectangle stays empty until UpdateRectMovieRef is called; creating the item does not
    // compute it.
    EXPECT_TRUE(item->RectMovieRef.isEmpty);
    EXPECT_FALSE(item->HasMouseEvents);
}

TEST_F(ItemTest, AWorldItemTakesItsClipAndLeavesItsBackLinks)
{
    Clip* clip = placeInScene("mcCaja", "mcCaja", 200, 300);
    // Facing and alpha are changed before AddItem because the start values are read from the clip
    // at that moment. A value such as -1 or 0.8 also cannot be mistaken for a default.
    clip->scaleX = -1;
    clip->alpha = 0.8;
    // This form passes the instance name instead of a clip pointer, so AddItem has to find the
    // clip in the scene itself.
    objItem* item = engine.AddItem("mcCaja", "CAJA", "W", "Una caja");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->mc, clip);
    EXPECT_EQ(item->ExportMovieName, "mcCaja");
    EXPECT_EQ(clip->links.Padre, item);
    EXPECT_EQ(clip->links.OwnerItem, item);
    EXPECT_EQ(item->graph(), clip->child("mcGraph"));
    // The graph carries its own link to the item besides the one on the outer clip, so the item
    // can be reached from either of them.
    EXPECT_EQ(item->graph()->links.Padre, item);
    EXPECT_EQ(clip->links.WaitingTask, &dummyTask);
    EXPECT_EQ(item->graph()->links.WaitingTask, &dummyTask);
    // Messages count from 1, and the text given to AddItem becomes the first one.
    EXPECT_EQ(item->Messages[1], "Una caja");

    // The start geometry is the clip's at creation.
    EXPECT_EQ(item->StartX, 200);
    EXPECT_EQ(item->StartY, 300);
    EXPECT_EQ(item->StartXScale, -1);
    EXPECT_EQ(item->StartAlpha, 0.8);
    EXPECT_EQ(item->StartWidth, clip->width());
    EXPECT_EQ(item->InitialHeight, clip->height());
    // The sign is kept, so a clip that was mirrored at creation has -1 as its base and not 1.
    EXPECT_EQ(clip->links.ClipBaseXScale, -1);
}

TEST_F(ItemTest, TheClipStopsOnEscenaryAndItsGraphOnTheItemsLook)
{
    Clip* clip = placeInScene("mcCaja", "mcCaja");
    // Both clips are set playing on frames other than the expected ones, the outer clip on 2 and
    // the graph on 6. Ending stopped on 1 and 3 can then only come from AddItem.
    clip->gotoAndPlay(2);
    clip->child("mcGraph")->gotoAndPlay(6);
    objItem* item = engine.AddItem(clip, "CAJA", "W");
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_FALSE(clip->links.IsAnimating);
    EXPECT_EQ(item->graph()->currentFrame(), 3);  // "Normal"
    EXPECT_FALSE(item->graph()->isPlaying());
}

TEST_F(ItemTest, AuxiliaryClipsAreHiddenAndTakeNoPointerInput)
{
    Clip* clip = placeInScene("mcCaja", "mcCaja");
    // Flags are first forced to true, so each false found later was written by AddItem and was not
    // already in the art.
    for (const char* name : {"mcBase", "mcFront", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll", "mcYBase",
                             "mcSombra", "mcFondo"}) {
        clip->child(name)->visible = true;
        clip->child(name)->mouseEnabled = true;
    }
    engine.AddItem(clip, "CAJA", "W");
    for (const char* name : {"mcBase", "mcFront", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcRoll", "mcYBase"})
        EXPECT_FALSE(clip->child(name)->visible) << name;
    // This list differs from the one above: mcSombra loses pointer input while staying visible,
    // and mcRoll and mcYBase are tested for visibility only.
    for (const char* name : {"mcBase", "mcFront", "mcDrag", "mcTarget", "mcPanel", "mcSincro", "mcSombra"}) {
        EXPECT_FALSE(clip->child(name)->mouseEnabled) << name;
        EXPECT_FALSE(clip->child(name)->mouseChildren) << name;
    }
    EXPECT_TRUE(clip->child("mcSombra")->visible);  // the shadow shows unless hide-all
    // mcFondo is made unseen through its alpha; the test asserts nothing about its visible flag.
    EXPECT_EQ(clip->child("mcFondo")->alpha, 0);
    EXPECT_FALSE(clip->child("mcGraphTouch")->visible);  // not in touch mode
}

TEST_F(ItemTest, HideAllAndTheDebugMapDecideOnTheShadowAndTheAuxiliaryClips)
{
    Clip* a = placeInScene("mcCaja", "mcCajaA");
    // The last argument is the hide-all flag. With it the shadow disappears too, whereas a plain
    // AddItem leaves it showing.
    engine.AddItem(a, "CAJA_A", "W", "", true);
    EXPECT_FALSE(a->child("mcSombra")->visible);

    // With the debug map shown the item's own hiding is skipped (mcYBase stays),
    // while the room-building hiding still hides the others and the shadow.
    engine.DebugMap.ShowMap = true;
    Clip* b = placeInScene("mcCaja", "mcCajaB");
    b->child("mcYBase")->visible = true;
    b->child("mcBase")->visible = true;
    engine.AddItem(b, "CAJA_B", "W");
    EXPECT_TRUE(b->child("mcYBase")->visible);
    EXPECT_FALSE(b->child("mcBase")->visible);
    EXPECT_FALSE(b->child("mcSombra")->visible);
}

TEST_F(ItemTest, TheTouchHitAreaIsInvisibleButHitInTouchMode)
{
    // Touch mode has to be on before AddItem, which decides there whether mcGraphTouch is shown.
    // With the mode off the same clip ends up with visible false.
    engine.TouchMode = true;
    Clip* clip = placeInScene("mcCaja", "mcCaja");
    engine.AddItem(clip, "CAJA", "W");
    EXPECT_TRUE(clip->child("mcGraphTouch")->visible);
    EXPECT_EQ(clip->child("mcGraphTouch")->alpha, 0);
}

TEST_F(ItemTest, AuxiliaryClipsFollowTheGraphsFrameWhereTheyHaveIt)
{
    Clip* clip = placeInScene("mcMueble", "mcMueble");
    objItem* item = engine.AddItem(clip, "MUEBLE", "W");
    // The later numbers rest on this frame, hence the ASSERT: "Normal" is frame 5 of SeisCuadros,
    // which a three-frame clip cannot reach.
    ASSERT_EQ(item->graph()->currentFrame(), 5);
    EXPECT_EQ(clip->child("mcBase")->currentFrame(), 1);   // 3 frames: shorter than the graph's position
    EXPECT_EQ(clip->child("mcFront")->currentFrame(), 5);
    EXPECT_EQ(clip->child("mcSombra")->currentFrame(), 5);
    EXPECT_EQ(clip->child("mcSincro")->currentFrame(), 1);  // not one of the followers

    // Frame 2 exists in every follower, so now mcBase moves as well. It had stayed on 1 while the
    // graph stood on 5.
    item->graph()->gotoAndStop(2);
    engine.SyncAuxMovies(clip);
    EXPECT_EQ(clip->child("mcBase")->currentFrame(), 2);
    EXPECT_FALSE(clip->child("mcBase")->isPlaying());
    EXPECT_EQ(clip->child("mcFront")->currentFrame(), 2);
}

TEST_F(ItemTest, SyncFrameLeavesOneFrameAndShorterClipsAlone)
{
    // SyncFrame is static and works on two bare clips: the first follows the second. No item or
    // scene is needed, so the clips hang directly from the root.
    Clip* three = place(root.get(), "TresCuadros", "three");
    Clip* six = place(root.get(), "SeisCuadros", "six");
    Clip* one = place(root.get(), "Caja10", "one");
    six->gotoAndStop(5);
    Engine::SyncFrame(three, six);
    // A position past the end is skipped and not clamped: with the source on 5, the three-frame
    // clip stays on 1 and does not go to its last frame.
    EXPECT_EQ(three->currentFrame(), 1);
    six->gotoAndStop(2);
    Engine::SyncFrame(three, six);
    EXPECT_EQ(three->currentFrame(), 2);
    Engine::SyncFrame(one, six);
    EXPECT_EQ(one->currentFrame(), 1);
    Engine::SyncFrame(nullptr, six);  // absent clips are ignored
    Engine::SyncFrame(three, nullptr);
    // With no source the follower keeps the frame from the last successful sync, here 2.
    EXPECT_EQ(three->currentFrame(), 2);
}

TEST_F(ItemTest, ACharacterIsHitTestedByAnInvisibleGraph)
{
    Clip* clip = placeInScene("movPexoPrueba", "mcPexo", 300, 400);
    objItem* item = engine.AddItem(clip, "PEXO_CUARTO_PRUEBA", "W");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsCharacter);
    // The graph is made transparent by alpha, so it can still serve as the hit area over the
    // character's own drawing.
    EXPECT_EQ(clip->child("mcGraph")->alpha, 0);
    EXPECT_EQ(clip->links.WaitingTask, &dummyTask);
    EXPECT_TRUE(item->HasFrontCompuesto);  // mcFront with mcFront1
    EXPECT_EQ(item->block(), clip->child("mcBlock"));

    // Its auxiliary clips follow the character clip itself.
    clip->gotoAndStop(1);
    // Nothing is asserted after this call; the step only requires that syncing a character clip
    // completes.
    engine.SyncAuxMovies(clip);
}

TEST_F(ItemTest, TheFootBoxStandsInForAMissingGraph)
{
    // mcSoloBloque has a mcBlock child and no mcGraph. graph() then returns the foot box, which
    // gets the same treatment as a real graph: alpha 0 and a Padre link to the item.
    Clip* clip = placeInScene("mcSoloBloque", "mcBicho");
    objItem* item = engine.AddItem(clip, "BICHO", "W");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsCharacter);
    EXPECT_EQ(item->graph(), clip->child("mcBlock"));
    EXPECT_EQ(clip->child("mcBlock")->alpha, 0);
    EXPECT_EQ(clip->child("mcBlock")->links.Padre, item);
}

TEST_F(ItemTest, InvisibleHotspotsHaveAnInvisibleGraph)
{
    // The symbol is the ordinary box, whose graph is not made transparent by its art. What differs
    // here is the naming, with mcAux in the instance and AUX_ in the ID.
    Clip* clip = placeInScene("mcCaja", "mcAuxPuerta");
    engine.AddItem(clip, "AUX_PUERTA", "W");
    EXPECT_EQ(clip->child("mcGraph")->alpha, 0);
}

TEST_F(ItemTest, ExitArrowsOfOneFrameNeverBlockWalking)
{
    struct Case {
        const char* symbol;
        const char* instance;
        const char* id;
        bool walkable;
        bool logs;
    };
    // The third row has the arrow name only in its ID and the fourth only in its instance, and
    // both are walkable. Rows two and five share a symbol and a FLECHA ID, yet the warning is
    // expected only where the instance is also called mcFlecha.
    const Case cases[] = {
        {"mcFlechaUnFrame", "mcFlechaArriba", "FLECHA_ARRIBA_CUARTO_DUMMY4", true, false},
        {"mcFlechaDosFrames", "mcFlechaAbajo", "FLECHA_ABAJO_CUARTO_DUMMY4", false, true},
        {"mcFlechaUnFrame", "mcPuertaSalida", "FLECHA_SALIDA", true, false},
        {"mcFlechaUnFrame", "mcFlechaDerecha", "SALIDA_DERECHA", true, false},
        {"mcFlechaDosFrames", "mcCofre", "FLECHA_COFRE", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The log is emptied for each row, so a message found below was written by this row's
        // AddItem.
        stage.log().clear();
        objItem* item = engine.AddItem(placeInScene(c.symbol, c.instance), c.id, "W");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->AlwaysWalkable, c.walkable);
        // Comparing with c.logs checks both directions: the warning must appear in the row that
        // expects it and be absent from the others.
        EXPECT_EQ(logged("La flecha: " + std::string(c.id) +
                         " tiene base bloqueable porque es item que va a inventario"),
                  c.logs);
    }
}

TEST_F(ItemTest, TheWalkAreaTakesPresses)
{
    Clip* walk = place(scene->Movie, "Caja10", "mcWalkRange");
    // Input is switched off first, so finding it on afterwards shows that creating a "T" item
    // turned it on.
    walk->mouseEnabled = false;
    objItem* terrain = engine.AddItem("mcWalkRange", "TerrenoCuartoPrueba", "T");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->ID, "TERRENOCUARTOPRUEBA");
    EXPECT_TRUE(walk->mouseEnabled);
    EXPECT_TRUE(walk->hasListener(platform::PointerEventType::Down, "objItem.onTerrainPress"));
    EXPECT_EQ(walk->links.OwnerItem, nullptr);  // only items of other kinds own their clip this way
    EXPECT_EQ(walk->links.Padre, terrain);
}

TEST_F(ItemTest, DisplayNamesFallBackToSpanish)
{
    // The position in this list is the language number minus one: language 5 reads seven[4], "Eine
    // Karte".
    const std::vector<std::string> seven = {"Un mapa", "A map", "Um mapa", "Une carte", "Eine Karte", "Una mappa",
                                            "Карта"};
    struct Case {
        int texts;
        int language;
        std::string shown;
    };
    // A text is shown when its number exists, otherwise the first one is. With 4 texts and
    // language 5 there is no fifth entry, so "Un mapa" appears; languages 0 and 9 fall back in the
    // same way even with all seven present.
    const Case cases[] = {
        {4, 5, "Un mapa"},     // Spanish to French, German asked
        {7, 5, "Eine Karte"},  // all seven
        {7, 7, "Карта"},
        {2, 2, "A map"},
        {2, 1, "Un mapa"},
        {7, 0, "Un mapa"},     // no language chosen yet
        {7, 9, "Un mapa"},     // a language with no translation anywhere
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // AddItem already stores seven[0], so the loop below starts at 1: for 4 texts it adds
        // three more. The counter in the ID keeps the items apart.
        objItem* item = engine.AddItem(nullptr, "MAPA_" + std::to_string(n++), "D", seven[0]);
        for (int k = 1; k < c.texts; ++k) item->AddMessage(seven[size_t(k)]);
        EXPECT_EQ(item->nMessages(), c.texts);
        engine.curLanguageIndex = c.language;
        EXPECT_EQ(item->DisplayName(), c.shown);
    }
    // The fallback text is itself empty here, so an item without a name yields an empty string in
    // every language.
    objItem* unnamed = engine.AddItem(nullptr, "SIN_NOMBRE", "D");
    for (int language = 1; language <= 7; ++language) {
        engine.curLanguageIndex = language;
        EXPECT_EQ(unnamed->DisplayName(), "");
    }
}

TEST_F(ItemTest, BoundsAreTakenInTheSceneClipsCoordinates)
{
    objItem* item = engine.AddItem(placeInScene("mcMueble", "mcMueble", 200, 100), "MUEBLE", "W");
    // Zero means the rectangle was filled in; an item with no graph returns -2 instead.
    EXPECT_EQ(item->UpdateRectMovieRef(), 0);
    // The graph sits at (5, 5) in the item clip and is 30 x 20.
    EXPECT_EQ(item->RectMovieRef.x, 205);
    EXPECT_EQ(item->RectMovieRef.y, 105);
    EXPECT_EQ(item->RectMovieRef.width, 30);
    EXPECT_EQ(item->RectMovieRef.height, 20);

    objItem* character = engine.AddItem(placeInScene("mcSoloBloque", "mcBicho", 50, 60), "BICHO", "W");
    EXPECT_EQ(character->UpdateRectMovieRef(), 0);
    // For this character the rectangle comes from the foot box, which sits at the clip's origin
    // and is 10 wide.
    EXPECT_EQ(character->RectMovieRef.x, 50);
    EXPECT_EQ(character->RectMovieRef.width, 10);
}

TEST_F(ItemTest, AnItemWithoutAGraphStopsTheEngineWhenItsBoundsAreAsked)
{
    objItem* item = engine.AddItem(placeInScene("mcSinGrafico", "mcRoca"), "ROCA", "W");
    // Creating an item without a graph is accepted. The engine stops only when the bounds are
    // requested, so this check has to come before that call.
    ASSERT_FALSE(engine.GameOver);
    EXPECT_EQ(item->UpdateRectMovieRef(), -2);
    EXPECT_TRUE(logged("FATAL ERROR!!! No existe el graph para el movie:mcRoca !!!!!!!!!!!!!"));
    EXPECT_TRUE(engine.GameOver);
}

TEST_F(ItemTest, RestoreVisualPropertiesReturnsToAllSevenStartValues)
{
    struct Case {
        const char* change;
        void (*apply)(Clip&);
    };
    // Each row disturbs one property and then all of them are checked, so a single difference,
    // even in alpha or vertical scale alone, has to trigger the full restore.
    const Case cases[] = {
        {"x", [](Clip& c) { c.x += 40; }},
        {"width", [](Clip& c) { c.setWidth(c.width() * 2); }},
        {"facing", [](Clip& c) { c.scaleX = -c.scaleX; }},
        {"alpha only", [](Clip& c) { c.alpha = 0.3; }},
        {"vertical scale only", [](Clip& c) { c.scaleY = 0.5; }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Clip* clip = placeInScene("mcMueble", "mcMueble" + std::to_string(n), 100, 200);
        objItem* item = engine.AddItem(clip, "MUEBLE_" + std::to_string(n++), "W");
        // The graph was left on frame 5 by AddItem, so arriving on frame 2 shows that the restore
        // also applies InitialFrame.
        item->InitialFrame = 2;
        c.apply(*clip);
        item->RestoreVisualProperties();
        EXPECT_EQ(clip->x, 100);
        EXPECT_EQ(clip->y, 200);
        EXPECT_EQ(clip->scaleX, 1);
        EXPECT_EQ(clip->scaleY, 1);
        EXPECT_EQ(clip->alpha, 1);
        EXPECT_EQ(item->graph()->currentFrame(), 2);
        EXPECT_FALSE(item->graph()->links.IsAnimating);
    }

    // A clip at its start values keeps its look.
    Clip* clip = placeInScene("mcMueble", "mcMuebleQuieto");
    objItem* item = engine.AddItem(clip, "MUEBLE_QUIETO", "W");
    item->InitialFrame = 2;
    item->RestoreVisualProperties();
    // With nothing to restore the call returns without touching the graph: it stays on 5 although
    // InitialFrame is 2. This method therefore cannot be used just to reset the frame.
    EXPECT_EQ(item->graph()->currentFrame(), 5);
}

TEST_F(ItemTest, TheWalkCycleRestartsOnlyWhileTheCharacterWalks)
{
    Clip* clip = placeInScene("movPexoPrueba", "mcPexo");
    objItem* item = engine.AddItem(clip, "PEXO_CUARTO_PRUEBA", "W");
    MovieCharacterRecord record;
    // The walking flag lives in this record, so it has to be attached before restartWalk is
    // called.
    item->MovieCharacter = &record;
    clip->gotoAndStop(1);

    engine.restartWalk(*clip, "Front");  // the clip's walk step asks the engine
    // swWalking is still off, so the request is ignored: the clip remains on 1 and not on the
    // "Front" loop's frame 2.
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->links.IsAnimating);

    record.swWalking = true;
    engine.restartWalk(*clip, "Back");
    EXPECT_EQ(clip->currentFrame(), 18);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_TRUE(clip->links.IsAnimating);
    item->PlayWalkCycle();  // no view: the lateral loop
    EXPECT_EQ(clip->currentFrame(), 10);
}

TEST_F(ItemTest, FamiliesCountTheirMembers)
{
    objItem* a = engine.AddItem(nullptr, "LLAVE_A", "D");
    objItem* b = engine.AddItem(nullptr, "LLAVE_B", "D");
    a->AddToFamily("LLAVES");
    b->AddToFamily("LLAVES");
    // The first AddToFamily creates the family and the second finds it again by name, so there is
    // one family with two members.
    ASSERT_EQ(engine.ItemFamilies.count(), 1);
    ItemFamily* family = engine.FindItemFamily("LLAVES");
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->nItems, 2);
    EXPECT_EQ(family->Number, 1);
    EXPECT_EQ(a->FamilyName, "");  // counting does not set the name
    // A family is complete when the collected count reaches the member count: 0 of 2 is not, 2 of
    // 2 is, and 0 of 0 below is as well.
    EXPECT_FALSE(family->IsComplete());
    family->nCollected = 2;
    EXPECT_TRUE(family->IsComplete());
    EXPECT_TRUE(engine.AddItemFamily("VACIA")->IsComplete());  // no members: complete from the start
    // Family names are matched with their case, so a lower-case name finds nothing and gives null.
    EXPECT_EQ(engine.FindItemFamily("llaves"), nullptr);
}

TEST_F(ItemTest, ProximityMirrorsMustExistAndBeNamedAsMirrors)
{
    objItem* item = engine.AddItem(placeInScene("mcCaja", "mcCaja"), "CAJA", "W");
    Clip* mirror = placeInScene("Espejo", "mcProximityCaja");
    // The mirror and its head are both moved off frame 1, so finding them there afterwards shows
    // that the reset reaches the child clip too.
    mirror->gotoAndPlay(2);
    mirror->child("mcCabeza")->gotoAndStop(3);
    item->SetProximityMovies("mcProximityCaja");
    EXPECT_TRUE(item->HasProximity);
    ASSERT_EQ(item->nProximityMovies(), 1);
    EXPECT_EQ(item->ProximityMovies[0], mirror);
    EXPECT_FALSE(mirror->visible);
    EXPECT_EQ(mirror->currentFrame(), 1);
    EXPECT_EQ(mirror->child("mcCabeza")->currentFrame(), 1);
    EXPECT_FALSE(engine.GameOver);

    // This clip does exist, so the only thing wrong with it is that its name lacks the required
    // prefix.
    placeInScene("Espejo", "mcOtroEspejo");
    item->SetProximityMovies("mcOtroEspejo");
    EXPECT_TRUE(logged("FATAL ERROR: ITEM: CAJA...SCENE: mcCuartoPrueba... Espejo:mcOtroEspejo...  Los movies "
                       "espejos para proximidad deben empezar con 'mcProximity'"));
    EXPECT_TRUE(engine.GameOver);
    // Here the prefix is right but no such clip was placed. GameOver is already true from the
    // previous call, so only the log can show this second failure.
    item->SetProximityMovies("mcProximityNada");
    EXPECT_TRUE(logged("FATAL ERROR!!!!!!!.....El Movie Proximity:mcProximityNada del item: CAJA no existe"));
}

TEST_F(ItemTest, VoicesAndSortRulesAreReachedThroughTheItem)
{
    objItem* item = engine.AddItem(nullptr, "LORO", "D");
    VoiceAnimator* voice = item->CreateVoice();
    // The item and the engine's list refer to the same voice; CreateVoice both links it to the
    // item and registers it.
    EXPECT_EQ(item->Voice, voice);
    EXPECT_EQ(voice->Index, 1);
    EXPECT_EQ(engine.Voices.count(), 1);
    scene->ProcessVoices();

    DepthSortRule* rule = scene->AddSortRule("RULE_LORO");
    // Item and rule are tied by name only: the item stores the string and the scene looks it up,
    // so the rule must be registered in that scene under exactly this name.
    item->HaveRule = true;
    item->RuleName = "RULE_LORO";
    item->ProcessSortRule();  // finds the scene's rule (its ordering is the depth sort's)
    EXPECT_EQ(scene->FindSortRule(item->RuleName), rule);
}

TEST(ItemRecord, ListsTheSeventyFiveSavedFieldsOnceEachInOrder)
{
    const auto& order = save_format::ItemRecordOrder;
    // The set merges repeated names, so its size is the number of distinct fields.
    std::set<std::string_view> names(order.begin(), order.end());
    EXPECT_EQ(names.size(), 75u);
    EXPECT_EQ(order.front(), "WalkItemBases");
    // Positions count from zero, so this is the fourth name. Inserting a field earlier in the list
    // shifts every position checked after it.
    EXPECT_EQ(order[3], "Messages");
    EXPECT_EQ(order[19], "Tipo");
    EXPECT_EQ(order[50], "MovieCharacter");
    EXPECT_EQ(order[61], "Front_yxMax");  // the front values are not in their field order
    EXPECT_EQ(order.back(), "FaceToFaceAction");
    // ID and Index are not among the record's fields, so code that walks this order will not meet
    // them.
    EXPECT_FALSE(names.count("ID"));
    EXPECT_FALSE(names.count("Index"));

    const auto& sceneOrder = save_format::SceneRecordOrder;
    EXPECT_EQ(std::set<std::string_view>(sceneOrder.begin(), sceneOrder.end()).size(), 20u);
    EXPECT_EQ(sceneOrder.front(), "Mapped");
    EXPECT_EQ(sceneOrder.back(), "TunedSorted");
}

}  // namespace
