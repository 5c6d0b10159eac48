// Character stances: the label and flip table, walk aliases, the fallback to
// frame 1, the probes of the art and the walk loops of art without a back view.
#include <gtest/gtest.h>

#include "scene/character_stance.h"
#include "scene/movie_character_record.h"
#include "scene_fixture.h"

namespace {

using Scale = StanceChoice::Scale;

// One row is one call of ChooseStance: the members up to alias go in, through the record or as
// arguments, and the last three are the expected choice. Rows are filled by position, so a member
// inserted in the middle shifts the values of every row.
struct StanceCase {
    const char* direction;
    const char* prefix;
    bool mirror;         // one mirrored lateral animation
    bool sameFront;      // Walk_Lateral and Walk_Front share a frame
    const char* facing;  // LateralFacing
    // The clip's present horizontal scale. It matters for LATERAL, which keeps the flip and reads
    // the side from it: with art facing LEFT, 1 and 0 both give LEFT and -1 gives RIGHT.
    double scaleX;
    const char* alias;
    const char* label;
    // What becomes of the clip's flip: Negative turned a scaleX of 1 into -1 in the standing test
    // below, and Keep leaves the value as it was.
    Scale scale;
    const char* lastPosition;  // "" = unchanged
};

// Mirrored art has one Stand_Lateral and flips it when the wanted side is not the one it faces;
// two-sided art picks the _I or _D label instead. FRONT and BACK reset the flip to Positive unless
// lateral and front share a frame, where it is kept. A direction outside the known ones, such as
// Triste, is itself the label, without the prefix, and leaves the last position unchanged. An
// alias is appended after "@", last of all.
const StanceCase kCases[] = {
    {"FRONT", "Stand", true, false, "LEFT", -1, "", "Stand_Front", Scale::Positive, "FRONT"},
    {"front", "Walk", true, false, "LEFT", -1, "", "Walk_Front", Scale::Positive, "FRONT"},
    {"FRONT", "Stand", true, true, "LEFT", -1, "", "Stand_Front", Scale::Keep, "FRONT"},
    {"BACK", "Stand", true, false, "RIGHT", -1, "", "Stand_Back", Scale::Positive, "BACK"},
    {"BACK", "Stand", true, true, "RIGHT", -1, "", "Stand_Back", Scale::Keep, "BACK"},
    {"left", "Stand", true, false, "LEFT", -1, "", "Stand_Lateral", Scale::Positive, "LEFT"},
    {"LEFT", "Stand", true, false, "RIGHT", 1, "", "Stand_Lateral", Scale::Negative, "LEFT"},
    {"LEFT", "Stand", false, false, "LEFT", 1, "", "Stand_Lateral_I", Scale::Positive, "LEFT"},
    {"RIGHT", "Stand", true, false, "LEFT", 1, "", "Stand_Lateral", Scale::Negative, "RIGHT"},
    {"RIGHT", "Stand", true, false, "RIGHT", -1, "", "Stand_Lateral", Scale::Positive, "RIGHT"},
    {"RIGHT", "Stand", false, false, "LEFT", 1, "", "Stand_Lateral_D", Scale::Negative, "RIGHT"},
    {"LATERAL", "Stand", true, false, "LEFT", 1, "", "Stand_Lateral", Scale::Keep, "LEFT"},
    {"LATERAL", "Stand", true, false, "LEFT", 0, "", "Stand_Lateral", Scale::Keep, "LEFT"},
    {"LATERAL", "Stand", true, false, "LEFT", -1, "", "Stand_Lateral", Scale::Keep, "RIGHT"},
    {"LATERAL", "Stand", true, false, "RIGHT", -1, "", "Stand_Lateral", Scale::Keep, "LEFT"},
    {"LATERAL", "Stand", false, false, "LEFT", 1, "", "Stand_Lateral_I", Scale::Keep, "LEFT"},
    {"LATERAL", "Stand", false, false, "RIGHT", 1, "", "Stand_Lateral_D", Scale::Keep, "RIGHT"},
    {"LATERAL", "Stand", false, false, "LEFT", -1, "", "Stand_Lateral_D", Scale::Keep, "RIGHT"},
    {"LATERAL", "Stand", false, false, "RIGHT", -1, "", "Stand_Lateral_I", Scale::Keep, "LEFT"},
    {"", "Stand", true, false, "LEFT", 1, "", "Stand_Lateral", Scale::Keep, ""},
    {"Triste", "Stand", true, false, "LEFT", -1, "", "Triste", Scale::Keep, ""},
    {"Triste", "Stand", true, false, "LEFT", -1, "Gorra", "Triste@Gorra", Scale::Keep, ""},
    {"FRONT", "Stand", true, false, "LEFT", 1, "Gorra", "Stand_Front@Gorra", Scale::Positive, "FRONT"},
    {"RIGHT", "Walk", false, false, "LEFT", 1, "Gorra", "Walk_Lateral_D@Gorra", Scale::Negative, "RIGHT"},
};

}  // namespace

