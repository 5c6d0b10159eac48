// The room sandbox: two scenes written in the room-building interface and
// played by the real game. Its art must load and keep the clip contract, the
// loader must find its builders by class name and link its flows, and its
// start flow must put the protagonist in the start scene. What a player does
// there (walk, pick up, use, change scene) is played by
// tests/scenarios/two_scene_room.scenario.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/game.h"
#include "app/program.h"
#include "app/room_sandbox.h"
#include "engine/room_data_check.h"
#include "platform/library.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "scene/movie_character_record.h"
#include "script/flow.h"
#include "ui/block.h"
#include "ui/block_admin.h"

namespace {

// PEXO_ASSETS_DIR has to be defined by the build as a path; without it this file does not compile.
const std::filesystem::path kAssets = PEXO_ASSETS_DIR;

// Loads the game's library first and the sandbox's art into the same library after it. The library
// is attached to the stage's runtime before loading. Art errors are reported one by one without
// ending the setup, so a single run shows them together.
struct RoomSandboxArt : ::testing::Test {
    platform::Stage stage;
    platform::Library library;
    void SetUp() override
    {
        library.attach(stage.runtime());
        library.loadDirectory(kAssets / "library");  // its own test checks it
        for (const std::string& error : app::loadRoomSandboxArt(library, kAssets)) ADD_FAILURE() << error;
    }
};

TEST_F(RoomSandboxArt, EachSceneKeepsTheClipContract)
{
    struct Scene {
        const char* clip;
        std::vector<const char*> children;
    };
    // The children that must be found by name directly inside each scene clip. Renaming one in the
    // art means changing it here and wherever the rooms refer to it.
    const Scene scenes[] = {
        {"mcCuartoTaller", {"mcWalkRange", "mcPexo", "mcLlave", "mcCofre", "mcFlechaDerecha"}},
        {"mcCuartoPatio", {"mcWalkRange", "mcPexo", "mcMonedas", "mcPozo", "mcVecino", "mcFlechaIzquierda"}},
    };
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.clip);
        // Fatal, because the clip instantiated on the next line is used without a further check.
        ASSERT_TRUE(library.contains(s.clip));
        platform::Clip::Ptr clip = library.instantiate(s.clip, s.clip, stage.runtime());
        EXPECT_EQ(clip->totalFrames(), 1);  // a scene clip of more frames stops the engine
        for (const char* child : s.children) EXPECT_NE(clip->child(child), nullptr) << child;
    }
    // What the room's tasks and the inventory rely on.
    platform::Clip::Ptr taller = library.instantiate("mcCuartoTaller", "mcCuartoTaller", stage.runtime());
    // The parts are looked up after the item has gone to its Inventory label, so what is checked
    // is the picture the item has there and not the one it has on the floor.
    for (const char* item : {"mcLlave", "mcCofre"}) {
        platform::Clip* clip = taller->child(item);
        EXPECT_TRUE(clip->gotoAndStop("Inventory")) << item << " cannot go to the inventory";
        for (const char* part : {"mcGraph", "mcFondo", "mcDrag", "mcTarget", "mcBase"})
            EXPECT_NE(clip->child(part), nullptr) << item << "." << part;
    }
    // The chest was left on Inventory by the loop above. Its inner mcGraph must still stand on
    // frame 1, and it must have the label Abrir.
    platform::Clip* lid = taller->findPath("mcCofre.mcGraph");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(lid->currentFrame(), 1);
    EXPECT_TRUE(lid->gotoAndStop("Abrir"));
    EXPECT_TRUE(taller->findPath("mcPexo")->gotoAndStop("AgachaPerfil"));
    EXPECT_NE(taller->findPath("mcFlechaDerecha.mcTarget"), nullptr);
}

