// The small service commands: DISFRAZ, PROXIMITY and FRAME_RATE switch
// engine features and finish at once; FACEBOOK_SHARE waits for the share
// panel's buttons where sharing is offered and finishes at once elsewhere;
// DRAG picks an inventory item up for the player. Also the inventory
// refreshes that ITEM GRAPH and CHANGE_OWNER ask for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "flow_fixture.h"
#include "inventory_gesture_fixture.h"
#include "platform/text_loader.h"
#include "scene/movie_character_record.h"

namespace {

using flow_test::FlowTest;

// Tasks here are performed directly, without starting their flow, so a test sees exactly what one
// command does by itself.
class SwitchTest : public FlowTest {
protected:
    SwitchTest() : f(flow("F")) {}
    // A task of the flow, started at once.
    Task* run(std::string type, std::string sub, std::string value)
    {
        // The running count gives ids T0, T1, T2 and so on. isFinished() searches the log by id,
        // so a repeated id would let the line of an earlier task pass for the present one.
        Task* t = f->AddTask("T" + std::to_string(count++), std::move(type), std::move(sub), std::move(value), "");
        t->Perform();
        return t;
    }
    // Asks for both the state and the log line that names the task, so a task whose State was
    // merely set does not count as finished.
    bool isFinished(const Task* t) { return t->State == Task::Finished && logged("Finaliza la Tarea : " + t->ID); }
    Flow* f;
    int count = 0;
};

TEST_F(SwitchTest, DisfrazRefreshesTheCostumesAndFinishes)
{
    Task* t = run("DISFRAZ", "", "");
    EXPECT_TRUE(logged("Entra a procesar disfraz!!!!!"));
    EXPECT_TRUE(isFinished(t));
}

TEST_F(SwitchTest, ProximitySwitchesTheGameOrOneCharacter)
{
    // The item's clip carries the name that the tasks below put in CharacterMovieName; the record
    // linked to it holds the character's own switch.
    objItem* pexo = engine.AddItem(bare(scene->Movie, "mcPexo"), "PEXO", "W");
    MovieCharacterRecord* record = engine.LinkMovieCharacter(*pexo);
    ASSERT_NE(record, nullptr);

    // The sub-type chooses the target: ENABLED and DISABLED act on the engine's flag, the
    // CHARACTER_ forms on one record.
    EXPECT_TRUE(isFinished(run("PROXIMITY", "DISABLED", "")));
    EXPECT_FALSE(engine.CheckProximity);
    run("PROXIMITY", "ENABLED", "");
    EXPECT_TRUE(engine.CheckProximity);

    Task* off = f->AddTask("OFF", "PROXIMITY", "CHARACTER_DISABLED", "", "");
    off->CharacterMovieName = "mcPexo";
    off->Perform();
    EXPECT_FALSE(record->ProcessProximity);
    EXPECT_TRUE(engine.CheckProximity);  // the game's switch stays
    Task* on = f->AddTask("ON", "PROXIMITY", "CHARACTER_ENABLED", "", "");
    on->CharacterMovieName = "mcPexo";
    on->Perform();
    EXPECT_TRUE(record->ProcessProximity);

    // An unknown character must not hold up the flow: the task logs the name and still finishes.
    Task* nobody = f->AddTask("NADIE", "PROXIMITY", "CHARACTER_DISABLED", "", "");
    nobody->CharacterMovieName = "mcNadie";
    nobody->Perform();
    EXPECT_TRUE(isFinished(nobody));
    EXPECT_TRUE(logged("PROXIMITY: No existe el caracter: mcNadie"));
}

TEST_F(SwitchTest, FrameRateSetsTheStageAndGameRatesAndIgnoresBadValues)
{
    // One text value and the rate it must give.
    struct Case {
        const char* value;
        double rate;  // 0: refused, the rate stays
    };
    // The whole text has to be a number in range: "25fps" starts with a number but is refused, and
    // "1e9", "nan" and "inf" are refused although a number parser can accept them.
    const Case cases[] = {{"30", 30}, {"12.5", 12.5}, {"abc", 0}, {"0", 0}, {"-5", 0},
                          {"", 0},    {"25fps", 0},   {"1e9", 0}, {"nan", 0}, {"inf", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Both rates go back to 24 before each value; otherwise a refused value would show the
        // rate of the case before it, such as 12.5 when "abc" is tried.
        stage.setFrameRate(24);
        engine.GameFrameRate = 24;
        // The log keeps the lines of earlier cases, so a refusal is recognised by the count
        // growing by one, not by the line being there.
        const int refusals = loggedCount("FRAME_RATE: el valor no es una velocidad valida");
        Task* t = run("FRAME_RATE", "", c.value);
        EXPECT_TRUE(isFinished(t));
        // Traced: "12.5" expects 12.5 and no new refusal; "-5" has rate 0 in the table, so it
        // expects the old 24 and one refusal more.
        const double expected = c.rate > 0 ? c.rate : 24;
        EXPECT_EQ(stage.frameRate(), expected);
        EXPECT_EQ(engine.GameFrameRate, expected);
        EXPECT_EQ(loggedCount("FRAME_RATE: el valor no es una velocidad valida"), refusals + (c.rate > 0 ? 0 : 1));
    }
    EXPECT_TRUE(logged("stage.frameRate=30"));
    EXPECT_TRUE(logged("Engine.GameFrameRate=12.5"));
}

// --- FACEBOOK_SHARE ---------------------------------------------------------------------------

class ShareTest : public SwitchTest {
protected:
    // Builds the share panel out of bare clips that have just the names looked up. It starts
    // hidden, so a visible panel later means that a task showed it. The language matters to the
    // page address that sharing appends.
    ShareTest()
    {
        panel = bare(root.get(), "mcFacebookShare");
        panel->visible = false;
        for (const char* part : {"mcBackground", "mcTituloShareFacebook", "btnShare", "mcCloseShare"})
            bare(panel, part);
        main.Language = "English";
    }
    // Hands a click straight to one part of the panel, with no pointer position involved. The
    // ASSERT leaves only this helper: a missing part is recorded as a failure and the calling test
    // runs on.
    void click(const char* part)
    {
        Clip* clip = panel->child(part);
        ASSERT_NE(clip, nullptr);
        platform::PointerEvent event;
        event.type = platform::PointerEventType::Click;
        // Nothing routes the event through the stage here, so both targets are filled in by hand.
        event.target = event.currentTarget = clip;
        clip->dispatch(event);
    }
    Clip* panel = nullptr;
};

TEST_F(ShareTest, WithoutSharingTheTaskFinishesAtOnce)
{
    // Set beforehand to show that the path that finishes at once leaves the mark alone, whereas
    // the waiting path removes it.
    engine.AddAction("PLAYER_SHARED_GAME");
    Task* t = run("FACEBOOK_SHARE", "", "");
    EXPECT_TRUE(isFinished(t));
    EXPECT_FALSE(panel->visible);
    EXPECT_EQ(engine.ShareTask, nullptr);
    EXPECT_TRUE(engine.HasAction("PLAYER_SHARED_GAME"));

    // Sharing offered but no panel to close: it cannot wait.
    engine.ShareEnabled = true;
    // Under another name the panel is no longer found as mcFacebookShare, so no close button could
    // ever end the wait.
    panel->setName("mcOtroPanel");
    EXPECT_TRUE(isFinished(run("FACEBOOK_SHARE", "", "")));
}

TEST_F(ShareTest, ThePanelWaitsUntilItsCloseButton)
{
    engine.ShareEnabled = true;
    // A mark left by an earlier share. Showing the panel removes it, so that afterwards its
    // presence tells whether this panel was used to share.
    engine.AddAction("PLAYER_SHARED_GAME");
    Task* t = run("FACEBOOK_SHARE", "", "");
    EXPECT_EQ(t->State, Task::Running);
    EXPECT_EQ(engine.ShareTask, t);
    EXPECT_TRUE(panel->visible);
    EXPECT_FALSE(engine.HasAction("PLAYER_SHARED_GAME"));
    EXPECT_FALSE(panel->child("btnShare")->visible);  // no share address: no share button

    // Closing ends the task as sharing does, but sets no mark and opens no link.
    click("mcCloseShare");
    EXPECT_TRUE(isFinished(t));
    EXPECT_EQ(engine.ShareTask, nullptr);
    EXPECT_FALSE(panel->visible);
    EXPECT_FALSE(engine.HasAction("PLAYER_SHARED_GAME"));
    EXPECT_EQ(links.openCount(), 0);
}

TEST_F(ShareTest, SharingOpensOnlyAnHttpsAddressAndOpensThePause)
{
    // A base address and whether the button may open it.
    struct Case {
        const char* base;
        bool opens;
    };
    // Only the scheme decides. The refused bases still finish the task, set the mark and hide the
    // panel; just the opening of the link is left out.
    const Case cases[] = {{"https://share.example.com/?u=", true},
                          {"http://share.example.com/?u=", false},
                          {"javascript:alert(1)//", false}};
    engine.ShareEnabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        engine.ShareBaseUrl = c.base;
        // The share button sets BackPressed in every round, so without this reset the second and
        // third cases would pass on the first one's value.
        engine.BackPressed = false;
        // The count carries over between rounds; comparing with the value before the click
        // isolates this round's opening.
        const int opened = links.openCount();
        Task* t = run("FACEBOOK_SHARE", "", "");
        EXPECT_TRUE(panel->child("btnShare")->visible);
        click("btnShare");
        EXPECT_TRUE(isFinished(t));
        EXPECT_TRUE(engine.HasAction("PLAYER_SHARED_GAME"));
        EXPECT_TRUE(engine.BackPressed);
        EXPECT_FALSE(panel->visible);
        EXPECT_EQ(links.openCount(), opened + (c.opens ? 1 : 0));
        if (c.opens) {
            // The page address is appended to the base as it is, without escaping.
            EXPECT_EQ(links.lastAddress(), std::string(c.base) + main.gamePageUrl("English", true));
        }
    }
}

TEST_F(ShareTest, ClosingThePanelPutsOffAnAutoSaveThatIsAboutDue)
{
    // Seconds since the last save before and after the panel is closed.
    struct Case {
        double since, after;
    };
    // The auto-save comes every 300 seconds.
    const Case cases[] = {{295, 235}, {290, 230}, {289, 289}, {100, 100}, {305, 245}};
    // A save due within 10 seconds is put off by 60. With 300 as the interval, 290 lies on the
    // border and becomes 230, while 289 stays as it is. An overdue 305 is moved too and gives 245.
    engine.ShareEnabled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.since);
        // Set anew for each case because closing the panel changes the elapsed time.
        engine.SecondsAutoSave = 300;
        engine.SecondsSinceLastSave = c.since;
        run("FACEBOOK_SHARE", "", "");
        click("mcCloseShare");
        EXPECT_EQ(engine.SecondsSinceLastSave, c.after);
    }
    // With an interval of 30 the border is 20, so 25 is about due; 25 - 60 would be -35, and the
    // result is held at 1.
    engine.SecondsAutoSave = 30;  // never below 1
    engine.SecondsSinceLastSave = 25;
    run("FACEBOOK_SHARE", "", "");
    click("mcCloseShare");
    EXPECT_EQ(engine.SecondsSinceLastSave, 1);
}

