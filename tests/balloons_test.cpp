// The speech balloons: the art they need, the display time of a text, the
// stage clamp, SAY precedence over labels, the placement next to a speaker
// (panel, caption, inventory rows, speaker kept in sight), the drawing of
// the balloon and the settings button that gives way to it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "balloon_fixture.h"
#include "ui/balloon_style.h"
#include "ui/block.h"
#include "ui/block_admin.h"

namespace {

using balloon_test::BalloonTest;

// Drives the engine's two speech balloons and checks what ends up on the stage. Texts enter either
// as a SAY task through ShowPanel or as a label through ShowPopUp; a SAY of an ordinary flow uses
// the first balloon and one of a free flow the second. Results are read from two places that must
// agree: the balloon clips themselves, and the engine's own record of them in mcPopUp, mcPopUp2
// and the last source names. Positions are compared through the fixture's body(), which leaves the
// tail out of the box. GoogleTest builds a new fixture for each test, so state carries over only
// between the rows of a table, and loops hide or remove what they showed.
TEST_F(BalloonTest, TheBalloonArtHasItsPartsAndTwoLanguageFrames)
{
    // The fixture looks both clips up without stopping on a failure, so null is ruled out here
    // before anything is read from them.
    for (Clip* b : {balloon1, balloon2}) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->totalFrames(), 2);
        for (const char* part : {"txtPopUp", "mcBarFondo", "mcBarFondo2", "mc_globe_mcx", "mc_globe_mcx2"})
            EXPECT_NE(b->child(part), nullptr) << part;
        ASSERT_NE(b->child("txtPopUp")->textField(), nullptr);
        EXPECT_FALSE(b->visible);
    }
    EXPECT_GT(engine.PopUpTextWidth, 0);
}