// Does without the fixture, whose setup loads the real art. Loading goes on after the first
// missing file: two errors are expected, the workshop's first and the yard's second.
TEST(RoomSandboxArtFiles, AMissingFolderIsReportedByFile)
{
    platform::Stage stage;
    platform::Library library;
    library.attach(stage.runtime());
    const std::vector<std::string> errors =
        app::loadRoomSandboxArt(library, std::filesystem::temp_directory_path() / "pexo-no-such-assets");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("cuarto_taller.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("cuarto_patio.json"), std::string::npos) << errors[1];
}

// The sandbox as the program plays it: the game's document, title screen and
// loader over the two scenes.
struct RoomSandboxGame : RoomSandboxArt {
    // A registry belonging to this test, filled by hand, so the shared one returned by
    // RoomRegistry::rooms() plays no part here.
    platform::RoomRegistry rooms;
    std::unique_ptr<app::Game> game;

    // The art has to be in the library and the builders in the registry before the game is created
    // from them. The fixed environment and seed make runs repeatable. If creation fails, the fatal
    // check keeps the test body from running with a null game, and made.error says why.
    void SetUp() override
    {
        RoomSandboxArt::SetUp();
        app::addRoomSandboxBuilders(rooms);
        app::GameConfig config;
        config.env = platform::fixedEnvironment({});
        config.randomSeed = 3;
        app::configureRoomSandbox(config, rooms);
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        ASSERT_TRUE(made.game) << made.error;
        game = std::move(made.game);
    }
    // Ends the game while the stage, the library and the registry it was created over still exist.
    void TearDown() override { game.reset(); }

    Engine& engine() { return game->engine(); }
    objItem* item(std::string_view id) { return engine().FindItem(id); }

    // From the title screen's new game to play.
    void play()
    {
        game->runFrames(3);
        // Play, then the instructions page's continue.
        for (const char* path : {"mcPresentation.btnMainJugar", "mcPresentation.btnMainContinuar"}) {
            platform::Clip* button = stage.find(path);
            ASSERT_NE(button, nullptr) << path;
            const platform::Rect box = button->visibleBounds();
            const platform::Point centre{box.x + box.width / 2, box.y + box.height / 2};
            stage.pointerDown(centre);
            stage.pointerUp(centre);
        }
        // Stops early on a game over, so a failed load is reported at once with its reason instead
        // of after 600 frames.
        for (int frame = 0; frame < 600 && engine().GameState != 101 && !engine().GameOver; ++frame) game->runFrames(1);
        ASSERT_EQ(engine().GameState, 101) << engine().StopReason;
        ASSERT_FALSE(engine().GameOver) << engine().StopReason;
    }
};

// The sandbox's rooms are written as the game's are: their data check whole.
TEST_F(RoomSandboxGame, TheRoomDataAreWhole)
{
    // The rooms are built during loading, so the check makes sense only after play().
    play();
    for (const std::string& problem : CheckRoomData(engine())) ADD_FAILURE() << problem;
}

// The item lists are compared in order, because they show in what sequence the loader and the
// builders declare things. ANY stands only in the first scene's list; the rest of both lists
// starts with STARTUP, the DELAY, inventory, mouse and floor items and the protagonist, followed
// by the room's own things. The ids are in capitals even where a builder may write them in mixed
// case.
TEST_F(RoomSandboxGame, TheLoaderFindsBothBuildersAndDeclaresTheRoomsInOrder)
{
    EXPECT_TRUE(rooms.contains("QV_CuartoTallerTasks"));
    EXPECT_TRUE(rooms.contains("QV_CuartoPatioTasks"));
    play();
    ASSERT_EQ(engine().nScenes(), 2);
    Escena* taller = engine().FindScene("CUARTO_TALLER");
    Escena* patio = engine().FindScene("CUARTO_PATIO");
    ASSERT_NE(taller, nullptr);
    ASSERT_NE(patio, nullptr);
    const std::vector<std::string> tallerItems = {
        "ANY", "STARTUP", "DELAY_CUARTO_TALLER", "INVENTORYCUARTOTALLER", "MOUSECUARTOTALLER", "TERRENOCUARTOTALLER",
        "PEXO_CUARTO_TALLER", "LLAVE", "COFRE", "FLECHA_DERECHA_CUARTO_TALLER"};
    const std::vector<std::string> patioItems = {"STARTUP", "DELAY_CUARTO_PATIO", "INVENTORYCUARTOPATIO",
                                                 "MOUSECUARTOPATIO", "TERRENOCUARTOPATIO", "PEXO_CUARTO_PATIO",
                                                 "MONEDAS", "VECINO", "POZO", "FLECHA_IZQUIERDA_CUARTO_PATIO"};
    std::vector<std::string> ids;
    for (objItem* it : taller->Items) ids.push_back(it->ID);
    EXPECT_EQ(ids, tallerItems);
    ids.clear();
    for (objItem* it : patio->Items) ids.push_back(it->ID);
    EXPECT_EQ(ids, patioItems);
    EXPECT_FALSE(engine().FatalDataError);
}

// A use of one item on another is a flow on the target, found under the dragged item's id. The
// loader links it both ways: the key's FriendOf entry points to the chest, and the chest's LLAVE
// flow points back to the key through DragItem. The flow found under the room's mouse item is the
// one a click starts.
TEST_F(RoomSandboxGame, TheLoaderLinksTheUseOfTheKeyOnTheChestAndTheStartFlows)
{
    play();
    objItem* llave = item("LLAVE");
    objItem* cofre = item("COFRE");
    ASSERT_NE(llave, nullptr);
    ASSERT_NE(cofre, nullptr);
    ASSERT_EQ(llave->nFriendOf(), 1);  // the key can be used on the chest, and only there
    EXPECT_EQ(llave->FriendOf[0].TargetItem, cofre);
    EXPECT_EQ(cofre->FindFriend("LLAVE")->DragItem, llave);
    EXPECT_EQ(cofre->MouseFriend, cofre->FindFriend("MOUSECUARTOTALLER"));
    // A click on the floor begins with a WALK task, which is how the player moves about.
    EXPECT_EQ(item("TERRENOCUARTOTALLER")->MouseFriend->StartTask->TaskType, "WALK");
    EXPECT_TRUE(item("MONEDAS")->InvMultiple);
    EXPECT_EQ(item("PEXO_CUARTO_PATIO")->MouseFriend->nTasks(), 0);  // a click on the protagonist starts nothing
    EXPECT_TRUE(engine().FindScene("CUARTO_TALLER")->HasStartFriend);
    EXPECT_TRUE(engine().FindScene("CUARTO_PATIO")->HasStartFriend);
    // Display names: a caption only for the chest; the key gets its name when picked up.
    engine().curLanguageIndex = 2;
    EXPECT_EQ(cofre->DisplayName(), "A chest");
    EXPECT_EQ(llave->DisplayName(), "");
}

TEST_F(RoomSandboxGame, TheStartFlowPutsTheProtagonistInTheStartScene)
{
    play();
    // The preset's tasks start one pass after another.
    for (int frame = 0; frame < 20 && engine().curFlowFriend; ++frame) game->runFrames(1);
    Escena* taller = engine().FindScene("CUARTO_TALLER");
    EXPECT_EQ(engine().curScene, taller);
    EXPECT_TRUE(engine().HasAction("EMPEZO_EN_TALLER"));
    EXPECT_FALSE(engine().HasAction("EMPEZO_EN_PATIO"));  // only the start scene's preset runs
    ASSERT_NE(taller->CurCharacterItem, nullptr);
    EXPECT_EQ(taller->CurCharacterItem->ID, "PEXO_CUARTO_TALLER");
    EXPECT_TRUE(taller->Movie->visible);
    EXPECT_TRUE(taller->Movie->child("mcPexo")->visible);
    EXPECT_EQ(engine().curFlowFriend, nullptr) << "the start flow has not ended";

    // The scenes sit under the inventory bar and the screens; the game's own scene clips stay hidden.
    platform::Clip* root = game->root();
    // A lower child index is drawn further back, so the scene clips must come before the inventory
    // bar and the pop-up screen among the root's children. An added scene clip placed after them
    // would cover the interface.
    EXPECT_LT(root->childIndex(taller->Movie), root->childIndex(root->child("mcFondoInventario")));
    EXPECT_LT(root->childIndex(engine().FindScene("CUARTO_PATIO")->Movie), root->childIndex(root->child("mcPopUp")));
    EXPECT_FALSE(root->child("mcCuartoDormitorio")->visible);
    EXPECT_FALSE(root->child("mcCuartoInicio")->visible);
}

TEST_F(RoomSandboxGame, TheNeighbourStartsInTheYardWithHisConversationRegistered)
{
    play();
    objItem* vecino = item("VECINO");
    ASSERT_NE(vecino, nullptr);
    EXPECT_TRUE(vecino->IsCharacter);
    ASSERT_NE(vecino->MovieCharacter, nullptr);
    EXPECT_EQ(vecino->MovieCharacter->CurrentScene, engine().FindScene("CUARTO_PATIO"));
    EXPECT_EQ(vecino->MouseFriend->StartTask->TaskType, "WALK");

    BlockAdmin* runner = engine().DialogManager;
    ASSERT_NE(runner, nullptr);
    // An index above 0 is what counts as found. The names are checked before the same lookups are
    // used to index Blocks below.
    for (const char* name : {"VECINO_1", "VECINO_2", "VECINO_OPCIONES", "VECINO_COFRE", "VECINO_POZO"})
        EXPECT_GT(runner->FindBlock(name), 0) << name;
    Block* menu = runner->Blocks[runner->FindBlock("VECINO_OPCIONES")];
    ASSERT_NE(menu, nullptr);
    // Options are numbered from 1. The three differ on purpose: the first can be used once, the
    // second stays available, and the third ends the dialogue.
    ASSERT_EQ(menu->nOptions, 3);
    EXPECT_TRUE(menu->DialogOptions.at(1)->DisableAfterUse);
    EXPECT_FALSE(menu->DialogOptions.at(2)->DisableAfterUse);
    EXPECT_TRUE(menu->DialogOptions.at(3)->EndsDialog);
    // Hearing about the well sets an action that the rooms can test for, and the block about the
    // chest leads back through the marker LAST_OPTION instead of a named block.
    EXPECT_EQ(runner->Blocks[runner->FindBlock("VECINO_POZO")]->Action, "SABE_DE_ARANA");
    EXPECT_EQ(runner->Blocks[runner->FindBlock("VECINO_COFRE")]->NextMarker, "LAST_OPTION");
    // The texts of the language in force (English on this device).
    EXPECT_EQ(runner->Blocks[runner->FindBlock("VECINO_1")]->Text, "Good afternoon, neighbour.");
}

// The sandbox option goes with the headless options but not with a scenario file or the other
// sandbox, and it takes no value. The parsed options are looked at only when parsing succeeded.
// The usage text must mention the option too.
TEST(RoomSandboxOption, TheProgramTakesItAloneOrWithTheHeadlessOptions)
{
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--room-sandbox"}, true},
        {{"--room-sandbox", "--headless", "--frames", "5"}, true},
        {{"--room-sandbox", "--scenario", "x.scenario"}, false},
        {{"--room-sandbox", "--sandbox"}, false},
        {{"--room-sandbox=1"}, false},
    };
    for (const Case& c : cases) {
        const app::OptionsResult r = app::parseOptions(c.args);
        EXPECT_EQ(r.ok(), c.ok) << c.args.back() << ": " << r.error;
        if (r.ok()) {
            EXPECT_TRUE(r.options.roomSandbox);
        }
    }
    EXPECT_NE(app::usageText().find("--room-sandbox"), std::string::npos);
}

