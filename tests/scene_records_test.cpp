// Flag conditions, random digit codes, scene groups and the small records.
#include <algorithm>
#include <set>

#include "scene/small_records.h"
#include "scene_fixture.h"

namespace {

using scene_test::SceneTest;

TEST_F(SceneTest, FlagConditionsHoldWhenEveryTermHolds)
{
    // These two actions are all the player has done; each expected result below follows from them.
    engine.AddAction("PIDIO_LORO");
    engine.AddAction("ABRIO_PUERTA");
    struct Case {
        const char* text;
        bool holds;
    };
    // Terms are separated by ";" and all must hold; "@" divides key from value. In the last case
    // FLIP holds as an unknown key, but DONTHAVE fails because PIDIO_LORO was added, so the whole
    // text fails. "DONTHAVE@" holds because no action has an empty name.
    const Case cases[] = {
        {"", true},
        {"PIDIO_LORO", true},  // a term without a key is a HAVE term
        {"HAVE@PIDIO_LORO", true},
        {"HAVE@pidio_loro", true},  // values are upper-cased
        {"HAVE@GANO_MAPA", false},
        {"DONTHAVE@GANO_MAPA", true},
        {"DONTHAVE@entrego_telefono", true},
        {"DONTHAVE@abrio_puerta", false},
        {"PIDIO_LORO;HAVE@ABRIO_PUERTA", true},
        {"PIDIO_LORO;HAVE@GANO_MAPA", false},
        {"PIDIO_LORO;", false},  // a trailing ";" adds an empty HAVE term
        {"DONTHAVE@", true},
        {"FLIP@LEFT", true},      // other keys hold here
        {"have@GANO_MAPA", true}, // keys are compared as written
        {"FLIP@X;DONTHAVE@PIDIO_LORO", false},
    };
    for (const Case& c : cases) EXPECT_EQ(engine.CheckConditions(c.text), c.holds) << c.text;
}

TEST_F(SceneTest, RandomDigitCodesUseTheirDigitsAndAlwaysEnd)
{
    auto allIn = [](const std::string& code, char low, char high) {
        return std::all_of(code.begin(), code.end(), [&](char c) { return c >= low && c <= high; });
    };
    // A single code could miss a wrong digit by luck, so the range is checked over 50 codes, 200
    // digits in all.
    for (int run = 0; run < 50; ++run) {
        // The arguments are the length, whether digits must be distinct, and whether zero is
        // allowed.
        const std::string code = engine.RandomDigitCode(4, false, false);
        ASSERT_EQ(code.size(), 4u);
        EXPECT_TRUE(allIn(code, '1', '9')) << code;
    }
    EXPECT_EQ(engine.RandomDigitCode(0, false, true), "");

    // Distinct digits: each digit once; ten with zero allowed (9 included), nine without.
    std::string all = engine.RandomDigitCode(10, true, true);
    // The order of the digits is random, so the code is sorted; equality then proves that each
    // digit occurs exactly once.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, "0123456789");
    std::string nine = engine.RandomDigitCode(9, true, false);
    std::sort(nine.begin(), nine.end());
    EXPECT_EQ(nine, "123456789");
    // A longer request is cut to the digits there are instead of never ending.
    EXPECT_EQ(engine.RandomDigitCode(15, true, false).size(), 9u);
    EXPECT_EQ(engine.RandomDigitCode(15, true, true).size(), 10u);

    // With zero allowed every digit turns up, 9 too.
    std::set<char> seen;
    // 100 codes of 5 make 500 digits. If they are drawn evenly, the chance that one of the ten
    // never turns up is far below one in a billion, so the test does not fail by accident.
    for (int run = 0; run < 100; ++run)
        for (char c : engine.RandomDigitCode(5, false, true)) seen.insert(c);
    EXPECT_EQ(seen.size(), 10u);
}

class SceneGroupTest : public SceneTest {
protected:
    SceneGroupTest()
    {
        // Scenes only: no group exists until a test adds one. CUARTO_C, added last, is the current
        // scene at the start.
        for (const char* id : {"CUARTO_A", "CUARTO_B", "CUARTO_C"}) addScene(id);
    }
};

TEST_F(SceneGroupTest, WithoutGroupsEveryLookupGivesNothing)
{
    EXPECT_EQ(engine.GetSceneGroup("PEXO"), nullptr);
    EXPECT_EQ(engine.FindSceneGroup("mcPexo", "CUARTO_A"), nullptr);
    EXPECT_EQ(engine.FindSceneGroupByCharacter("mcPexo"), nullptr);
    EXPECT_EQ(engine.FindSceneGroupByScene("CUARTO_A"), nullptr);
    EXPECT_EQ(engine.FindCurrentSceneGroup("CUARTO_A"), nullptr);
    // No group gives an empty optional, which callers can tell apart from a group whose scene name
    // is an empty string.
    EXPECT_EQ(engine.GetSceneGroupScene("PEXO"), std::nullopt);
    EXPECT_TRUE(logged("No existe la familia:PEXO"));
    engine.TagAllSceneGroups();
    EXPECT_EQ(engine.Scenes[1]->SceneGroupName, "");
}

TEST_F(SceneGroupTest, EntriesAddUpInOneGroupAndTheFirstSceneIsCurrent)
{
    SceneGroup* group = engine.AddToSceneGroup("PEXO", "CUARTO_A", "mcPexo");
    // The group name alone decides where an entry goes: another scene and another character clip
    // still land in the same group, and the same pointer comes back.
    EXPECT_EQ(engine.AddToSceneGroup("PEXO", "CUARTO_B", "mcPexoDisfraz"), group);
    ASSERT_EQ(engine.SceneGroups.count(), 1);
    EXPECT_EQ(group->Index, 1);
    EXPECT_EQ(group->nScenes(), 2);
    EXPECT_EQ(group->GetCurrentScene(), "CUARTO_A");
    EXPECT_EQ(engine.GetSceneGroupScene("PEXO"), "CUARTO_A");
    EXPECT_TRUE(group->HasScene("CUARTO_B"));
    EXPECT_FALSE(group->HasScene("CUARTO_C"));

    // The engine is passed in because the change also records this group as the last one used,
    // which FindCurrentSceneGroup falls back on.
    group->SetCurrentScene("CUARTO_B", engine);
    EXPECT_EQ(group->CurrentScene, "CUARTO_B");
    EXPECT_EQ(group->PreviousScene, "CUARTO_A");
    EXPECT_EQ(engine.LastSceneGroupUsed, "PEXO");

    engine.TagAllSceneGroups();
    EXPECT_EQ(engine.FindScene("CUARTO_A")->SceneGroupName, "PEXO");
    EXPECT_EQ(engine.FindScene("CUARTO_B")->SceneGroupName, "PEXO");
    // Tagging goes by the scenes the groups list; CUARTO_C is in none and keeps its empty name.
    EXPECT_EQ(engine.FindScene("CUARTO_C")->SceneGroupName, "");
}

TEST_F(SceneGroupTest, LookupsTakeTheFirstMatchingEntryInOrder)
{
    SceneGroup* pexo = engine.AddToSceneGroup("PEXO", "CUARTO_A", "mcPexo");
    engine.AddToSceneGroup("PEXO", "CUARTO_B", "mcPexo");
    SceneGroup* jeff = engine.AddToSceneGroup("JEFF", "CUARTO_B", "mcJeff");
    engine.AddToSceneGroup("JEFF", "CUARTO_C", "mcJeff");
    EXPECT_EQ(engine.FindSceneGroup("mcJeff", "CUARTO_B"), jeff);
    // Clip and scene must match in the same entry. mcJeff is listed with CUARTO_B and CUARTO_C,
    // never with CUARTO_A.
    EXPECT_EQ(engine.FindSceneGroup("mcJeff", "CUARTO_A"), nullptr);
    EXPECT_EQ(engine.FindSceneGroupByCharacter("mcJeff"), jeff);
    // Both groups list CUARTO_B; the group added first wins.
    EXPECT_EQ(engine.FindSceneGroupByScene("CUARTO_B"), pexo);
    EXPECT_EQ(engine.FindSceneGroupByScene("CUARTO_C"), jeff);

    // The current group: by the current scene's active character clip, else the last one used.
    Escena* b = engine.FindScene("CUARTO_B");
    engine.curScene = b;
    EXPECT_EQ(engine.FindCurrentSceneGroup("CUARTO_B"), nullptr);  // no active character, none used yet
    jeff->SetCurrentScene("CUARTO_B", engine);
    EXPECT_EQ(engine.FindCurrentSceneGroup("CUARTO_B"), jeff);
    EXPECT_EQ(engine.FindCurrentSceneGroup("CUARTO_A"), nullptr);  // the last group does not list it
    Clip* clip = bare(b->Movie, "mcPexo");
    b->Personaje = clip;
    // The active character goes before the last group used: mcPexo with CUARTO_B finds pexo
    // although jeff was used last.
    EXPECT_EQ(engine.FindCurrentSceneGroup("CUARTO_B"), pexo);
    // An active character also rules out the fallback. jeff was used last and does list CUARTO_C,
    // yet the answer is null because no entry pairs mcPexo with that scene.
    EXPECT_EQ(engine.FindCurrentSceneGroup("CUARTO_C"), nullptr);
}

TEST(SmallRecords, MinigamesAndCustomDataStartIdle)
{
    // The values are pinned as numbers, so reordering the states or inserting one fails here.
    EXPECT_EQ(Minigame::STATE_IDLE, 101);
    EXPECT_EQ(Minigame::STATE_RUNNING, 102);
    EXPECT_EQ(Minigame::STATE_PAUSED, 103);
    EXPECT_EQ(Minigame::STATE_SPARE, 104);
    Minigame game("PUZZLE", nullptr);
    EXPECT_EQ(game.State, Minigame::STATE_IDLE);
    EXPECT_EQ(game.Name, "PUZZLE");

    CustomData data("RECORD");
    std::string stored;
    data.Save = [] { return std::string("42"); };
    data.Load = [&](std::string_view text) { stored = std::string(text); };
    // Save and Load are callables the owner supplies. The record's data passes between them as
    // plain text, and here it makes the full round trip.
    data.Load(data.Save());
    EXPECT_EQ(stored, "42");
}

}  // namespace
