// The engine's small services: value comparison, text replacement, id
// lists, clip paths, the key table, keyed numbers, game flags, the walking
// list and the minigame registry.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/key_table.h"
#include "engine/path_resolver.h"
#include "engine/utilities.h"
#include "engine_fixture.h"
#include "platform/stage.h"
#include "scene/movie_character_record.h"
#include "scene/small_records.h"
#include "script/task.h"

namespace {

TEST(CompareValues, ComparesTextForEqualityAndNumbersOtherwise) {
    struct Case {
        const char* left;
        const char* op;
        const char* right;
        std::optional<bool> result;
    };
    const Case cases[] = {
        {"abc", "=", "abc", true}, {"abc", "==", "abd", false}, {"5", "=", "5", true},
        {"5", "=", "5.0", false},  // equality compares the texts
        {"abc", "!=", "abc", true},  // not numbers: NaN is unequal to everything
        {"5", "!=", "5.0", false},  {"10", ">", "9", true},   {"10", "<", "9", false}, {"3", ">=", "3", true},
        {"2", "<=", "3", true},     {"x", ">", "1", false},   {"x", "<=", "1", false}, {"", "<", "1", true},
        {" 7 ", ">", "6", true},    {"1e2", ">", "99", true}, {"inf", ">", "1", false}, {"0x10", ">", "15", true},
        {"0x10", "<", "17", true}, {"0xG", ">", "0", false}, {"-0x10", "<", "0", false}, {"0x", ">=", "0", false},
        {"Infinity", ">", "1e308", true}, {"-Infinity", "<", "-1e308", true}, {"+Infinity", ">=", "Infinity", true},
        {"infinity", ">", "1", false}, {"nan", "!=", "nan", true},
        {"1", "<>", "2", std::nullopt}, {"1", "", "1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " " + c.op + " " + c.right);
        EXPECT_EQ(Engine::CompareValues(c.left, c.op, c.right), c.result);
    }
    EXPECT_TRUE(std::isnan(engine_text::toNumber("12abc")));
    EXPECT_EQ(engine_text::toNumber(""), 0);
}

TEST(ReplaceAll, ReplacesEveryOccurrenceAndLeavesOtherTextAlone) {
    EXPECT_EQ(Engine::ReplaceAll("CUARTO_MAPA", "CUARTO_", ""), "MAPA");
    EXPECT_EQ(Engine::ReplaceAll("a-b-c", "-", "+-"), "a+-b+-c");
    EXPECT_EQ(Engine::ReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Engine::ReplaceAll("sin cambio", "xyz", "q"), "sin cambio");
    // An empty find text splits between every two characters.
    EXPECT_EQ(Engine::ReplaceAll("abc", "", "q"), "aqbqc");
    EXPECT_EQ(Engine::ReplaceAll("a", "", "q"), "a");
    EXPECT_EQ(Engine::ReplaceAll("", "", "q"), "");
    EXPECT_EQ(Engine::ReplaceAll("añb", "", "-"), "a-ñ-b");
}

TEST(ListContains, FindsWholeEntriesOnly) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"A;B;C", "A", true},  {"A;B;C", "B", true}, {"A;B;C", "C", true}, {"A;BB;C", "B", false},
        {"LLAVE_ROJA", "LLAVE", false}, {"", "", true}, {"", "A", false}, {"A;;B", "", true}, {"A;B;", "", true},
    };
    for (const auto& [list, id, found] : cases) EXPECT_EQ(Engine::ListContains(list, id), found) << list << " " << id;
}

class PathTree : public ::testing::Test {
protected:
    PathTree() {
        root = platform::Clip::create("root");
        scene = root->addChild(platform::Clip::create("mcCuartoInicio"));
        door = scene->addChild(platform::Clip::create("mcPuerta"));
        graph = door->addChild(platform::Clip::create("mcGraph"));
        exitMenu = root->addChild(platform::Clip::create("mcExit"));
        saving = exitMenu->addChild(platform::Clip::create("mcSaving"));
    }
    platform::Clip* eval(platform::Clip* context, std::string_view path) {
        return path_resolver::eval(context, path, root.get(), scene);
    }
    platform::Clip::Ptr root;
    platform::Clip *scene, *door, *graph, *exitMenu, *saving;
};