// Ties the part names used by the bare panel above to the real art: renaming a part in the library
// makes this test fail, although the tests on bare clips would still pass.
TEST_F(ShareTest, TheArtsPanelHasItsParts)
{
    platform::LoadReport report = library.loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library");
    ASSERT_TRUE(report.ok());
    // Placed under a name of its own, since the root already holds the fixture's mcFacebookShare.
    Clip* art = place(root.get(), "ShareScreen", "mcArtShare");
    ASSERT_NE(art, nullptr);
    for (const char* part : {"mcBackground", "mcTituloShareFacebook", "btnShare", "mcCloseShare"})
        EXPECT_NE(art->child(part), nullptr) << part;
}

// A loader that keeps what it was asked for; the test answers in its place.
struct FakeTextLoader : platform::TextLoader {
    // Returns without calling a handler, so a test can look at the engine between request and
    // answer. The handlers are copied because the reference need not outlive the call.
    void load(std::string_view address, const platform::TextLoadHandlers& handlers) override
    {
        asked.emplace_back(address);
        answer = handlers;
    }
    // Grows with each request, while the handlers below are those of the latest one only.
    std::vector<std::string> asked;
    platform::TextLoadHandlers answer;
};

// Runs the share task with the art's panel in place of the bare one and a loader whose answer the
// test gives.
class ShareLoaderTest : public ShareTest {
protected:
    ShareLoaderTest()
    {
        // Gives up the name mcFacebookShare, so that the art's panel can take it and be the only
        // clip found under it.
        panel->setName("mcPanelDePrueba");
        platform::LoadReport report = library.loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library");
        EXPECT_TRUE(report.ok());
    }
    // The art's panel as the root's mcFacebookShare: its first frame makes the loader.
    void placePanel()
    {
        // The page name shows up in the shared address: la_pagina with the language English gives
        // la_pagina_en.html.
        main.PageName = "la_pagina";
        // Points the inherited member at the new clip, so click() and the visibility checks work
        // on the art.
        panel = place(root.get(), "ShareScreen", "mcFacebookShare");
        panel->visible = false;
    }
    FakeTextLoader loader;
};

