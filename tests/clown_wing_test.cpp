// Played scenarios of the rabbit's room, the four corridors and the clown's
// room that need items other rooms declare (the guitar, the speaker, the
// dynamite, the balloons with their gift to the clown). Until those rooms
// are written, the game here is built with stand-ins for them: the real
// room builders, and after the last of them the stand-in items with the
// same ids (only those that no room declares). The scenarios are tests/data/clown_wing/*.scenario, played
// by the same words as tests/scenarios; and tables of the branches of the
// inventory flows that choose by scene and flags.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "app/game.h"
#include "app/game_scenario_commands.h"
#include "app/room_scenario_commands.h"
#include "backends/headless.h"
#include "engine/room_building.h"
#include "platform/library.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "scenario/scenario_runner.h"
#include "script/conditions.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(PEXO_TESTS_DIR) / "data" / "clown_wing";

bool declared(const Engine& engine, std::string_view id)
{
    for (int i = 1; i <= engine.Items.count(); ++i)
        if (engine.Items[i] && engine.Items[i]->ID == id) return true;
    return false;
}

// A stand-in inventory item: its clip made from the stand-in art and put in
// the scene clip, so that the inventory can carry it. None once the room
// that owns the item declares it.
objItem* standIn(Engine& engine, const char* symbol, const char* id)
{
    if (declared(engine, id)) return nullptr;
    Escena* scene = engine.curScene;
    if (!scene || !scene->Movie) return nullptr;
    const std::string clip = std::string("mc") + symbol;
    Clip* made =
        scene->Movie->addChild(engine.services.library.instantiate(symbol, clip, engine.services.stage.runtime()));
    if (made) made->visible = false;  // they are only ever carried
    objItem* item = engine.AddItem(clip, id, "W", id);
    item->AddFriend("MOUSE");
    return item;
}

// The balloons' gift to the clown, as the hen's room gives it: the approach
// ends, the hammer is laid at the hole, and the clown starts bursting them.
void declareBalloons(Engine& engine)
{
    objItem* balloons = standIn(engine, "StandInGlobos", "GLOBOS");
    if (!balloons) return;
    Flow* flow = balloons->AddFriend("INVENTORY");
    Task* which = flow->AddTask("DECIDE_MENU", "DECIDE", "", "", "START_INV");
    which->AddCondition("IN_SCENE@CUARTO_PAYASO;DONTHAVE@DERROTO_PAYASO;DONTHAVE@MIRANDO_HUECO_PAYASO", "DUMMY_REGALO");
    which->AddCondition("ELSE", "DELIVER");
    flow->AddTask("DELIVER", "DRAG", "", "", "");
    flow->AddTask("DUMMY_REGALO", "DUMMY", "", "", "");
    flow->AddTask("PIERDE_GLOBOS", "INVENTORY", "ITEM", "DROP", "DUMMY_REGALO")->ItemName = "GLOBOS";
    Task* end = flow->AddTask("FREE_FLOW_END_CAMINA_LIMITE_GLOBO", "FREE_FLOW", "END", "", "DUMMY_REGALO");
    end->ItemName = "DELAY_CUARTO_PAYASO";
    end->FriendToLunch = "DELAY_CAMINA_LIMITE_GLOBO";
    flow->AddTask("ADD_PAYASO_LIBRE", "ACTION", "ADD", "PAYASO_LIBRE", "DUMMY_REGALO");
    Task* hammer = flow->AddTask("HUECO_PAYASO_GSTOP_MARTILLO", "ITEM", "GOTOANDSTOP", "", "DUMMY_REGALO");
    hammer->ItemName = "HUECO_PAYASO";
    hammer->FrameLabel = "Martillo";
    Task* wait = flow->AddTask("ESPERA", "DUMMY", "", "", "DUMMY_REGALO");
    wait->FinishDelay = 25;
    flow->AddTask("ADD_ENTREGO_GLOBOS", "ACTION", "ADD", "ENTREGO_GLOBOS", "ESPERA");
    Task* burst = flow->AddTask("FREE_FLOW_START_REVIENTA_GLOBOS", "FREE_FLOW", "START", "", "ESPERA");
    burst->ItemName = "DELAY_CUARTO_PAYASO";
    burst->FriendToLunch = "DELAY_REVIENTA_GLOBOS";
}