TEST_F(PathTree, ResolvesFromTheContextTheRootOrTheCurrentScene) {
    EXPECT_EQ(eval(door, "mcGraph"), graph);
    EXPECT_EQ(eval(scene, "mcPuerta.mcGraph"), graph);
    EXPECT_EQ(eval(scene, "mcPuerta/mcGraph"), graph);
    EXPECT_EQ(eval(door, "_root/mcExit/mcSaving"), saving);
    EXPECT_EQ(eval(door, "Main.Root.mcExit.mcSaving"), saving);
    EXPECT_EQ(eval(door, "mcExit.mcSaving"), saving);  // the context lacks mcExit: from the root
    // Not under the root: tried again from the current scene's clip.
    EXPECT_EQ(eval(exitMenu, "mcPuerta.mcGraph"), graph);
    EXPECT_EQ(eval(nullptr, "mcPuerta.mcGraph"), graph);
    // A last piece that names nothing gives nothing.
    EXPECT_EQ(eval(scene, "mcPuerta.mcNada"), nullptr);
    EXPECT_EQ(eval(exitMenu, "mcNada"), nullptr);
    // From the scene itself there is no second try.
    EXPECT_EQ(eval(scene, "mcNada.mcGraph"), nullptr);
    EXPECT_EQ(eval(scene, ""), nullptr);
}

TEST(KeyTable, KnowsWhichKeysAreHeld) {
    platform::Stage stage;
    KeyTable keys;
    keys.install(stage);
    EXPECT_FALSE(keys.isDown(KeyTable::ESCAPE));  // never pressed
    stage.keyDown(27);
    EXPECT_TRUE(keys.isDown(27));
    stage.keyUp(27);
    EXPECT_FALSE(keys.isDown(27));
    EXPECT_FALSE(keys.isDown(300));
    stage.keyDown(300);  // outside 0..256: entered when first pressed
    EXPECT_TRUE(keys.isDown(300));
    keys.install(stage);  // installing again clears the table
    EXPECT_FALSE(keys.isDown(300));
    keys.uninstall();
    stage.keyDown(13);
    EXPECT_FALSE(keys.isDown(13));
}

class EngineServicesTest : public engine_test::GameTest {
protected:
    void SetUp() override { start(engine_test::emptyScenes({"CUARTO_DORMITORIO"})); }
};

TEST_F(EngineServicesTest, KeyedValuesGiveTheEarliestEntryOrMinusOne) {
    engine().SetKeyedValue("mcCuarto", "mcPuerta", "Abrir", 12);
    engine().SetKeyedValue("mcCuarto", "mcPuerta", "Abrir", 30);
    engine().SetKeyedValue("mcCuarto", "mcPuerta", "Cerrar", 40);
    EXPECT_EQ(engine().GetKeyedValue("mcCuarto", "mcPuerta", "Abrir"), 12);
    EXPECT_EQ(engine().GetKeyedValue("mcCuarto", "mcPuerta", "Cerrar"), 40);
    EXPECT_EQ(engine().GetKeyedValue("mcCuarto", "mcPuert", "aAbrir"), -1);
    EXPECT_EQ(engine().nKeyedValues(), 3);
}

TEST_F(EngineServicesTest, GameFlagsAreStoredOnceAndKeepTheirOrder) {
    engine().AddAction("PIDIO_LORO");
    engine().AddAction("ABRIO_PUERTA");
    engine().AddAction("PIDIO_LORO");
    EXPECT_EQ(engine().nActions(), 2);
    engine().AddActions("A;B;C");
    EXPECT_EQ(engine().Actions, (std::vector<std::string>{"PIDIO_LORO", "ABRIO_PUERTA", "A", "B", "C"}));
    engine().RemoveAction("ABRIO_PUERTA");
    engine().RemoveAction("NO_ESTA");
    EXPECT_EQ(engine().Actions, (std::vector<std::string>{"PIDIO_LORO", "A", "B", "C"}));
    EXPECT_TRUE(engine().HasAction("PIDIO_LORO"));
    EXPECT_FALSE(engine().HasAction("ABRIO_PUERTA"));
    EXPECT_FALSE(engine().HasAction(""));
    EXPECT_FALSE(engine().HasAction("pidio_loro"));  // names are exact
    engine().RemoveActions("A;C");
    EXPECT_EQ(engine().Actions, (std::vector<std::string>{"PIDIO_LORO", "B"}));
    engine().AddActions("");
    EXPECT_EQ(engine().nActions(), 2);
}

TEST_F(EngineServicesTest, TheWalkingListHoldsEachCharacterOnce) {
    MovieCharacterRecord pexo, jeff;
    pexo.MovieName = "mcPexo";
    jeff.MovieName = "mcJeff";
    engine().AddWalkingMovieCharacter(&pexo);
    engine().AddWalkingMovieCharacter(&jeff);
    engine().AddWalkingMovieCharacter(&pexo);
    ASSERT_EQ(engine().nWalkingMovieCharacters(), 2);
    engine().RemoveWalkingMovieCharacter(&pexo, "test");
    ASSERT_EQ(engine().nWalkingMovieCharacters(), 1);
    EXPECT_EQ(engine().WalkingMovieCharacters[1], &jeff);
    engine().RemoveWalkingMovieCharacter(&pexo, "test");
    EXPECT_EQ(engine().nWalkingMovieCharacters(), 1);
}