TEST(StanceTable, EachDirectionGivesItsLabelFlipAndSide)
{
    for (const StanceCase& c : kCases) {
        // Names the row in a failure message, since all rows run through the same expectations.
        SCOPED_TRACE(std::string(c.direction) + " " + c.prefix + " mirror " + std::to_string(c.mirror) + " facing " +
                     c.facing + " scale " + std::to_string(c.scaleX));
        // A new record for each row, so that no alias or facing carries over from the row before.
        MovieCharacterRecord record;
        record.MirrorLateral = c.mirror;
        record.SameLateralFront = c.sameFront;
        record.LateralFacing = c.facing;
        record.WalkAlias = c.alias;
        const StanceChoice choice = ChooseStance(record, c.direction, c.scaleX, c.prefix);
        EXPECT_EQ(choice.label, c.label);
        EXPECT_EQ(choice.scale, c.scale);
        EXPECT_EQ(choice.lastPosition, c.lastPosition);
        // Lateral walk mode is expected for the empty direction and for no other; an explicit
        // LATERAL does not set it.
        EXPECT_EQ(choice.lateralWalkMode, std::string(c.direction).empty());
    }
}

namespace {

// Four ways of organising the art. movUno takes the template's frames, which the tests read as
// Stand_Front 1, Walk_Front 2, Stand_Lateral 26 and Stand_Back 27, with Triste added at 28. movDos
// has separate loops for front, lateral, right side and back. movSinLabels has no label at all,
// and movSinFrente has only Walk_Lateral. The frame numbers expected below depend on this text.
constexpr const char* kArt = R"({"symbols": [
  {"template": "character", "name": "movUno", "labels": {"Triste": 28}, "expressions": ["Normal", "Asustado"]},
  {"template": "character", "name": "movDos", "walk": {"Front": 2, "Lateral": 10, "Lateral_D": 18, "Back": 30},
   "stand": {"Front": 1, "Lateral": 26, "Lateral_D": 27, "Back": 28}, "restarts": {"9": "Front", "17": "Lateral", "33": "Back"}},
  {"name": "movSinLabels", "frames": 5, "children": [{"name": "mcBlock", "symbol": "movSinLabels.mcBlock"}]},
  {"name": "movSinLabels.mcBlock", "shapes": [{"rect": [0, 0, 10, 4]}]},
  {"name": "movSinFrente", "frames": 12, "labels": {"Walk_Lateral": 10},
   "children": [{"name": "mcBlock", "symbol": "movSinLabels.mcBlock"}]}
]})";

