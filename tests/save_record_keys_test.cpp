// Every saved record's fields against its keys written out on their own, so
// that a field dropped from a record or moved within it fails here even when
// no object of its kind exists in the rooms a round trip plays.
#include <gtest/gtest.h>

#include "support/room_sandbox_run.h"
#include "support/save_record_keys.h"
#include "engine/engine.h"
#include "platform/memory_storage.h"
#include "save/records.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/inventario.h"
#include "scene/obj_item.h"
#include "scene/movie_character_record.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace {

using record_keys::KeysOf;

// Engine, inventory, item and scene lists come from a started run; the other kinds are built by
// hand. The loop compares each list's keys with the written-out table, then the table sizes are
// checked on their own.
TEST(SaveRecordKeys, EveryRecordHoldsItsKeysInTheirOrder) {
    // Declared before the run built on it, so it is destroyed after the run.
    platform::MemoryStorage storage;
    sandbox_run::ProgramRun run(storage);
    // The errors list is tested for empty first, since front() on an empty vector is undefined.
    ASSERT_TRUE(run.game) << (run.errors.empty() ? "" : run.errors.front());
    run.fromTitle();
    Engine& e = run.engine();
    // The table below reads Items[1] and Scenes[1], so a missing one has to end the test here,
    // before the indexing.
    ASSERT_GE(e.nItems(), 1);
    ASSERT_GE(e.nScenes(), 1);

    MovieCharacterRecord character;
    SceneGroup group("GRUPO");
    Flow flow("FLUJO");
    // The task takes the flow's address, as the option below takes the block's, so each owner is
    // declared first and outlives what points to it.
    Task task("TAREA", "SAY", "", "", &flow, "");
    BlockAdmin runner;
    Block block;
    BlockOption option(&block, "", "", false);
    VoiceAnimator voice;
    VoiceDialog speech;
    Gesture gesture;
    DepthSortRule rule("REGLA", nullptr);
    Minigame minigame("JUEGO", nullptr);
    ItemFamily family("FAMILIA");

    struct Case {
        const char* record;
        save::FieldList fields;
        // A reference to the namespace-level table, not a copy; it outlives the cases.
        const record_keys::Keys& keys;
    };
    const Case cases[] = {
        {"Engine.txt", save::EngineFields(e), record_keys::Engine},
        {"Inventario.txt", save::InventoryFields(e.Inventory), record_keys::Inventory},
        {"Items.txt", save::ItemFields(*e.Items[1]), record_keys::Item},
        {"Scenes.txt", save::SceneFields(*e.Scenes[1]), record_keys::Scene},
        {"MovieCharacters.txt", save::MovieCharacterFields(character), record_keys::Character},
        {"SceneGroups.txt", save::SceneGroupFields(group), record_keys::SceneGroup},
        {"Friends.txt", save::FlowFields(flow), record_keys::Flow},
        {"Tasks.txt", save::TaskFields(task), record_keys::Task},
        {"BlockAdmin.txt", save::BlockAdminFields(runner), record_keys::BlockAdmin},
        {"Blocks.txt", save::BlockFields(block), record_keys::Block},
        {"Voices.txt", save::VoiceFields(voice), record_keys::Voice},
        {"a lip-sync speech", save::VoiceDialogFields(speech), record_keys::VoiceDialog},
        {"a gesture", save::GestureFields(gesture), record_keys::Gesture},
        {"SortRules.txt", save::SortRuleFields(rule), record_keys::SortRule},
        {"Minigames.txt", save::MinigameFields(minigame), record_keys::Minigame},
        {"BlockOptions.txt", save::BlockOptionFields(option), record_keys::BlockOption},
        {"EngineExtra.txt", save::EngineExtraFields(e), record_keys::EngineExtra},
        {"ItemFamilies.txt", save::ItemFamilyFields(family), record_keys::ItemFamily},
        {"TaskCounters.txt", save::TaskExtraFields(task), record_keys::TaskExtra},
    };
    // Equality covers order and length, so two swapped neighbours fail as surely as a missing key.
    // EXPECT lets the remaining records be checked after a mismatch, with the record's name in the
    // message.
    for (const Case& c : cases) EXPECT_EQ(KeysOf(c.fields), c.keys) << c.record;
    // The record lengths the format fixes, counted apart from the tables.
    EXPECT_EQ(record_keys::Engine.size(), 139u);
    // A key dropped from both the record and its table would pass the loop; here it fails, as 21
    // against 22.
    EXPECT_EQ(record_keys::Inventory.size(), 22u);
    EXPECT_EQ(record_keys::Item.size(), 75u);
    EXPECT_EQ(record_keys::Scene.size(), 20u);
    EXPECT_EQ(record_keys::Character.size(), 29u);
    EXPECT_EQ(record_keys::Flow.size(), 14u);
    EXPECT_EQ(record_keys::Task.size(), 67u);
    EXPECT_EQ(record_keys::BlockAdmin.size(), 13u);
    EXPECT_EQ(record_keys::Block.size(), 11u);
    EXPECT_EQ(record_keys::Voice.size(), 32u);
}

}  // namespace