void addStandIns(Engine& engine)
{
    const std::pair<const char*, const char*> items[] = {
        {"StandInGuitarra", "GUITARRA"}, {"StandInParlante", "PARLANTE"},   {"StandInDinamita", "DINAMITA"},
        {"StandInGanadorInv", "GANADOR_INV"}, {"StandInTermita", "TERMITA"}, {"StandInAntena", "ANTENA"},
        {"StandInTelefono2", "TELEFONO2"}, {"StandInLoro", "LORO"}};
    for (auto [symbol, id] : items) standIn(engine, symbol, id);
    declareBalloons(engine);
}

// Corridor 1's start preset stands in for the puppet's room's: the costume
// and the three things the rabbit's trap needs.
void extendCorridorPreset(Engine& engine)
{
    objItem* startup = engine.curScene ? engine.curScene->FindItem("STARTUP") : nullptr;
    Flow* preset = startup ? startup->FindFriend("STARTUP") : nullptr;
    if (!preset) return;
    for (const char* id : {"DISFRAZ", "GUITARRA", "PARLANTE", "DINAMITA"})
        preset->AddTask(std::string("GANA_") + id, "INVENTORY", "ITEM", "ADD", "DUMMY")->ItemName = id;
}

// The game's builders; the last one the loader runs (the map's) is followed
// by the stand-ins of the items no room has declared.
platform::RoomRegistry roomsWithStandIns()
{
    platform::RoomRegistry rooms;
    const platform::RoomRegistry& game = platform::RoomRegistry::rooms();
    const std::string last = platform::roomBuilderName("CUARTO_MAPA");
    const std::string corridor = platform::roomBuilderName("CUARTO_DUMMY1");
    for (const std::string& name : game.names()) {
        platform::RoomBuilder builder = *game.find(name);
        void (*more)(Engine&) = name == last ? addStandIns : name == corridor ? extendCorridorPreset : nullptr;
        if (more)
            rooms.add(name, [builder, more](platform::BuildContext& context) {
                builder(context);
                more(context.engine);
            });
        else
            rooms.add(name, builder);
    }
    return rooms;
}

class ClownWingGame : public ::testing::Test {
protected:
    platform::Library library;
    platform::Stage stage;
    platform::RoomRegistry rooms = roomsWithStandIns();
    std::unique_ptr<app::Game> game;
    backends::HeadlessLoop loop{stage, [this](double ms) {
                                    if (game) game->tick(ms);
                                    else stage.runFrame();
                                }};
    std::ostringstream out, err;

    app::Game* start(const std::string& adsMode, const std::string& startScene, std::string& error)
    {
        game.reset();
        library.attach(stage.runtime());
        if (!library.contains("StandInGuitarra")) {
            platform::LoadReport report = library.loadDirectory(std::filesystem::path(PEXO_ASSETS_DIR) / "library");
            for (const std::string& e : report.errors) ADD_FAILURE() << e;
            report = library.loadFile(kData / "stand_ins.json");
            for (const std::string& e : report.errors) ADD_FAILURE() << e;
        }
        app::GameConfig config;
        config.rooms = &rooms;
        if (!adsMode.empty()) config.adsSetting = adsMode;
        if (!startScene.empty()) {
            config.main.StartSceneName = startScene;
            config.main.StartCharacterScene = startScene;
        }
        app::Game::Created made = app::Game::create(stage, library, std::move(config));
        if (!made.game) {
            error = made.error;
            return nullptr;
        }
        game = std::move(made.game);
        return game.get();
    }