TEST_F(ShareLoaderTest, ALoadedBaseOffersSharingThroughTheArtsPanel)
{
    // Too early a start is refused with false and sends no request; the caller can try again once
    // the panel is there.
    EXPECT_FALSE(engine.StartShareLoader(loader));  // no panel has shown its first frame
    EXPECT_TRUE(loader.asked.empty());
    placePanel();
    EXPECT_FALSE(panel->child("btnShare")->visible);
    ASSERT_TRUE(engine.StartShareLoader(loader));
    EXPECT_EQ(loader.asked, std::vector<std::string>{"https://pexo.example.com/share_base.txt"});
    EXPECT_FALSE(engine.ShareEnabled);  // nothing until the text comes

    // The text ends in a line break, which must not reach the stored base, since the page address
    // is appended directly to it.
    loader.answer.loaded("https://share.example.com/?u=\n");
    EXPECT_TRUE(engine.ShareEnabled);
    EXPECT_EQ(engine.ShareBaseUrl, "https://share.example.com/?u=");
    // The button appears when the text arrives, before any share task has run.
    EXPECT_TRUE(panel->child("btnShare")->visible);

    Task* t = run("FACEBOOK_SHARE", "", "");
    EXPECT_EQ(t->State, Task::Running);
    EXPECT_TRUE(panel->visible);
    click("btnShare");
    EXPECT_TRUE(isFinished(t));
    EXPECT_EQ(links.lastAddress(),
              "https://share.example.com/?u=https://pexo.example.com/games/la_pagina_en.html");
}