struct StanceTest : scene_test::SceneTest {
    // The symbols are loaded first, because character() later places clips by symbol name in this
    // scene.
    StanceTest()
    {
        loadSymbols(kArt);
        scene = addScene("CUARTO_PRUEBA");
    }
    // Places a clip in the fixture's first scene and makes an item of it. The record behind
    // item->MovieCharacter goes by clip name, so two clips both named mcUno share one record even
    // when their item ids differ.
    objItem* character(std::string_view symbol, std::string clip, std::string id)
    {
        Clip* c = place(sceneClip(), symbol, std::move(clip), 300, 400);
        return engine.AddItem(c, id, "W");
    }
    Escena* scene = nullptr;
};

}  // namespace

TEST_F(StanceTest, StandingShowsTheLabelStopsAndTurnsTheHead)
{
    objItem* item = character("movUno", "mcUno", "UNO");
    Clip* clip = item->mc;
    // The flip, the animating flag and the panel all start opposite to what standing must leave,
    // so each expectation below proves a change.
    clip->scaleX = 1;
    clip->links.Expresion = "Asustado";
    clip->links.IsAnimating = true;
    clip->child("mcPanel")->visible = true;
    scene->StandCharacter("right", item);
    EXPECT_EQ(clip->currentFrame(), 26);  // Stand_Lateral, mirrored
    EXPECT_FALSE(clip->isPlaying());
    // RIGHT with mirrored art that faces LEFT gives a negative scale, as in the table.
    EXPECT_EQ(clip->scaleX, -1);
    EXPECT_EQ(clip->links.LastPosition, "RIGHT");
    EXPECT_FALSE(clip->links.IsAnimating);
    EXPECT_FALSE(clip->child("mcPanel")->visible);
    EXPECT_EQ(clip->child("mcCabeza")->currentLabel(), "Asustado");
    EXPECT_TRUE(engine.CheckVisibilityEnterFrame);

    // A locked expression wins over links.Expresion, which still holds Asustado.
    item->LockedExpresion = "Normal";
    scene->StandCharacter("Triste", item);
    EXPECT_EQ(clip->currentFrame(), 28);
    // Triste keeps the flip, so the -1 left by the earlier stance to the right remains.
    EXPECT_EQ(clip->scaleX, -1);
    EXPECT_EQ(clip->child("mcCabeza")->currentLabel(), "Normal");
}

TEST_F(StanceTest, AFrozenCharacterIgnoresStancesUnlessForced)
{
    objItem* item = character("movUno", "mcUno", "UNO");
    // Frame 5 holds no stance, so staying there shows that the call did nothing.
    item->mc->gotoAndStop(5);
    item->Frozen = true;
    scene->StandCharacter("BACK", item);
    EXPECT_EQ(item->mc->currentFrame(), 5);
    // The third argument forces the stance through the freeze; 27 is Stand_Back.
    scene->StandCharacter("BACK", item, true);
    EXPECT_EQ(item->mc->currentFrame(), 27);
}

TEST_F(StanceTest, AMissingLabelShowsFrameOneAndIsLogged)
{
    objItem* item = character("movUno", "mcUno", "UNO");
    item->MovieCharacter->WalkAlias = "Gorra";
    // Starting from frame 12 makes the move to frame 1 visible. Frame 1 is also the plain
    // Stand_Front, so only the logged line tells the fallback from a stance that was found.
    item->mc->gotoAndStop(12);
    scene->StandCharacter("FRONT", item);
    EXPECT_EQ(item->mc->currentFrame(), 1);
    EXPECT_TRUE(logged("FATAL ERROR STANDCHARACTER: No se encontró el label : Stand_Front@Gorra en el caracter: mcUno " +
                       std::string(36, '!')));
}

TEST_F(StanceTest, WithoutAnItemTheActiveCharacterStands)
{
    objItem* item = character("movUno", "mcUno", "UNO");
    // ChangeCharacter is given an id, not an item, so the index is built before it.
    engine.BuildItemIndex();
    scene->ChangeCharacter("UNO", true, false);
    engine.curWalkMode = "Lateral";
    scene->StandCharacter("BACK");
    EXPECT_EQ(item->mc->currentFrame(), 27);
    EXPECT_EQ(engine.curWalkMode, "");  // the active character's saved walk mode is cleared
}