TEST_F(EngineServicesTest, TheWalkToAClickIsFoundWhateverTheOrderOfTheWalkers) {
    Task scripted("W1", "WALK", "ITEM", "", nullptr, "START");
    Task toClick("W2", "WALK", "MOUSE", "", nullptr, "START");
    auto add = [this](const char* name, Task* walk) {
        auto record = std::make_unique<MovieCharacterRecord>();
        record->MovieName = name;
        record->swWalking = walk != nullptr;
        record->WalkTask = walk;
        MovieCharacterRecord* r = record.get();
        r->Index = engine().MovieCharacters.add(std::move(record));
        return r;
    };
    EXPECT_EQ(engine().FindMouseWalkingCharacter(), nullptr);
    add("mcJeff", &scripted);
    MovieCharacterRecord* pexo = add("mcPexo", &toClick);
    add("mcGallina", nullptr);
    EXPECT_EQ(engine().FindMouseWalkingCharacter(), pexo);
    pexo->swWalking = false;  // arrived
    EXPECT_EQ(engine().FindMouseWalkingCharacter(), nullptr);
}

TEST_F(EngineServicesTest, MinigamesPauseRunAndResetWithTheGame) {
    platform::Symbol puzzle;
    puzzle.name = "mcPuzzle";
    library.add(puzzle);
    platform::Clip::Ptr clip = library.instantiate("mcPuzzle", "mcPuzzle", stage.runtime());
    std::vector<std::string> calls;
    for (const char* fn : {"Pause", "Process", "Restart", "Reset"})
        stage.runtime().registerStep(std::string("mcPuzzle.") + fn,
                                     [&calls, fn](platform::Clip&) { calls.emplace_back(fn); });
    Minigame* m = engine().AddMinigame("PUZZLE", clip.get());
    Minigame* other = engine().AddMinigame("OTHER", nullptr);
    EXPECT_EQ(m->Index, 1);
    EXPECT_EQ(other->Index, 2);
    EXPECT_EQ(engine().FindMinigame("PUZZLE"), m);
    EXPECT_EQ(engine().FindMinigame("NONE"), nullptr);
    EXPECT_EQ(m->State, Minigame::STATE_IDLE);

    engine().ProcessMinigames();  // idle: nothing
    m->State = Minigame::STATE_RUNNING;  // whoever starts it sets this
    other->State = Minigame::STATE_RUNNING;
    engine().ProcessMinigames();
    engine().PauseMinigames();
    EXPECT_EQ(m->State, Minigame::STATE_PAUSED);
    EXPECT_EQ(other->State, Minigame::STATE_PAUSED);
    engine().RestartMinigames();
    EXPECT_EQ(m->State, Minigame::STATE_PAUSED);  // the clip decides when it runs again
    engine().ResetMinigames();
    EXPECT_EQ(m->State, Minigame::STATE_IDLE);
    EXPECT_EQ(calls, (std::vector<std::string>{"Process", "Pause", "Restart", "Reset"}));
}

TEST_F(EngineServicesTest, CustomDataIsFoundByNameOrLoggedOnce) {
    engine().AddCustomData("PUNTAJE");
    engine().AddCustomData("OTRO");
    EXPECT_EQ(engine().FindCustomData("OTRO"), 2);
    EXPECT_EQ(engine().FindCustomData("NADA"), std::nullopt);
    EXPECT_TRUE(logged("No se encontró el elemento Data : NADA"));
}

TEST_F(EngineServicesTest, FrameLabelsAndTheDebugMapSwitch) {
    EXPECT_TRUE(Engine::HasFrameLabel(root(), "BeginGame"));
    EXPECT_FALSE(Engine::HasFrameLabel(root(), "Inventory"));
    EXPECT_FALSE(Engine::HasFrameLabel(nullptr, "BeginGame"));
    platform::Clip* curtain = root()->addChild(platform::Clip::create("mcCortina"));
    engine().SetShowMap(true);
    EXPECT_TRUE(engine().DebugMap.ShowMap);
    EXPECT_FALSE(curtain->visible);
    engine().SetShowMap(false);
    EXPECT_TRUE(curtain->visible);
}

}  // namespace