TEST_F(ShareLoaderTest, ALoadErrorIsIgnoredAndSharingStaysOff)
{
    placePanel();
    // The second round also shows that a failed load does not prevent a new start of the loader.
    for (const char* kind : {"onShareIoError", "onShareSecurityError"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(engine.StartShareLoader(loader));
        // StartShareLoader() has just replaced the stored handlers, so this refers to those of the
        // present round.
        const platform::TextLoadHandlers& h = loader.answer;
        (std::string(kind) == "onShareIoError" ? h.ioError : h.securityError)("sin conexion");
        EXPECT_TRUE(logged(std::string("No se pudo traer la base para compartir (") + kind + "): sin conexion"));
        EXPECT_FALSE(engine.ShareEnabled);
        EXPECT_EQ(engine.ShareBaseUrl, "");
        EXPECT_FALSE(panel->child("btnShare")->visible);
        EXPECT_TRUE(isFinished(run("FACEBOOK_SHARE", "", "")));  // the panel is not offered
        EXPECT_FALSE(panel->visible);
    }
}

// Just the colon and the slash are replaced in this sample: the question mark and the equals sign
// stay, so the result is not a full percent-encoding of the text.
TEST(EscapeUrlText, WritesColonsAndSlashesAsPercentCodes)
{
    EXPECT_EQ(Engine::EscapeUrlText("https://pexo.example.com/games/a_en.html?x=1"),
              "https%3A%2F%2Fpexo.example.com%2Fgames%2Fa_en.html?x=1");
    EXPECT_EQ(Engine::EscapeUrlText(""), "");
}

// --- DRAG and the inventory refreshes of ITEM ---------------------------------------------------

class DragTest : public inventory_test::InventoryGestureTest {
protected:
    // The base set-up comes first because it provides the mouse item that the flow is added to.
    void SetUp() override
    {
        InventoryGestureTest::SetUp();
        f = mouse->AddFriend("F");
        ready();
    }
    Task* run(std::string type, std::string sub, std::string value, std::string item = {})
    {
        // AddTask() takes no item name, so it is filled in between adding and performing.
        Task* t = f->AddTask("T" + std::to_string(count++), std::move(type), std::move(sub), std::move(value), "");
        t->ItemName = std::move(item);
        t->Perform();
        return t;
    }
    Flow* f = nullptr;
    int count = 0;
};

TEST_F(DragTest, DragItemPicksUpTheItemsBoxAndFreesThePointer)
{
    // Blocked first, so that the free pointer below is the work of the DRAG task.
    engine.BlockMouse();
    // The item needs a box in the bar: the drag starts from a box, as BoxDragged shows.
    ASSERT_GE(martillo->BoxIndex, 0);
    Task* t = run("DRAG", "ITEM", "", "MARTILLO");
    EXPECT_EQ(t->State, Task::Finished);
    EXPECT_FALSE(engine.MouseBlocked);
    EXPECT_TRUE(inv().Dragging);
    EXPECT_EQ(inv().BoxDragged, martillo->BoxIndex);
    EXPECT_EQ(inv().ItemDragged, martillo);
}

TEST_F(DragTest, DragTargetPicksUpTheFlowsDragClipAgain)
{
    run("DRAG", "TARGET", "");  // no drag clip: nothing is picked up
    EXPECT_FALSE(inv().Dragging);

    // The flow remembers a box's clip, and DRAG finds the item from it. The sub-type is left empty
    // this time and acts like TARGET.
    f->DragMovie = inv().DragBoxes[size_t(cuerda->BoxIndex)];
    run("DRAG", "", "");
    EXPECT_TRUE(inv().Dragging);
    EXPECT_EQ(inv().ItemDragged, cuerda);
}

// Two different failures: PUERTA is an item without a box, NO_EXISTE is no item at all. Each has
// its own log line, and neither starts a drag.
TEST_F(DragTest, DragOfAnItemThatNoBoxShowsIsLogged)
{
    run("DRAG", "ITEM", "", "PUERTA");
    EXPECT_FALSE(inv().Dragging);
    EXPECT_TRUE(logged("DRAG: El item: PUERTA no se muestra en el inventario"));
    run("DRAG", "ITEM", "", "NO_EXISTE");
    EXPECT_FALSE(inv().Dragging);
    EXPECT_TRUE(logged("DRAG: No se encontró el item: NO_EXISTE"));
}

TEST_F(DragTest, GraphWithMoveToFrontPutsTheHeldItemFirstInTheBar)
{
    // Were the item first already, the test would prove nothing.
    ASSERT_NE(inv().Items.front(), mascara);
    Task* t = f->AddTask("G", "ITEM", "GRAPH", "1", "");
    t->ItemName = "MASCARA";
    t->MoveToFront = true;
    t->Perform();
    // The order of the list and the boxes drawn from it are checked separately: moving the item
    // without refreshing would leave BoxIndex and box 0 as they were.
    EXPECT_EQ(inv().Items.front(), mascara);
    EXPECT_EQ(mascara->BoxIndex, 0);
    EXPECT_EQ(inv().BoxItem(0), mascara);
}

TEST_F(DragTest, ChangeOwnerRefreshesTheBoxesOfTheOwnersItems)
{
    // The bar shows only the active character's items.
    scene->Personaje = bare(scene->Movie, "mcPexo");
    // Owners are given by the character's clip name, so these four match the active character and
    // are shown.
    for (objItem* item : {llave, martillo, cuerda, mascara}) item->Owner = "mcPexo";
    inv().DisplayOwner = true;
    inv().RefreshBoxes(0, 0);
    const objItem* first = inv().BoxItem(0);
    ASSERT_NE(first, nullptr);
    Task* t = f->AddTask("O", "ITEM", "CHANGE_OWNER", "mcOtroCaracter", "");
    t->ItemName = first->ID;
    t->Perform();
    // The test does not refresh the bar after the task, so the change in box 0 has to come from
    // CHANGE_OWNER itself.
    EXPECT_NE(inv().BoxItem(0), first);  // shown only to its new owner
}

TEST_F(DragTest, ActivatingAnotherCharacterShowsThatCharactersItems)
{
    loadSymbols(R"({"symbols": [{"template": "character", "name": "movFigura"}]})");
    engine.AddItem(place(scene->Movie, "movFigura", "mcPexo", 100, 300), "PEXO", "W");
    engine.AddItem(place(scene->Movie, "movFigura", "mcRana", 200, 300), "RANA", "W");
    engine.BuildItemIndex();
    scene->ChangeCharacter("PEXO", true, false);
    engine.MoveCharacterToScene("mcPexo", *scene);
    engine.MoveCharacterToScene("mcRana", *scene);
    for (objItem* item : {martillo, cuerda, mascara}) item->Owner = "mcPexo";
    // The only item given to mcRana; it is missing from the bar while mcPexo is active and must
    // take box 0 after the switch.
    llave->Owner = "mcRana";
    inv().DisplayOwner = true;
    inv().RefreshBoxes(0, 0);
    ASSERT_EQ(inv().FindBoxOfItem(*llave), -1);

    // Changes the active character only; no item changes its owner and the test asks for no
    // refresh.
    run("CHARACTER", "ACTIVATE", "mcRana");
    ASSERT_EQ(scene->Personaje->name(), "mcRana");
    EXPECT_EQ(inv().BoxItem(0), llave);
    EXPECT_EQ(inv().FindBoxOfItem(*martillo), -1);
}

}  // namespace