    bool play(const std::filesystem::path& file)
    {
        scenario::RunnerOptions options;
        options.runFrame = [this] { loop.runFrame(); };
        options.out = &out;
        options.err = &err;
        scenario::Runner runner(stage, library, std::move(options));
        app::GameScenarioHost host;
        host.start = [this](const std::string& ads, const std::string& scene, std::string& error) {
            return start(ads, scene, error);
        };
        host.current = [this] { return game.get(); };
        app::addGameScenarioCommands(runner, std::move(host));
        app::RoomScenarioHost roomHost;
        roomHost.startRoom = [](const std::string&, std::string& error) -> app::Game* {
            error = "no room sandbox here";
            return nullptr;
        };
        roomHost.current = [this] { return game.get(); };
        app::addRoomScenarioCommands(runner, std::move(roomHost));
        return runner.runFile(file).ok();
    }
};

class ClownWing : public ClownWingGame, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClownWing, Plays) { EXPECT_TRUE(play(kData / GetParam())) << err.str() << out.str(); }

INSTANTIATE_TEST_SUITE_P(Scenarios, ClownWing,
                         ::testing::Values("rabbit_trap.scenario", "clown_win.scenario", "clown_lose.scenario",
                                           "corridor4_hand_overs.scenario", "pick_ups.scenario"));

// One row of a branch table: the scene, the flags set (every other flag of
// the table is dropped) and the task the first true branch names.
struct BranchCase {
    const char* scene;
    std::vector<const char*> set;
    const char* target;
};

// The first branch of a DECIDE that holds, for each row.
void expectBranches(Engine& e, const char* itemId, const char* friendName, const char* decideId,
                    const std::vector<const char*>& flags, const std::vector<BranchCase>& cases)
{
    objItem* item = e.FindItem(itemId);
    ASSERT_NE(item, nullptr);
    Flow* flow = item->FindFriend(friendName);
    ASSERT_NE(flow, nullptr);
    Task* decide = flow->FindTask(decideId);
    ASSERT_NE(decide, nullptr);
    Escena* scene = e.curScene;
    for (const BranchCase& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " -> " + c.target);
        for (const char* flag : flags) e.RemoveAction(flag);
        for (const char* flag : c.set) e.AddAction(flag);
        e.curScene = e.FindScene(c.scene);
        std::string chosen = "(none)";
        for (const auto& branch : decide->Conditions) {
            bool stopAll = false;
            if (EvaluateBranch(*decide, *branch, stopAll)) {
                chosen = branch->TargetTaskID;
                break;
            }
        }
        EXPECT_EQ(chosen, c.target);
    }
    for (const char* flag : flags) e.RemoveAction(flag);
    e.curScene = scene;
}

// The smartphone clicked in the inventory: which of its eight branches the
// scene and the flags choose.
TEST_F(ClownWingGame, SmartphoneBranches)
{
    ASSERT_TRUE(play(kData / "loaded.scenario")) << err.str();
    auto with = [](std::vector<const char*> more) {
        for (const char* flag : {"ENTREGO_TELEFONO", "ENTREGO_TERMITA"}) more.push_back(flag);
        return more;
    };
    expectBranches(game->engine(), "TELEFONO", "INVENTORYCUARTODUMMY1", "DECIDE_MENU",
                   {"DERROTO_PAYASO", "MANDO_MENSAJE", "REVENTO_GLOBOS", "ENTREGO_TELEFONO", "ENTREGO_TERMITA",
                    "PUSO_ANTENA", "ENTREGO_GLOBOS"},
                   {
                       {"CUARTO_PAYASO", with({"DERROTO_PAYASO"}), "DELIVER"},
                       {"CUARTO_PAYASO", with({"MANDO_MENSAJE", "PUSO_ANTENA", "ENTREGO_GLOBOS"}), "NADA"},
                       {"CUARTO_PAYASO", with({"REVENTO_GLOBOS", "PUSO_ANTENA", "ENTREGO_GLOBOS"}), "NADA"},
                       {"CUARTO_PAYASO", with({"PUSO_ANTENA", "ENTREGO_GLOBOS"}), "ADD_MANDO_MENSAJE"},
                       {"CUARTO_PAYASO", with({"PUSO_ANTENA"}), "COMENTA_MOMENTO"},
                       {"CUARTO_PAYASO", with({}), "COMENTA_MOMENTO"},
                       {"CUARTO_PAYASO", with({"ENTREGO_GLOBOS"}), "DUMMY_NO_WIFI"},
                       {"CUARTO_PAYASO", {"ENTREGO_TELEFONO", "PUSO_ANTENA", "ENTREGO_GLOBOS"}, "DELIVER"},  // no termite
                       {"CUARTO_DUMMY4", with({"PUSO_ANTENA", "ENTREGO_GLOBOS"}), "DELIVER"},  // away from the clown
                   });
}