TEST_F(StanceTest, TheProbesReadHowTheArtIsOrganised)
{
    objItem* shared = character("movUno", "mcUno", "UNO");
    objItem* sided = character("movDos", "mcDos", "DOS");
    objItem* bare = character("movSinLabels", "mcSin", "SIN");
    objItem* lateralOnly = character("movSinFrente", "mcSinFrente", "SIN_FRENTE");
    for (objItem* item : {shared, sided, bare, lateralOnly}) {
        // Frame 3 marks the place to which both probes must return the clip.
        item->mc->gotoAndStop(3);
        engine.DetectSameLateralFront(*item->MovieCharacter, *item->mc);
        engine.DetectMirrorLateral(*item->MovieCharacter, *item->mc);
        EXPECT_EQ(item->mc->currentFrame(), 3);  // the probe leaves the clip where it was
        EXPECT_FALSE(item->mc->isPlaying());
    }
    EXPECT_TRUE(shared->MovieCharacter->SameLateralFront);
    EXPECT_TRUE(shared->MovieCharacter->MirrorLateral);
    // movDos walks to the front from frame 2 and sideways from 10, so the two loops differ; its
    // Walk_Lateral_D at 18 means that the art is not mirrored.
    EXPECT_FALSE(sided->MovieCharacter->SameLateralFront);
    EXPECT_FALSE(sided->MovieCharacter->MirrorLateral);
    EXPECT_TRUE(bare->MovieCharacter->SameLateralFront);  // neither label: both probes stay on one frame
    // No front walk: its probe stays on the lateral walk's frame.
    EXPECT_TRUE(lateralOnly->MovieCharacter->SameLateralFront);

    // With an alias the probes look for the alias's labels.
    sided->MovieCharacter->WalkAlias = "Gorra";
    // movDos has no label ending in @Gorra, so the second probe overwrites the false found above
    // with true.
    engine.DetectMirrorLateral(*sided->MovieCharacter, *sided->mc);
    EXPECT_TRUE(sided->MovieCharacter->MirrorLateral);
}

TEST_F(StanceTest, AWalkAwayWithoutABackLoopUsesTheFrontLoopAndLogsOnce)
{
    objItem* item = character("movUno", "mcUno", "UNO");
    MovieCharacterRecord* record = item->MovieCharacter;
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(engine.PlayWalkLoop(*item->mc, record, "Back", true));
        EXPECT_EQ(item->mc->currentFrame(), 2);
        EXPECT_TRUE(item->mc->isPlaying());
    }
    // Three calls, one line: the missing label is reported the first time and the fallback then
    // runs silently.
    EXPECT_EQ(loggedCount("no tiene el label Walk_Back"), 1);

    // The walk restart of a back loop takes the same way.
    record->swWalking = true;
    item->mc->gotoAndStop(20);
    engine.restartWalk(*item->mc, "Back");
    EXPECT_EQ(item->mc->currentFrame(), 2);
    // The restart adds no second line either, so the report is shared by both ways into the loop.
    EXPECT_EQ(loggedCount("no tiene el label Walk_Back"), 1);

    objItem* sided = character("movDos", "mcDos", "DOS");
    EXPECT_TRUE(engine.PlayWalkLoop(*sided->mc, sided->MovieCharacter, "Back", false));
    EXPECT_EQ(sided->mc->currentFrame(), 30);
    objItem* bare = character("movSinLabels", "mcSin", "SIN");
    // With no Walk_Front to fall back on, the call returns false, and that missing label too is
    // logged once over two calls.
    EXPECT_FALSE(engine.PlayWalkLoop(*bare->mc, bare->MovieCharacter, "Back", false));
    EXPECT_FALSE(engine.PlayWalkLoop(*bare->mc, bare->MovieCharacter, "Back", false));
    EXPECT_EQ(loggedCount("mcSin no tiene el label Walk_Front"), 1);
}