// The room words through the program, as a scenario file uses them.
struct RoomScenarioWords : ::testing::Test {
    std::filesystem::path dir;
    std::ostringstream out, err;
    void SetUp() override
    {
        // The folder carries the name of the running test, so tests run side by side do not share
        // files. It is emptied first in case an earlier run was cut short.
        dir = std::filesystem::temp_directory_path() /
              ("pexo-room-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Returns the program's exit code, which is 1 in the tests below because their scenarios
    // contain failures. The data folder stays until TearDown, so a second play() in one test uses
    // the same one.
    int play(const std::string& text)
    {
        const auto file = dir / "room.scenario";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the program opens the file.
        std::ofstream(file) << text;
        const std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--scenario",
                                               file.string()};
        return app::runProgram(args, out, err, platform::fixedEnvironment({}));
    }
};

// Ten lines, each wrong in its own way, and ten messages: reading goes on after a bad line, so an
// author sees the mistakes together. The values are checked as well as the words, such as a scene
// that does not exist or box 27 where the last is 26.
TEST_F(RoomScenarioWords, WrongWordsAreRefusedBeforeAnythingPlays)
{
    EXPECT_EQ(play("start room ads bogus\n"
                   "start game in NO_SUCH_SCENE\n"
                   "start house\n"
                   "tap door 3\n"
                   "tap box 27\n"
                   "use inventory item LLAVE onto COFRE\n"
                   "expect flag GANO_LLAVE maybe\n"
                   "expect inventory has LLAVE\n"
                   "expect inventory contains MONEDAS many\n"
                   "expect inventory size\n"),
              1);
    for (const char* message :
         {"no ad mode 'bogus'", "room.scenario:2: start: no scene 'NO_SUCH_SCENE' in the game",
          "expected 'start game', got 'start house'", "expected 'tap item ID' or 'tap box N'",
          "a box is numbered 1 to 26, got '27'", "expected 'use inventory item X on Y'",
          "expected 'flag NAME', 'flag NAME absent' or 'flag NAME true|false', got 'maybe'",
          "expected 'inventory contains|lacks|selected ID' or 'inventory size N', got 'has'", "'many' is not a stack count",
          "inventory size"})
        EXPECT_NE(err.str().find(message), std::string::npos) << message << "\n" << err.str();
}

TEST_F(RoomScenarioWords, ChecksAndTapsSayWhatIsWrong)
{
    // The line is well formed, so it is refused only when it is played, for want of a running
    // game.
    EXPECT_EQ(play("tap item LLAVE\n"), 1);  // nothing runs yet
    EXPECT_NE(err.str().find("no game is running (start room or start game first)"), std::string::npos) << err.str();
    err.str("");
    EXPECT_EQ(play("start room\n"
                   "wait 3\n"
                   "click mcPresentation.btnMainJugar\n"
                   "click mcPresentation.btnMainContinuar\n"
                   "until game-state 101 within 400\n"
                   "until main-flow none within 20\n"
                   "expect scene CUARTO_PATIO\n"
                   "expect character PEXO_CUARTO_PATIO\n"
                   "expect inventory contains LLAVE\n"
                   "expect inventory lacks COFRE\n"
                   "expect flag EMPEZO_EN_TALLER absent\n"
                   "expect flag EMPEZO_EN_TALLER true\n"
                   "expect main-flow LLAVE\n"
                   "tap item MONEDAS\n"),
              1);
    const std::string e = err.str();
    for (const char* message :
         {"room.scenario:7: expected the current scene CUARTO_PATIO, it is CUARTO_TALLER",
          "room.scenario:8: expected the player's character PEXO_CUARTO_PATIO, it is PEXO_CUARTO_TALLER",
          "room.scenario:9: expected LLAVE in the inventory, it is not",
          "room.scenario:11: expected the game flag EMPEZO_EN_TALLER not to be set",
          "room.scenario:13: expected the main flow LLAVE, it is none",
          "room.scenario:14: the item MONEDAS is in the scene CUARTO_PATIO, the current scene is CUARTO_TALLER"})
        EXPECT_NE(e.find(message), std::string::npos) << message << "\n" << e;
    EXPECT_EQ(e.find("room.scenario:10:"), std::string::npos) << e;
    EXPECT_EQ(e.find("room.scenario:12:"), std::string::npos) << e;
    EXPECT_NE(out.str().find("8 passed, 6 failed"), std::string::npos) << out.str();
}

TEST_F(RoomScenarioWords, DialogueAndScreenWordsAreCheckedAndSayWhatIsWrong)
{
    // These are refused on reading, without a game: a misspelt word, an option beyond 3, a state
    // that is not shown or hidden, and a screen check without its argument.
    EXPECT_EQ(play("choose opcion 1\n"
                   "choose option 4\n"
                   "expect dialog-window open\n"
                   "expect screen\n"),
              1);
    for (const char* message : {"expected 'choose option N', got 'choose opcion'",
                                "the dialogue window shows options 1 to 3, got '4'",
                                "expected 'dialog-window shown|hidden', got 'open'", "room.scenario:4:"})
        EXPECT_NE(err.str().find(message), std::string::npos) << message << "\n" << err.str();
    err.str("");
    out.str("");
    EXPECT_EQ(play("start room\n"
                   "wait 3\n"
                   "click mcPresentation.btnMainJugar\n"
                   "click mcPresentation.btnMainContinuar\n"
                   "until game-state 101 within 400\n"
                   "until main-flow none within 20\n"
                   "expect balloon Hola\n"
                   "expect screen mcPerdiste Arana\n"
                   "expect dialog-window shown\n"
                   "expect balloon none\n"
                   "expect screen none\n"
                   "expect dialog-window hidden\n"
                   "choose option 1\n"),
              1);
    const std::string e = err.str();
    for (const char* message : {"room.scenario:7: expected the balloon \"Hola\", it is none",
                                "room.scenario:8: expected the screen mcPerdiste open, the open screen is none",
                                "room.scenario:9: expected the dialogue window shown, it is hidden",
                                "room.scenario:13: the dialogue window is not shown"})
        EXPECT_NE(e.find(message), std::string::npos) << message << "\n" << e;
    for (const char* line : {"room.scenario:10:", "room.scenario:11:", "room.scenario:12:"})
        EXPECT_EQ(e.find(line), std::string::npos) << line << "\n" << e;
}

// The room sandbox started and played up to the workshop's first free frame.
constexpr const char* kInTheWorkshop = "start room\n"
                                       "wait 3\n"
                                       "click mcPresentation.btnMainJugar\n"
                                       "click mcPresentation.btnMainContinuar\n"
                                       "until game-state 101 within 400\n"
                                       "until main-flow none within 20\n";

// A tap or a walk that would not reach what it names fails, naming what the
// pointer reaches there instead.
TEST_F(RoomScenarioWords, TapsAndWalksThatWouldMissNameWhatThePointerReaches)
{
    EXPECT_EQ(play(std::string(kInTheWorkshop) +
                   "expect item LLAVE tappable\n"
                   "expect item PEXO_CUARTO_TALLER untappable\n"
                   "expect item PEXO_CUARTO_TALLER tappable\n"
                   "expect item LLAVE untappable\n"
                   "tap item PEXO_CUARTO_TALLER\n"),
              1);
    std::string e = err.str();
    for (const char* message :
         {"room.scenario:9: expected the item PEXO_CUARTO_TALLER tappable: the item PEXO_CUARTO_TALLER takes the pointer "
          "nowhere on mcCuartoTaller.mcPexo: at its centre 200,302 the pointer goes to the item TERRENOCUARTOTALLER "
          "(mcCuartoTaller.mcWalkRange)",
          "room.scenario:10: expected the item LLAVE untappable, a tap at ",
          "room.scenario:11: the item PEXO_CUARTO_TALLER takes the pointer nowhere on mcCuartoTaller.mcPexo: at its "
          "centre 200,302 the pointer goes to the item TERRENOCUARTOTALLER (mcCuartoTaller.mcWalkRange)"})
        EXPECT_NE(e.find(message), std::string::npos) << message << "\n" << e;
    for (const char* line : {"room.scenario:7:", "room.scenario:8:"})
        EXPECT_EQ(e.find(line), std::string::npos) << line << "\n" << e;

    // The pause menu over the room: nothing of it can be reached.
    err.str("");
    EXPECT_EQ(play(std::string(kInTheWorkshop) +
                   "back press\n"
                   "wait 10\n"
                   "expect item LLAVE tappable\n"
                   "tap box 1\n"),
              1);
    e = err.str();
    for (const char* message :
         {"room.scenario:9: expected the item LLAVE tappable: the item LLAVE takes the pointer nowhere on "
          "mcCuartoTaller.mcLlave.mcGraph: at its centre 415,341 the pointer goes to mcExit.mcExitMovieBackground",
          "room.scenario:10: the box mcBox1 takes the pointer nowhere on mcBox1: at its centre",
          "the pointer goes to mcExit."})
        EXPECT_NE(e.find(message), std::string::npos) << message << "\n" << e;
    err.str("");
    // Walking is refused for the same reason as tapping: the floor is there, but no point of the
    // mark can be reached by the pointer under the menu.
    EXPECT_EQ(play(std::string(kInTheWorkshop) +
                   "back press\n"
                   "wait 10\n"
                   "walk to mcWalkRange\n"),
              1);
    EXPECT_NE(err.str().find("room.scenario:9: no point of the mark mcWalkRange is free walkable floor: at its centre "),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("the pointer goes to mcExit."), std::string::npos) << err.str();
}

// A held item's label is the picture its inventory box shows; a drop that no
// item takes fails.
TEST_F(RoomScenarioWords, AHeldItemShowsItsBoxsPictureAndADropMustBeTaken)
{
    EXPECT_EQ(play(std::string(kInTheWorkshop) +
                   "tap item LLAVE\n"
                   "until inventory contains LLAVE within 300\n"
                   "until main-flow none within 60\n"
                   "expect item LLAVE label Normal\n"
                   "expect item LLAVE label Abierta\n"
                   "use inventory item LLAVE on PEXO_CUARTO_TALLER\n"),
              1);
    const std::string e = err.str();
    // The drop's message is looked for in two pieces, leaving out the coordinates between them.
    for (const char* message :
         {"room.scenario:11: expected the held item LLAVE on the label Abierta, its box shows 'Normal'",
          "room.scenario:12: the drop of LLAVE at ", " on PEXO_CUARTO_TALLER started nothing"})
        EXPECT_NE(e.find(message), std::string::npos) << message << "\n" << e;
    EXPECT_EQ(e.find("room.scenario:10:"), std::string::npos) << e;
}

// Once the game has ended, the checks that only read its state still answer;
// the words that play or look at its scene refuse.
TEST_F(RoomScenarioWords, AfterTheEndOnlyTheChecksOfTheGamesStateAnswer)
{
    EXPECT_EQ(play("start game in CUARTO_LEYENDA\n"
                   "wait 3\n"
                   "click mcPresentation.btnMainJugar\n"
                   "click mcPresentation.btnMainContinuar\n"
                   "until root-label Ganaste within 400\n"
                   "expect flag EMPEZO_EN_TALLER absent\n"
                   "expect inventory size 0\n"
                   "expect screen none\n"
                   "expect nolog \"FATAL\"\n"
                   "expect flag EMPEZO_EN_TALLER\n"
                   "expect scene CUARTO_LEYENDA\n"
                   "tap item LLAVE\n"),
              1);
    const std::string e = err.str();
    for (const char* line : {"room.scenario:6:", "room.scenario:7:", "room.scenario:8:", "room.scenario:9:"})
        EXPECT_EQ(e.find(line), std::string::npos) << line << "\n" << e;
    for (const char* message : {"room.scenario:10: expected the game flag EMPEZO_EN_TALLER to be set",
                                "room.scenario:11: the game has ended", "room.scenario:12: the game has ended"})
        EXPECT_NE(e.find(message), std::string::npos) << message << "\n" << e;
}

TEST_F(RoomScenarioWords, AnItemThatIsNotHeldCannotBeUsed)
{
    EXPECT_EQ(play("start room\n"
                   "wait 3\n"
                   "click mcPresentation.btnMainJugar\n"
                   "click mcPresentation.btnMainContinuar\n"
                   "until game-state 101 within 400\n"
                   "use inventory item LLAVE on COFRE\n"
                   "expect flag ABRIO_COFRE absent\n"),
              1);
    EXPECT_NE(err.str().find("room.scenario:6: the item LLAVE is not in the inventory"), std::string::npos) << err.str();
}

}  // namespace