// The hand's remote control and the costume clicked in the inventory.
TEST_F(ClownWingGame, RemoteAndCostumeBranches)
{
    ASSERT_TRUE(play(kData / "loaded.scenario")) << err.str();
    Engine& e = game->engine();
    expectBranches(e, "CONTROL_MANO", "INVENTORYCUARTOCONEJO", "DECIDE_JEFF_CON_WISPEL",
                   {"MANO_AGARRO_LLAVE", "JEFF_CON_WISPEL", "PUSO_CAJA"},
                   {
                       {"CUARTO_DUMMY1", {"MANO_AGARRO_LLAVE", "JEFF_CON_WISPEL"}, "NADA"},  // used once already
                       {"CUARTO_JEFF", {"JEFF_CON_WISPEL", "PUSO_CAJA"}, "DUMMY_MANO_LLAVE"},  // from afar
                       {"CUARTO_WISPEL", {"JEFF_CON_WISPEL", "PUSO_CAJA"}, "DUMMY_MANO_LLAVE"},
                       {"CUARTO_JEFF", {"JEFF_CON_WISPEL"}, "COMENTA_SIN_CAJA"},  // no box by the key
                       {"CUARTO_WISPEL", {"PUSO_CAJA"}, "CAMINAR_PEXO_WISPEL"},
                       {"CUARTO_WISPEL", {}, "DELIVER"},  // the hand is not in its box
                       {"CUARTO_CONEJO", {"PUSO_CAJA"}, "DELIVER"},
                   });
    expectBranches(e, "DISFRAZ", "INVENTORYCUARTOCONEJO", "DECIDE_MENU", {"PUSO_DISFRAZ", "MATO_CONEJO"},
                   {
                       {"CUARTO_DUMMY1", {"PUSO_DISFRAZ"}, "MENU2"},
                       {"CUARTO_DUMMY1", {"MATO_CONEJO"}, "DELIVER"},
                       {"CUARTO_DUMMY1", {}, "MENU1"},
                   });
    expectBranches(e, "DISFRAZ", "INVENTORYCUARTOCONEJO", "DECIDE_CUARTO_CONEJO", {},
                   {
                       {"CUARTO_PUPPET", {}, "DUMMY_ACTIVA_MARIONETA"},
                       {"CUARTO_DUMMY1", {}, "DUMMY_ACTIVA_DUMMY1"},
                       {"CUARTO_CONEJO", {}, "COMENTA_NO_2"},  // only the two rooms next door
                   });
    expectBranches(e, "DISFRAZ", "INVENTORYCUARTOCONEJO", "DECIDE_IN_SCENE", {},
                   {
                       {"CUARTO_CONEJO", {}, "COMENTA_NO"},
                       {"CUARTO_PUPPET", {}, "DUMMY_QUITA_DISFRAZ_MARIONETA"},
                       {"CUARTO_DUMMY1", {}, "DUMMY_QUITA_DISFRAZ_DUMMY1"},
                       {"CUARTO_GALLINA", {}, "NADA"},  // anywhere else it stays on
                   });
}

}  // namespace