// The balloon's frame follows the language it is set up in, and stays.
TEST_F(BalloonTest, TheBalloonsFrameIsChosenOnceByTheLanguage)
{
    struct Case {
        const char* language;
        int frame;
    };
    const Case cases[] = {{"Spanish", 1}, {"English", 1}, {"Frances", 2}, {"Ruso", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        main.Language = c.language;
        // Without this reset a row expecting frame 1 would inherit frame 2 from an earlier row,
        // and one expecting frame 2 could pass with no choice made.
        balloon1->gotoAndStop(1);  // as the art places it
        engine.SetUpPopUp(balloon1);
        EXPECT_EQ(balloon1->currentFrame(), c.frame);
        // The language changes between set-up and showing. A frame picked at show time would
        // follow the new language, and the check after ShowPopUp would catch it.
        main.Language = c.frame == 1 ? "Italiano" : "Spanish";
        engine.ShowPopUp("Hola", door, "POINTER");
        ASSERT_TRUE(balloon1->visible);
        EXPECT_EQ(balloon1->currentFrame(), c.frame);
        // Hidden again so that the next row's visibility check proves a new showing.
        engine.HidePopUpNow();
    }
}

// The expected times fit 50 frames plus a rate for each character: 0.9 at speed 0, 1.4 at speed 1
// and 2.2 at speed 2, with fractions brought to a whole frame. Ten characters give 59, 64 and 72;
// five at speed 0 give 54.5, which becomes 55.
TEST_F(BalloonTest, TheDisplayTimeGrowsWithTheTextAtEachReadingSpeed)
{
    struct Case {
        const char* text;
        int readingTime;
        int frames;
    };
    // The accented row tells characters from bytes: 5 characters x 1.4 = 7 gives 57, while its 7
    // bytes in UTF-8 would add 9.8. Speed 7 gives the same 64 as speed 1.
    const Case cases[] = {
        {"abcdefghij", 0, 59}, {"abcdefghij", 1, 64}, {"abcdefghij", 2, 72}, {"abcde", 0, 55},
        {"", 0, 50},           {"", 2, 50},           {"abcdefghijklmnopqrst", 1, 78},
        {"abcdefghijklmnopqrst", 0, 68}, {"abcdefghijklmnopqrst", 2, 94},
        {"ñandú", 1, 57},  // characters, not bytes
        {"abcdefghij", 7, 64},  // a damaged setting reads as normal
    };
    for (const Case& c : cases) {
        engine.ReadingTime = c.readingTime;
        EXPECT_EQ(engine.GetTextDelay(c.text), c.frames) << c.text << " at " << c.readingTime;
    }
    engine.ReadingTime = 1;
    // The variable must be replaced before the text is measured: the marker itself has 8
    // characters and would add 11.2 frames instead of 5.6.
    engine.SetDynamicVar("NOMBRE", std::string_view("Pexo"));
    EXPECT_EQ(engine.GetTextDelay("<NOMBRE>"), 50 + 6);  // 4 characters x 1.4 = 5.6
}

// A clip that is moved lands with its edge at 10 or 790 across and at 10 or 470 down. The limit
// that triggers the move on the right lies further out than the landing place: a right edge at 795
// stays, one at 895 is brought back to 790.
TEST_F(BalloonTest, ClampingKeepsAClipTenPixelsInsideTheStage)
{
    struct Case {
        double x, y, w, h;
        double wantX, wantY;
    };
    // The two oversized rows fix the order of the rules. For the 900 wide clip the right rule
    // alone would give 790 - 900 = -110, and the left rule then has the last word with 10. For the
    // 600 high clip the bottom rule has it: 470 - 600 = -130.
    const Case cases[] = {
        {795, 100, 100, 50, 690, 100},   // past the right edge
        {695, 100, 100, 50, 695, 100},   // right edge at 795: inside, not moved
        {-40, 100, 100, 50, 10, 100},    // past the left edge
        {100, 2, 100, 50, 100, 10},      // above the top
        {100, 460, 100, 50, 100, 420},   // below the bottom
        {0, 0, 900, 50, 10, 10},         // wider than the stage: the left rule wins
        {100, 0, 100, 600, 100, -130},   // taller than the stage: the bottom rule wins
    };
    for (const Case& c : cases) {
        Clip* clip = box(root.get(), "mcCaja", c.w, c.h);
        clip->x = c.x;
        clip->y = c.y;
        Engine::ClampToStage(*clip);
        EXPECT_DOUBLE_EQ(clip->x, c.wantX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(clip->y, c.wantY) << c.x << "," << c.y;
        root->removeChild(clip);
    }
}

// Covers both directions of the precedence: while a SAY is up, a label can neither write over its
// text nor take it down, and once the SAY is gone the same label call works.
TEST_F(BalloonTest, ALabelNeverReplacesOrHidesASayText)
{
    Task* say = sayTask("Hola, soy Pexo");
    engine.ShowPanel(say);
    ASSERT_TRUE(balloon1->visible);
    // The source is kept twice, on the engine and on the balloon clip's links, and the two have to
    // match.
    EXPECT_EQ(engine.LastPopUpSource, "SAY");
    EXPECT_EQ(balloon1->links.Source, "SAY");

    engine.ShowPopUp("Una puerta", door, "POINTER", "A");
    EXPECT_EQ(text1(), "Hola, soy Pexo");
    EXPECT_EQ(engine.LastPopUpSource, "SAY");
    for (const char* source : {"ROLLOUT_BOX", "POINTER", "TALK", "SHOWPOPUP", ""}) {
        // HidePopUp reports whether it hid the balloon: 0 when the reason given may not remove
        // what is shown, 1 when it did. Even the empty reason does not remove a SAY.
        EXPECT_EQ(engine.HidePopUp(source), 0) << source;
        EXPECT_TRUE(balloon1->visible) << source;
    }

    EXPECT_EQ(engine.HidePopUp("SAY"), 1);
    EXPECT_FALSE(balloon1->visible);
    EXPECT_FALSE(engine.mcPopUp.visible);
    EXPECT_EQ(engine.LastPopUpSource, "");
    // The counter goes one past its limit. The fixture's frame() only counts while it is below
    // curDelay, so a finished text does not start counting again.
    EXPECT_EQ(engine.curDelayTexto, engine.curDelay + 1);  // its time has run out

    engine.ShowPopUp("Una puerta", door, "POINTER", "A");
    EXPECT_TRUE(balloon1->visible);
    EXPECT_EQ(text1(), "Una puerta");
    EXPECT_EQ(engine.LastPopUpSource, "POINTER");
    // Shown for POINTER but hidden for ROLLOUT_BOX: unlike a SAY, a label does not need the
    // matching reason.
    EXPECT_EQ(engine.HidePopUp("ROLLOUT_BOX"), 1);  // a label goes with any reason
    EXPECT_FALSE(balloon1->visible);
}

// The two balloons are separate, yet a free-flow SAY reaches across to the first one: it clears a
// label there and leaves a SAY there alone. Within the second balloon a newer SAY replaces the
// older and finishes its task.
TEST_F(BalloonTest, ASayOfAFreeFlowHidesALabelOfTheFirstBalloonButNotItsSayText)
{
    engine.ShowPopUp("Una puerta", door, "POINTER");
    ASSERT_TRUE(balloon1->visible);
    Task* free = sayTask("Afuera llueve", /*freeFlow=*/true);
    engine.ShowPanel(free);
    EXPECT_FALSE(balloon1->visible);
    EXPECT_TRUE(balloon2->visible);
    EXPECT_EQ(engine.PanelTaskFreeFlow, free);
    EXPECT_EQ(engine.LastPopUpSourceFreeFlow, "SAY");

    // The first balloon now holds a SAY instead of a label, the one difference from the first half
    // of the test.
    Task* mainSay = sayTask("Hola");
    engine.ShowPanel(mainSay);
    Task* free2 = sayTask("Sigue lloviendo", /*freeFlow=*/true);
    engine.ShowPanel(free2);
    EXPECT_TRUE(balloon1->visible);
    EXPECT_EQ(text1(), "Hola");
    EXPECT_EQ(free->State, Task::Finished);  // the newer SAY of that balloon ends the older
}

TEST_F(BalloonTest, EmptyTextsAndMissingAnchorsShowNothing)
{
    engine.SetDynamicVar("VACIO", std::string_view(""));
    // The text is not empty as passed, only after the variable is replaced, so the emptiness check
    // has to come after the replacement.
    engine.ShowPopUp("<VACIO>", door, "POINTER");
    engine.ShowPopUp("", door, "POINTER");
    EXPECT_FALSE(balloon1->visible);
    EXPECT_EQ(engine.LastPopUpSource, "");
    // A null anchor is a handled case: it is logged and the balloon stays hidden.
    engine.ShowPopUp("Texto", nullptr, "POINTER");
    EXPECT_FALSE(balloon1->visible);
    EXPECT_TRUE(logged("ShowPopUp .. el movie debe existir"));
}

TEST_F(BalloonTest, ALabelGivesWayWhileAllInputIsLocked)
{
    // The three flags are set together, since the rule under test is about input being locked
    // altogether. An inventory label (INV) is exempt, as the second call shows.
    engine.MouseDisabled = engine.MenuSceneBlocked = engine.WalkBlocked = true;
    engine.ShowPopUp("Una puerta", door, "POINTER");
    EXPECT_FALSE(balloon1->visible);
    engine.ShowPopUp("Una caja", door, "INV");
    EXPECT_TRUE(balloon1->visible);
}

// The row name on the box decides the height: with the box at y 300 the label's y is 265 for UP
// and 275 for DOWN.
TEST_F(BalloonTest, AnInventoryLabelSitsAboveItsRowOfBoxes)
{
    struct Case {
        const char* row;
        bool onAPartOfTheBox;  // the label anchored on the box's mcFondo
        double above;
    };
    for (const Case& c : {Case{"UP", false, 35}, Case{"DOWN", false, 25}, Case{"UP", true, 35}}) {
        Clip* slot = box(root.get(), std::string("mcBox_") + c.row, 40, 40);
        slot->x = 300;
        slot->y = 300;
        slot->links.Position = c.row;
        // The child carries no Position of its own, so the row has to be found on the box that
        // holds it. The result must be the same 35 pixels as with the box itself.
        Clip* anchor = c.onAPartOfTheBox ? box(slot, "mcFondo", 40, 40) : slot;
        // ShowPopUp uses this flag up: set before the call, it must be false afterwards, so it
        // cannot affect a later label.
        engine.Inventory.LabelFromDragHit = true;
        engine.ShowPopUp("Una llave", anchor, "INV");
        EXPECT_DOUBLE_EQ(balloon1->y, 300 - c.above) << c.row;
        EXPECT_FALSE(engine.Inventory.LabelFromDragHit);
        // The third row makes another mcBox_UP, so the old one is taken off the root first.
        root->removeChild(slot);
    }
}

// The door's drawing covers x 100 to 140 and y 200 to 280, so the label must end at y 210, ten
// pixels into the drawing, with its middle at x 120.
TEST_F(BalloonTest, ALabelOfASceneItemOverlapsTheTopOfItsDrawing)
{
    engine.ShowPopUp("Una puerta", door, "POINTER");
    const platform::Rect drawing = door->getBounds();
    EXPECT_DOUBLE_EQ(balloon1->y + body(balloon1).height, drawing.top() + 10);
    EXPECT_DOUBLE_EQ(balloon1->x + body(balloon1).width / 2, drawing.left() + drawing.width / 2);
    // An outlined label: one line, white on a black glow, no balloon.
    const platform::TextFieldDef& def = balloon1->child("txtPopUp")->textField()->def;
    EXPECT_FALSE(def.wordWrap);
    EXPECT_EQ(def.color, platform::Color::rgb(0xFFFFFF));
    EXPECT_TRUE(def.glow.has_value());
    EXPECT_TRUE(balloon1->child("mc_globe_mcx")->graphics().empty());
    EXPECT_TRUE(balloon1->child("mc_globe_mcx2")->graphics().empty());
    EXPECT_TRUE(engine.mcPopUp.shadow);
    EXPECT_EQ(engine.mcPopUp.texto, "Una puerta");
}

// The panel is fully transparent but still counts as a place. It lies at y 250 to 270 and x 400 to
// 440, so the balloon's body ends at y 271.1 and is centred on x 420.
TEST_F(BalloonTest, ASayOfASpeakerWithAPanelSitsOnItsBottomCentre)
{
    Task* say = sayTask("Estoy aqui");
    say->ItemName = "PEXO";
    say->CharacterName = "PEXO";
    say->ItemCharacter = pexo;
    engine.ShowPanel(say);
    ASSERT_TRUE(balloon1->visible);
    const platform::Rect panel = pexoClip->child("mcPanel")->getBounds();
    EXPECT_NEAR(balloon1->y + body(balloon1).height, panel.bottom() + 1.1, 1e-9);
    EXPECT_NEAR(balloon1->x + body(balloon1).width / 2, panel.left() + panel.width / 2, 1e-9);
    // The player's balloon: pale yellow, rounded, black text.
    const auto& drawn = balloon1->child("mc_globe_mcx")->graphics().primitives();
    // Exactly one primitive means the balloon shape alone: no tail is drawn in this placement.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].fill.hex(), balloon::PlayerFill);
    EXPECT_EQ(engine.mcPopUp.fondo, "A");
    EXPECT_TRUE(engine.mcPopUp.rounded);
    EXPECT_EQ(balloon1->child("txtPopUp")->textField()->def.color, platform::Color::rgb(0x000000));
}

// The door has no mcPanel, so its mcGraph is measured instead. With the drawing's top at y 200 the
// body ends at y 190, and the ten pixels between are the room for the tail.
TEST_F(BalloonTest, ASayOfASpeakerWithoutAPanelEndsTenPixelsAboveItsDrawing)
{
    Task* say = sayTask("Una puerta vieja");
    say->ItemName = "PUERTA";
    say->ItemCharacter = doorItem;
    engine.ShowPanel(say);
    ASSERT_TRUE(balloon1->visible);
    const platform::Rect drawing = door->child("mcGraph")->getBounds();
    EXPECT_DOUBLE_EQ(balloon1->y + body(balloon1).height, drawing.top() - 10);
    EXPECT_EQ(engine.mcPopUp.fondo, "");
    const Clip* layer = balloon1->child("mc_globe_mcx");
    const auto& drawn = layer->graphics().primitives();
    ASSERT_FALSE(drawn.empty());
    // The balloon's own shape is the first primitive and the tail is a triangle after it. The
    // checks below take drawn[0] as the body, so that drawing order matters to them.
    EXPECT_EQ(drawn[0].fill.hex(), balloon::OtherFill);
    // Its tail points down at the door: from the balloon's bottom edge to the 10 pixels above the drawing.
    ASSERT_EQ(tailParts(layer), 1);
    for (const auto& p : drawn)
        if (p.kind == platform::GraphicsPrimitive::Kind::Triangle) {
            // The triangle is stored in the layer's coordinates. Adding the positions of the layer
            // and of the balloon brings its third corner, the tip, to the stage, where the door's
            // bounds are given.
            const double tipY = balloon1->y + layer->y + p.third.y;
            const double tipX = balloon1->x + layer->x + p.third.x;
            EXPECT_GT(tipY, balloon1->y + layer->y + drawn[0].rect.bottom() - 1);
            EXPECT_LE(tipY, drawing.top() + 0.01);
            EXPECT_GE(tipX, drawing.left());
            EXPECT_LE(tipX, drawing.right());
            EXPECT_EQ(p.fill.hex(), balloon::OtherFill);
            // The engine keeps the tip it drew (the played checks read it there).
            ASSERT_TRUE(engine.mcPopUp.tail);
            EXPECT_NEAR(engine.mcPopUp.tail->x, tipX, 1e-9);
            EXPECT_NEAR(engine.mcPopUp.tail->y, tipY, 1e-9);
        }
}

TEST_F(BalloonTest, AMalformedAlignmentStopsTheEngineButTheBalloonStillShows)
{
    Task* say = sayTask("Hola");
    say->ItemCharacter = pexo;
    // The value lacks the semicolon that separates its two parts. The error ends the game through
    // GameOver, but ShowPanel still carries on and shows the text.
    say->PanelAligment = "BOTTOM";
    engine.ShowPanel(say);
    EXPECT_TRUE(logged("FATAL ERROR la propiedad: PanelAligment debe tener dos parametros separados por ;"));
    EXPECT_TRUE(engine.GameOver);
    EXPECT_TRUE(balloon1->visible);
}

TEST_F(BalloonTest, AnAdjustedPanelBalloonMovesBesideTheSpeakersDrawing)
{
    // The panel lies over the middle of the drawing and the balloon covers
    // more of it in depth than in width: it moves to the drawing's left.
    Task* say = sayTask("Hola");
    say->ItemCharacter = pexo;
    say->SetAdjustPanelPosition(true);
    say->PanelAligment = "MID;CENTER";
    engine.ShowPanel(say);
    const platform::Rect graph = pexoClip->child("mcGraph")->getBounds();
    const platform::Rect panel = pexoClip->child("mcPanel")->getBounds();
    // The drawing starts at x 400, so the balloon's right edge comes to 375. Its height is centred
    // on the panel, around y 260, and not on the balloon's first position.
    EXPECT_DOUBLE_EQ(balloon1->x, graph.left() - body(balloon1).width - 25);
    EXPECT_DOUBLE_EQ(balloon1->y, panel.top() + (panel.height - body(balloon1).height) / 2);
}

// The colour tells the two sides of a talk apart: "A" is the player, the empty one the other
// speaker. Facing right, the player's line moves left and the other's moves right; facing left,
// the player's goes right. Facing front or back there is no such move, and FrontBackPanelSide can
// put the line beside the speaker. A PanelSide of RIGHT moves it by a larger share of its width
// and also 40 pixels down.
TEST_F(BalloonTest, ADialogueLineSitsBesideItsSpeakerByTheWayThePlayerFaces)
{
    Task* talk = sayTask("");
    talk->TaskType = "TALK";
    BlockAdmin runner;
    Block line;
    line.AdjustPanelPosition = true;
    line.UseMcPanel = false;
    line.FontSize = 20;
    runner.curBlock = &line;
    // The engine is given plain pointers to locals of this test, the runner and through it the
    // line, so they are taken back before the test ends.
    engine.DialogManager = &runner;
    engine.DialogTask = talk;
    Clip* graph = pexoClip->child("mcGraph");
    const platform::Rect g = graph->getBounds();

    struct Case {
        const char* facing;
        const char* colour;
        const char* side;
        const char* frontBack;
        double dxOverWidth;  // the move from the first placement, in balloon widths
        double dy;
        bool besideLeft;  // placed left of the anchor, centred on its height
    };
    // With a balloon 100 wide over the drawing at x 400 to 440, the first placement is x 370. The
    // first row moves it by -100 / 2.5 to 330, the second to 410, and the rows placed beside the
    // speaker give 400 - 100 - 20 = 280.
    const Case cases[] = {
        {"RIGHT", "A", "NONE", "none", -1 / 2.5, 0, false},
        {"RIGHT", "", "NONE", "none", 1 / 2.5, 0, false},
        {"LEFT", "A", "NONE", "none", 1 / 2.5, 0, false},
        {"FRONT", "A", "NONE", "none", 0, 0, false},
        {"FRONT", "A", "NONE", "CHAR_LEFT", 0, 0, true},
        {"BACK", "", "NONE", "OTHER_LEFT", 0, 0, true},
        {"FRONT", "A", "RIGHT", "none", 1 / 1.5, 40, false},
    };
    for (const Case& c : cases) {
        pexoClip->links.LastPosition = c.facing;
        line.PanelSide = c.side;
        talk->FrontBackPanelSide = c.frontBack;
        engine.ShowPopUp("Hola", graph, "TALK", c.colour);
        ASSERT_TRUE(balloon1->visible);
        const double w = body(balloon1).width, h = body(balloon1).height;
        // The placement before any sideways move: centred over the drawing, with the body ending
        // ten pixels above it.
        const double x0 = g.left() + (g.width - w) / 2, y0 = g.top() - h - 10;
        if (c.besideLeft) {
            EXPECT_DOUBLE_EQ(balloon1->x, g.left() - w - 20) << c.facing << c.frontBack;
            EXPECT_DOUBLE_EQ(balloon1->y, g.top() + (g.height - h) / 2) << c.facing << c.frontBack;
        } else {
            EXPECT_DOUBLE_EQ(balloon1->x, x0 + c.dxOverWidth * w) << c.facing << c.colour << c.side;
            EXPECT_DOUBLE_EQ(balloon1->y, y0 + c.dy) << c.facing << c.colour << c.side;
        }
        EXPECT_EQ(engine.mcPopUp.font_size, 20);
        EXPECT_FALSE(engine.mcPopUp.shadow);
    }
    engine.DialogTask = nullptr;
    engine.DialogManager = nullptr;
}

// With PreciseBounds on, a clip that draws nothing yields no box and a logged error instead of a
// box of size zero. For a clip that does draw, the measuring also moves the two guide clips to the
// corners of the box found.
TEST_F(BalloonTest, PreciseBoundsRefuseAnEmptyClipAndMarkTheBoxFound)
{
    main.PreciseBounds = true;
    Clip* empty = bare(sceneClip(), "mcVacio");
    EXPECT_FALSE(engine.GetVisibleBounds(empty).has_value());
    EXPECT_TRUE(logged("FATAL ERROR!!!!!!!!!!!!!!!     El movie: mcVacio hijo de : " + sceneClip()->name() +
                       " no tiene dimensiones, es un movie vacio"));
    // Created before the door is measured, because it is that call which moves them: the first to
    // the top left corner (100, 200), the second to the bottom right (140, 280).
    Clip* guide1 = bare(root.get(), "mcGuia1");
    Clip* guide2 = bare(root.get(), "mcGuia2");
    const std::optional<platform::Rect> found = engine.GetVisibleBounds(door);
    ASSERT_TRUE(found.has_value());
    EXPECT_DOUBLE_EQ(found->left(), 100);
    EXPECT_DOUBLE_EQ(found->bottom(), 280);
    EXPECT_DOUBLE_EQ(guide1->x, 100);
    EXPECT_DOUBLE_EQ(guide1->y, 200);
    EXPECT_DOUBLE_EQ(guide2->x, 140);
    EXPECT_DOUBLE_EQ(guide2->y, 280);
}

// An anchor that cannot be measured places nothing: the balloon shows where
// it was, kept on the stage.
TEST_F(BalloonTest, AnAnchorWithoutBoundsLeavesTheBalloonWhereItWas)
{
    main.PreciseBounds = true;
    Clip* empty = bare(sceneClip(), "mcVacio");
    for (const char* kind : {"POINTER", "SAY"}) {
        SCOPED_TRACE(kind);
        // Set again for each kind, so the position checked is one this test chose and not the
        // result of the earlier showing.
        balloon1->x = 300;
        balloon1->y = 200;
        engine.ShowPopUp("Nada que ver", empty, kind);
        ASSERT_TRUE(balloon1->visible);
        EXPECT_DOUBLE_EQ(balloon1->x, 300);
        EXPECT_DOUBLE_EQ(balloon1->y, 200);
        EXPECT_FALSE(engine.mcPopUp.tail.has_value());
        engine.HidePopUpNow();
    }
}

TEST_F(BalloonTest, TheBalloonIsDrawnRoundedOrSquareAroundItsReferenceBar)
{
    Clip* bar = balloon1->child("mcBarFondo2");
    // The balloon's shape is taken from this bar, so its place and size are fixed before any style
    // is drawn.
    bar->x = 0;
    bar->y = 0;
    bar->setWidth(120);
    bar->setHeight(40);
    Clip* rounded = balloon1->child("mc_globe_mcx");
    Clip* square = balloon1->child("mc_globe_mcx2");

    balloon::SetBalloonStyle(*balloon1, "A", true, false);
    ASSERT_EQ(rounded->graphics().primitives().size(), 1u);
    EXPECT_TRUE(square->graphics().empty());
    // Copied, not referenced: the next SetBalloonStyle clears this layer's list while redrawing.
    const platform::GraphicsPrimitive r = rounded->graphics().primitives()[0];
    EXPECT_EQ(r.kind, platform::GraphicsPrimitive::Kind::RoundRect);
    EXPECT_DOUBLE_EQ(r.radius, 20);
    // The rounded shape grows from the 120 x 40 bar by 4 each way, and its height is then cut to
    // 95 percent: 124 x 41.8. The square shape further down keeps the bar's size and only shifts.
    EXPECT_DOUBLE_EQ(r.rect.width, 124);
    EXPECT_DOUBLE_EQ(r.rect.height, 44 * 0.95);
    EXPECT_DOUBLE_EQ(rounded->x, -2);
    EXPECT_DOUBLE_EQ(rounded->y, -2.4);
    EXPECT_DOUBLE_EQ(r.lineWidth, 2);
    EXPECT_EQ(r.fill.hex(), balloon::PlayerFill);

    // Changing the style must also empty the layer of the earlier one, or both shapes would show
    // at once.
    balloon::SetBalloonStyle(*balloon1, "B", false, false);
    EXPECT_TRUE(rounded->graphics().empty());
    ASSERT_EQ(square->graphics().primitives().size(), 1u);
    const platform::GraphicsPrimitive s = square->graphics().primitives()[0];
    EXPECT_EQ(s.kind, platform::GraphicsPrimitive::Kind::Rect);
    EXPECT_DOUBLE_EQ(s.rect.width, 120);
    EXPECT_DOUBLE_EQ(s.rect.height, 40);
    EXPECT_DOUBLE_EQ(square->x, -3);
    EXPECT_DOUBLE_EQ(square->y, -5);
    EXPECT_EQ(s.fill.hex(), balloon::OtherFill);

    // The last argument wins over the rounded one: an outlined caption has no shape in either
    // layer.
    balloon::SetBalloonStyle(*balloon1, "A", true, true);
    EXPECT_TRUE(rounded->graphics().empty());
    EXPECT_TRUE(square->graphics().empty());
}

// A SAY is rounded unless its task says otherwise, whatever it is anchored
// by; a label of the pointer stays an outlined caption.
TEST_F(BalloonTest, ASayIsRoundedUnlessItsTaskSaysSquare)
{
    Clip* guide = box(root.get(), "mcGuiaFantasma", 30, 30);
    guide->x = 300;
    guide->y = 200;
    struct Case {
        const char* what;
        const char* movieName;  // the anchor clip, instead of a speaker
        bool byDoor;            // else: the scene's player speaks
        std::optional<bool> roundedPanel;  // unset: the task's default
        bool rounded;
    };
    // The last row names neither a clip nor an item, so the speaker is the scene's current
    // character, which the fixture sets to Pexo.
    const Case cases[] = {
        {"anchored by a clip", "mcGuiaFantasma", false, std::nullopt, true},
        {"anchored by a clip, square asked", "mcGuiaFantasma", false, false, false},
        {"by an item", "", true, std::nullopt, true},
        {"by an item, square asked", "", true, false, false},
        {"by the player", "", false, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Task* say = sayTask("La pistola no sirve con este modelo");
        say->MovieName = c.movieName;
        if (c.byDoor) {
            say->ItemName = "PUERTA";
            say->ItemCharacter = doorItem;
        }
        // Assigned only when the row has a value, so that the other rows really test the default
        // of a new task.
        if (c.roundedPanel) say->RoundedPanel = c.roundedPanel;
        engine.ShowPanel(say);
        ASSERT_TRUE(balloon1->visible);
        EXPECT_EQ(engine.mcPopUp.rounded, c.rounded);
        EXPECT_EQ(balloon1->child("mc_globe_mcx")->graphics().empty(), !c.rounded);
        EXPECT_EQ(balloon1->child("mc_globe_mcx2")->graphics().empty(), c.rounded);
        // Closes this SAY before the next row shows its own in the same balloon.
        engine.ClosePanel(false);
    }
}

TEST_F(BalloonTest, TheSettingsButtonGivesWayToABalloonThatCoversIt)
{
    Clip* button = box(root.get(), "mcSetupGame", 40, 40);
    button->x = 700;
    button->y = 20;
    struct Case {
        bool first, firstCovers, second, secondCovers;
        bool before, after;
    };
    // The button covers x 700 to 740 and y 20 to 60. A balloon at (680, 10) with a bar 100 wide
    // reaches over it, one at (100, 300) does not. The second balloon counts only while the first
    // is hidden: in the fifth row it covers the button, yet the button keeps its state. A visible
    // balloon that is elsewhere never brings a hidden button back; only having no balloon does.
    const Case cases[] = {
        {true, true, false, false, true, false},
        {true, false, false, false, true, true},    // visible but elsewhere: unchanged
        {true, false, false, false, false, false},  // unchanged either way
        {false, false, true, true, true, false},
        {true, false, true, true, true, true},      // only the first is tested
        {false, false, false, false, false, true},  // no balloon: shown
    };
    for (const Case& c : cases) {
        balloon1->visible = c.first;
        balloon1->x = c.firstCovers ? 680 : 100;
        balloon1->y = c.firstCovers ? 10 : 300;
        balloon2->visible = c.second;
        balloon2->x = c.secondCovers ? 680 : 100;
        balloon2->y = c.secondCovers ? 10 : 300;
        // Fixed widths keep the overlap independent of the text the balloon was last fitted to.
        balloon1->child("mcBarFondo")->setWidth(100);
        balloon2->child("mcBarFondo")->setWidth(100);
        button->visible = c.before;
        engine.RefreshSetupButton();
        EXPECT_EQ(button->visible, c.after) << c.first << c.firstCovers << c.second << c.secondCovers;
    }
}

TEST_F(BalloonTest, HidingAtOnceClearsTheSourceWhateverTheBalloonShows)
{
    Task* say = sayTask("Hola", true);
    engine.ShowPanel(say);
    ASSERT_TRUE(balloon2->visible);
    EXPECT_TRUE(engine.mcPopUp2.visible);
    // The number picks the balloon: 2 is the one of the free flows. Clip, engine record and both
    // copies of the source must be cleared together, or a later label would still find a SAY in
    // the way.
    engine.HideTaskBalloon(2);
    EXPECT_FALSE(balloon2->visible);
    EXPECT_FALSE(engine.mcPopUp2.visible);
    EXPECT_EQ(engine.LastPopUpSourceFreeFlow, "");
    EXPECT_EQ(balloon2->links.Source, "");
}

}  // namespace

// The tail is not part of what SetBalloonStyle draws, so a balloon redrawn from its saved fields
// needs RestoreBalloonTail to find the speaker again and aim at it. The tip must come back to the
// same point as before.
TEST_F(BalloonTest, ARestoredSayBalloonPointsItsTailAtItsSpeakerAgain)
{
    Task* say = sayTask("Una puerta vieja");
    say->ItemName = "PUERTA";
    say->ItemCharacter = doorItem;
    engine.ShowPanel(say);
    // A copy, because the restore writes the engine's own tip again.
    const std::optional<platform::Point> drawn = engine.mcPopUp.tail;
    ASSERT_TRUE(drawn);
    // A load redraws the balloon from its saved fields, without its tail.
    balloon::SetBalloonStyle(*balloon1, engine.mcPopUp.fondo, engine.mcPopUp.rounded, false);
    const Clip* layer = balloon1->child("mc_globe_mcx");
    ASSERT_EQ(tailParts(layer), 0);
    engine.RestoreBalloonTail(false);
    EXPECT_EQ(tailParts(layer), 1);
    ASSERT_TRUE(engine.mcPopUp.tail);
    EXPECT_NEAR(engine.mcPopUp.tail->x, drawn->x, 1e-9);
    EXPECT_NEAR(engine.mcPopUp.tail->y, drawn->y, 1e-9);
    // A caption names no speaker: nothing to point at.
    engine.HidePopUp("SAY");
    engine.ShowPopUp("Puerta", door->child("mcGraph"), "POINTER");
    engine.RestoreBalloonTail(false);
    EXPECT_FALSE(engine.mcPopUp.tail);
}

TEST_F(BalloonTest, ATailRunsStraightAtItsSpeakerBesideOrBelowTheBalloon)
{
    Task* say = sayTask("Una puerta vieja");
    say->ItemName = "PUERTA";
    say->ItemCharacter = doorItem;
    engine.ShowPanel(say);
    const Clip* layer = balloon1->child("mc_globe_mcx");
    // The first primitive is the balloon's body. Its rectangle is copied and moved to the stage
    // below, because the loop redraws the layer and the speaker points are stage points.
    const platform::Rect drawn = layer->graphics().primitives()[0].rect;
    const platform::Rect box = platform::Rect::of(balloon1->x + layer->x + drawn.x, balloon1->y + layer->y + drawn.y,
                                                  drawn.width, drawn.height);
    const struct {
        const char* where;
        platform::Point speaker;
        bool reached;  // near enough for the tip to touch it
    } cases[] = {
        {"just below the middle", {box.x + box.width / 2, box.bottom() + 10}, true},
        // Past the balloon's lower corner, where a balloon pushed aside leaves
        // its speaker: the tail runs diagonally to him, not straight down.
        {"below, past the right corner", {box.right() + 30, box.bottom() + 12}, true},
        {"beside the left edge", {box.left() - 20, box.y + box.height / 2}, true},
        {"far below", {box.x + box.width / 2, box.bottom() + 200}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // DrawTail adds to what is already drawn, so the earlier row's tail is wiped first.
        balloon::SetBalloonStyle(*balloon1, "", true, false);  // the balloon alone, its tail gone
        const std::optional<platform::Point> tip = balloon::DrawTail(*balloon1, c.speaker, "");
        ASSERT_TRUE(tip);
        // The straight distance from the tip to the speaker, so a miss in any direction counts.
        // Within reach it must stay under 1.5 pixels.
        const double off = std::hypot(tip->x - c.speaker.x, tip->y - c.speaker.y);
        if (c.reached) {
            EXPECT_LT(off, 1.5);
        } else {
            // Out of reach: a tail of bounded length, aimed at the speaker.
            EXPECT_GT(tip->y, box.bottom());
            EXPECT_NEAR(tip->x, c.speaker.x, 1e-6);
            // The speaker is 200 pixels below the balloon, but the tail stops before 60. It still
            // points the right way: the speaker is under the middle, so the tip keeps the same x.
            EXPECT_LT(tip->y - box.bottom(), 60);
        }
    }
    // A point under the balloon gets no tail.
    balloon::SetBalloonStyle(*balloon1, "", true, false);
    // The point is the centre of the balloon itself, where no direction leads out to the speaker,
    // and the result is an empty value instead of a tip.
    EXPECT_FALSE(balloon::DrawTail(*balloon1, {box.x + box.width / 2, box.y + box.height / 2}, ""));
}