TEST_F(StanceTest, StoppingAWalkStandsTheCharacterInItsLastMode)
{
    objItem* item = character("movUno", "mcUno", "UNO");
    MovieCharacterRecord* record = item->MovieCharacter;
    record->CurrentScene = scene;
    record->StopWalking(engine);  // not walking: nothing
    EXPECT_EQ(record->LastWalkMode, "");

    record->swWalking = true;
    // Stopping must take the record out of the engine's list of walkers, so it is put there first.
    engine.AddWalkingMovieCharacter(record);
    record->curWalking = 4;
    item->mc->gotoAndPlay(5);
    record->StopWalking(engine);
    EXPECT_FALSE(record->swWalking);
    EXPECT_EQ(engine.nWalkingMovieCharacters(), 0);
    EXPECT_EQ(record->curWalking, -1);
    // The test has set no walk mode on the record so far, and the stop then counts as a front
    // walk.
    EXPECT_EQ(record->LastWalkMode, "FRONT");
    EXPECT_EQ(item->mc->currentFrame(), 1);  // Stand_Front

    record->swWalking = true;
    // The mode is stored in capitals and chooses the stance: Lateral becomes LATERAL, which shows
    // Stand_Lateral at 26. The record was not put back in the walkers' list, and the stop works
    // all the same.
    record->curWalkMode = "Lateral";
    record->StopWalking(engine);
    EXPECT_EQ(record->LastWalkMode, "LATERAL");
    EXPECT_EQ(item->mc->currentFrame(), 26);
}

TEST_F(StanceTest, StoppingAWalkStandsTheSameNamedCopyInTheSceneOnShowAndTheWalkersOwn)
{
    objItem* left = character("movUno", "mcUno", "UNO");
    Escena* shown = addScene("CUARTO_OTRO");
    objItem* copy = character("movUno", "mcUno", "UNO_OTRO");
    MovieCharacterRecord* record = left->MovieCharacter;
    // The rest of the test relies on this: one record drives both copies, though its CurrentScene
    // names only the first scene.
    ASSERT_EQ(copy->MovieCharacter, record);
    record->CurrentScene = scene;  // walking in the scene just left
    engine.curScene = shown;
    // Both clips are set playing, so a copy that the stop overlooked would still be running at the
    // end.
    left->mc->gotoAndPlay(5);
    copy->mc->gotoAndPlay(5);
    record->swWalking = true;
    record->curWalkMode = "Lateral";
    record->StopWalking(engine);
    for (objItem* item : {copy, left}) {
        EXPECT_EQ(item->mc->currentFrame(), 26);  // Stand_Lateral
        EXPECT_FALSE(item->mc->isPlaying());
    }
}

TEST(CharacterRecord, APathSurvivesFlatteningAndRebuildingAndLocksResetTogether)
{
    MovieCharacterRecord record;
    record.fPath = {{10, 20}, {11, 21.5}, {12, 23}};
    record.FlattenPath();
    EXPECT_EQ(record.fPath1, (std::vector<double>{10, 11, 12}));
    // With the points cleared, the rebuilt path can come only from the flattened lists; the 21.5
    // shows that fractions survive.
    record.fPath.clear();
    record.RebuildPath();
    EXPECT_EQ(record.fPath, (std::vector<std::pair<double, double>>{{10, 20}, {11, 21.5}, {12, 23}}));

    record.EnabledMenuItems = "A;B";
    record.DisabledInventoryDragItems = "C";
    // Blocking everything also empties the lists of items excepted from a lock, so an old "A;B"
    // does not outlive the reset.
    record.SetAllBlocked(true);
    EXPECT_TRUE(record.WalkBlocked && record.MenuSceneBlocked && record.InventoryBlocked && record.SceneDragBlocked &&
                record.InventoryDragBlocked);
    EXPECT_EQ(record.EnabledMenuItems, "");
    EXPECT_EQ(record.DisabledInventoryDragItems, "");
}
