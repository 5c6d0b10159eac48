// Saving and continuing the room sandbox in a new run over the same storage:
// the state after the load is the state that was saved (a canonical dump of
// every record, clip tree and walk grid), a save interrupted at any write
// leaves a slot that loads the old or the new game, and a damaged slot is
// set aside with a clear message while the player gets a game to play.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>

#include "support/room_sandbox_run.h"
#include "support/save_state_dump.h"
#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/library.h"
#include "platform/memory_storage.h"
#include "platform/room_registry.h"
#include "platform/stage.h"
#include "save/clip_snapshots.h"
#include "save/records.h"
#include "save/save_files.h"
#include "save/slot_container.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/screen_texts.h"

namespace {

using save_state::FirstDifference;
using save_state::StateDump;

constexpr const char* kSlot = "Pexo/Player1/slot1.txt";

// A run that fails to start, to reach play or to pause stops the test.
class ProgramRun : public sandbox_run::ProgramRun {
public:
    explicit ProgramRun(platform::Storage& storage, std::function<void(Engine&)> alsoBuild = {})
        : sandbox_run::ProgramRun(storage, std::move(alsoBuild)) {
        for (const std::string& error : errors) ADD_FAILURE() << error;
    }
    void fromTitle(int wantedState = Engine::StatePlaying) {
        sandbox_run::ProgramRun::fromTitle(wantedState);
        ASSERT_EQ(engine().GameState, wantedState) << engine().StopReason;
    }
    void pause() {
        sandbox_run::ProgramRun::pause();
        ASSERT_EQ(engine().PauseStage, 3);
    }
};

class SaveGameTest : public ::testing::Test {
protected:
    platform::MemoryStorage storage;
};

// The moments a save may be taken at: the world idle after the key was
// picked up, a walk half done, a balloon on screen while its flow waits.
TEST_F(SaveGameTest, ALoadInANewRunGivesBackTheSavedStateAtEveryMoment) {
    struct Moment {
        const char* name;
        void (*reach)(ProgramRun&);
    };
    const Moment moments[] = {
        {"idle with the key held, texts holding every separator", [](ProgramRun& r) {
             r.tapItem("LLAVE");
             r.idle();
             // Runtime texts may hold what the files use as separators.
             r.engine().Actions.push_back("A#@&B_$#|_C_$|#_D%&%E\r\nF|G@H\\");
         }},
        {"a walk half done", [](ProgramRun& r) {
             r.stage.pointerDown({320, 360});
             r.stage.pointerUp({320, 360});
             r.frames(7);
         }},
        {"a balloon on screen", [](ProgramRun& r) {
             r.tapItem("COFRE");
             for (int k = 0; k < 300 && !r.engine().PanelTask; ++k) r.frames(1);
             ASSERT_NE(r.engine().PanelTask, nullptr);
             r.frames(3);
         }},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        storage = platform::MemoryStorage();
        std::string saved, after;
        {
            ProgramRun first(storage);
            first.fromTitle();
            first.idle();
            m.reach(first);
            first.pause();
            saved = StateDump(first.engine());
            ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
            first.engine().RestartGame();  // as the pause machine resumes after a save
            first.frames(40);
            after = StateDump(first.engine());
        }
        ProgramRun second(storage);
        ASSERT_EQ(second.engine().nSavedGames, 1);
        second.fromTitle(Engine::StatePaused);
        EXPECT_TRUE(second.engine().LoadFailure.empty()) << second.engine().LoadFailure;
        EXPECT_EQ(FirstDifference(StateDump(second.engine()), saved), "");
        // And play goes on as it would have.
        for (int k = 0; k < 10 && second.engine().GameState != Engine::StatePlaying; ++k) second.frames(1);
        second.frames(40);
        EXPECT_EQ(FirstDifference(StateDump(second.engine()), after), "");
    }
}

// What the player hears after a continue: the saved ambience again, and the
// effects as soon as the audio probe of the new run has ended.
TEST_F(SaveGameTest, AContinuedGameHasItsAmbienceAndItsEffects) {
    {
        ProgramRun first(storage);
        first.fromTitle();
        first.idle();
        first.engine().curScene->PlayAmbientalSound("fondo_celda", true, false);
        first.pause();
        ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
    }
    ProgramRun second(storage);
    second.fromTitle();
    auto playing = [&second](std::string_view name) {
        for (const auto& channel : second.game->sound().playingChannels())
            if (channel->soundName() == name) return true;
        return false;
    };
    EXPECT_EQ(second.game->sound().masterVolume(), 1);
    for (int k = 0; k < 20 && !second.engine().AudioDetected; ++k) second.frames(1);
    ASSERT_TRUE(second.engine().AudioDetected);
    EXPECT_TRUE(playing("fondo_celda"));
    EXPECT_TRUE(second.engine().PlayingSceneMusic);
    EXPECT_NE(second.engine().PlaySound("cartoon_sorprende", 1, false, 0, true), nullptr);
    EXPECT_TRUE(playing("cartoon_sorprende"));
}

// The save writes the previous slot aside, the slot and the version file; a
// failure at any of those writes leaves a slot that loads the old or the new game.
TEST_F(SaveGameTest, ASaveThatFailsAtAnyWriteLeavesTheOldOrTheNewGame) {
    for (int allowed = 0; allowed <= 3; ++allowed) {
        SCOPED_TRACE(allowed);
        storage = platform::MemoryStorage();
        {
            ProgramRun first(storage);
            first.fromTitle();
            first.idle();
            first.pause();
            ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);  // the old game: no key
            first.engine().RestartGame();
            first.frames(2);
            first.tapItem("LLAVE");
            first.idle();
            first.pause();
            storage.failWritesAfter = allowed;
            first.engine().SaveGame(first.engine().SaveSlotName);
            storage.failWritesAfter = -1;
        }
        ProgramRun second(storage);
        second.fromTitle();
        EXPECT_TRUE(second.engine().LoadFailure.empty()) << second.engine().LoadFailure;
        const bool newGame = second.engine().HasAction("GANO_LLAVE");
        EXPECT_EQ(newGame, allowed >= 2);  // the slot is the second write
    }
}

// Damage to the slot, each with the message that names it. The file is set
// aside, never emptied, and the player gets a game to play.
TEST_F(SaveGameTest, ADamagedSlotIsSetAsideWithItsMessageAndANewGameIsPlayable) {
    {
        ProgramRun first(storage);
        first.fromTitle();
        first.tapItem("LLAVE");
        first.idle();
        first.pause();
        ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
    }
    const std::vector<std::uint8_t> good = storage.files().at(kSlot);
    const std::string key = MainSettings{}.saveFileKey;
    const std::string text = save::DecodeStoredText(good, key).text;
    auto replaced = [&text](std::string_view from, std::string_view to) {
        std::string t = text;
        const size_t at = t.find(from);
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    auto without = [&text](std::string_view name) {  // a packed file taken out
        const std::string start = "_$#|_" + std::string(name) + "_$|#_";
        std::string t = text;
        const size_t at = t.find(start);
        const size_t end = t.find("_$#|_", at + 5);
        return t.erase(at, end - at);
    };
    const std::string engineStart = "_$#|_Engine.txt_$|#_";
    const size_t engineAt = text.find(engineStart) + engineStart.size();
    enum class Found { Damaged, OtherBuild, AtLoad };  // refused on the title screen, or when loading
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        Found found;
        const char* message = "";  // of a load that fails
    };
    auto bytesOf = [&key](const std::string& t) { return save::EncodeStoredText(t, key); };
    // The header's first lines: the save format, then the game version.
    const std::string headerStart = "Save.txt_$|#_" + std::to_string(save::SaveFormatVersion) + "\r\n";
    auto header = [&](int line, const std::string& number) {
        const size_t formatAt = text.find(headerStart) + headerStart.find("_$|#_") + 5;
        const size_t at = line == 1 ? formatAt : text.find("\r\n", formatAt) + 2;
        std::string t = text;
        t.replace(at, t.find("\r\n", at) - at, number);
        return bytesOf(t);
    };
    std::vector<Case> cases;
    for (size_t cut : {size_t(2), good.size() / 2, good.size() - 1})
        cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + long(cut)), Found::Damaged});
    {
        std::vector<std::uint8_t> flipped = good;
        flipped[flipped.size() / 2] ^= 0x5A;
        cases.push_back({"a flipped byte", flipped, Found::Damaged});
    }
    cases.push_back({"a missing packed file", bytesOf(without("Items.txt")), Found::AtLoad, "falta el archivo Items.txt"});
    cases.push_back({"a short record",
                     bytesOf(text.substr(0, engineAt) + "B%t\r\n" + text.substr(text.find("_$#|_", engineAt))),
                     Found::AtLoad, "Engine.txt"});
    cases.push_back({"an out-of-range index", bytesOf(replaced("\r\nE%1\r\n", "\r\nE%99\r\n")), Found::AtLoad,
                     "fuera de rango"});
    {
        // The first scene's vertical position (the field after its event tasks):
        // no number, or an infinity, cannot place the scene.
        const std::string start = "_$#|_Scenes.txt_$|#_";
        const size_t eventTasks = text.find("\r\nA%", text.find(start)) + 2;
        const size_t currentY = text.find("\r\n", eventTasks) + 2;
        for (const char* odd : {"N%NaN", "N%Infinity", "N%-Infinity"}) {
            std::string t = text;
            t.replace(currentY, t.find("\r\n", currentY) - currentY, odd);
            cases.push_back({"a scene position that is no number", bytesOf(t), Found::AtLoad,
                             "Scenes.txt registro 1: campo CurrentY (línea 8): número no finito"});
        }
    }
    cases.push_back({"an unknown kind letter", bytesOf(replaced("\r\nB%t\r\n", "\r\nQ%t\r\n")), Found::AtLoad,
                     "tipo desconocido"});
    cases.push_back({"another version", header(2, "999"), Found::OtherBuild});
    cases.push_back({"another save format", header(1, "999"), Found::OtherBuild});
    // A slot of the record layout before this one is refused, never misread.
    cases.push_back({"the previous record layout", header(1, std::to_string(save::SaveFormatVersion - 1)),
                     Found::OtherBuild});
    cases.push_back({"a format that is no whole number", header(1, std::to_string(save::SaveFormatVersion) + ".5"),
                     Found::Damaged});
    cases.push_back({"a version that is no whole number", header(2, "5.5"), Found::Damaged});
    cases.push_back({"another data fingerprint", bytesOf(replaced("|CUARTO_", "|CUARTO_OTRO_")), Found::AtLoad,
                     "otros datos"});
    {
        // The room-data line of the header with its end lost is damage, never other room data.
        const size_t fingerprintAt = text.find("\r\n", text.find(headerStart) + headerStart.size()) + 2;
        const size_t length = text.find("\r\n", fingerprintAt) - fingerprintAt;
        std::string t = text;
        t.erase(fingerprintAt + length / 2, length - length / 2);
        cases.push_back({"a room-data line cut short", bytesOf(t), Found::Damaged});
    }
    cases.push_back({"not a container", bytesOf("hola"), Found::Damaged});  // found at start: no header
    {
        // One packed file twice: which of the two a reader took would be a guess.
        const size_t at = text.find("_$#|_Items.txt_$|#_");
        const size_t end = text.find("_$#|_", at + 5);
        cases.push_back({"a packed file twice",
                         bytesOf(text.substr(0, end) + text.substr(at, end - at) + text.substr(end)), Found::Damaged});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage.removeFile("Pexo/Player1/slot1.txt.bad");
        storage.writeFile(kSlot, c.bytes);
        ProgramRun run(storage);
        if (c.found != Found::AtLoad) {
            // Refused by the title's continue, which sets it aside (its own test);
            // a damaged slot is told as damaged, one of another build as such.
            EXPECT_EQ(run.engine().SavedGameDamaged, c.found == Found::Damaged);
            if (c.found == Found::OtherBuild) {
                EXPECT_TRUE(run.engine().SavedGameVersion == "999" ||
                            run.engine().SavedGameFormat != save::SaveFormatVersion);
            }
            EXPECT_EQ(run.engine().nSavedGames, 1);
            EXPECT_EQ(storage.files().at(kSlot), c.bytes);  // untouched
        } else {
            run.fromTitle();
            EXPECT_NE(run.engine().LoadFailure.find(c.message), std::string::npos) << run.engine().LoadFailure;
            // The player reads what happened: a slot of other room data is of
            // another build; anything else failed to load.
            const bool otherData = std::string_view(c.message) == "otros datos";
            EXPECT_EQ(run.engine().SaveFailedNotice,
                      otherData ? Engine::LoadIncompatibleText : Engine::LoadFailedText);
            platform::Clip* notice = run.stage.find("mcSaveFailed.txtSaveFailed");
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->text(), (otherData ? SavedGameIncompatibleTexts() : LoadFailedTexts())[1]);
            EXPECT_FALSE(storage.exists(kSlot));
            ASSERT_TRUE(storage.exists("Pexo/Player1/slot1.txt.bad"));
            EXPECT_EQ(storage.files().at("Pexo/Player1/slot1.txt.bad"), c.bytes);  // kept as it was
        }
        EXPECT_FALSE(run.engine().GameOver);
        EXPECT_FALSE(run.engine().HasAction("GANO_LLAVE"));  // a new game, or none started yet
    }
}

// A slot whose frame rate (line 2 of its engine record) is no number the
// game could pace with is set aside as damaged, and the new game runs at its
// own 25 frames a second. A frame rate the game could not pace with when it
// saved is written as the rate play starts at: that slot continues, at 25
// frames a second.
TEST_F(SaveGameTest, ASlotWithAFrameRateThatIsNoRateIsSetAsideAndPlayKeepsItsPace) {
    // A new game with the key picked up, saved with the frame rate it holds then.
    const auto saveWithTheKey = [this](double heldRate) {
        ProgramRun first(storage);
        first.fromTitle();
        first.idle();
        first.tapItem("LLAVE");
        first.idle();
        ASSERT_TRUE(first.engine().HasAction("GANO_LLAVE"));
        first.pause();
        if (heldRate) first.engine().GameFrameRate = heldRate;
        ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
    };
    ASSERT_NO_FATAL_FAILURE(saveWithTheKey(0));
    const std::vector<std::uint8_t> good = storage.files().at(kSlot);
    const std::string key = MainSettings{}.saveFileKey;
    const std::string text = save::DecodeStoredText(good, key).text;
    const std::string engineStart = "_$#|_Engine.txt_$|#_";
    const size_t rateAt = text.find("\r\n", text.find(engineStart)) + 2;  // line 2
    for (const char* rate : {"N%1e999", "N%,25", "N%-Infinity", "N%0", "N%0.5e4"}) {
        SCOPED_TRACE(rate);
        std::string t = text;
        t.replace(rateAt, t.find("\r\n", rateAt) - rateAt, rate);
        const std::vector<std::uint8_t> bytes = save::EncodeStoredText(t, key);
        storage.removeFile("Pexo/Player1/slot1.txt.bad");
        storage.writeFile(kSlot, bytes);
        ProgramRun run(storage);
        run.fromTitle();
        EXPECT_NE(run.engine().LoadFailure.find("campo GameFrameRate (línea 2)"), std::string::npos)
            << run.engine().LoadFailure;
        EXPECT_FALSE(storage.exists(kSlot));
        ASSERT_TRUE(storage.exists("Pexo/Player1/slot1.txt.bad"));
        EXPECT_EQ(storage.files().at("Pexo/Player1/slot1.txt.bad"), bytes);
        EXPECT_FALSE(run.engine().HasAction("GANO_LLAVE"));  // a new game
        EXPECT_EQ(run.stage.frameRate(), 25);
    }

    storage.removeFile("Pexo/Player1/slot1.txt.bad");
    ASSERT_NO_FATAL_FAILURE(saveWithTheKey(std::numeric_limits<double>::infinity()));
    ProgramRun run(storage);
    run.fromTitle();  // the load, then play goes on
    EXPECT_EQ(run.engine().LoadFailure, "");
    EXPECT_TRUE(run.engine().HasAction("GANO_LLAVE"));  // the saved game
    EXPECT_EQ(run.stage.frameRate(), 25);
}

// A small minigame a fixture declares: two clips of one symbol whose Save
// gives the pieces each has placed and whose Load puts them back. The engine
// keeps the state of the one under way in its own file and hands it back
// after a continue; the idle one has no file and is not asked to load.
struct PuzzleFixture {
    std::map<std::string, std::string> placed;  // by clip
    std::vector<std::string> loads;              // "clip:text", in order
    std::vector<platform::Clip::Ptr> clips;

    // names: the minigames declared, each with a clip "mc" + name.
    std::function<void(Engine&)> declare(std::vector<std::string> names = {"PUZZLE", "IDLE_PUZZLE"}) {
        return [this, names](Engine& engine) {
            platform::ClipRuntime& runtime = engine.services.stage.runtime();
            auto symbol = std::make_shared<platform::Symbol>();
            symbol->name = "mcPuzzleFixture";
            for (const std::string& name : names) {
                clips.push_back(platform::Clip::create(symbol, "mc" + name, &runtime));
                engine.AddMinigame(name, clips.back().get());
            }
            runtime.registerSaveStep("mcPuzzleFixture.Save", [this](platform::Clip& c) { return placed[c.name()]; });
            runtime.registerLoadStep("mcPuzzleFixture.Load", [this](platform::Clip& c, std::string_view text) {
                loads.push_back(c.name() + ":" + std::string(text));
                placed[c.name()] = std::string(text);
            });
        };
    }
};

TEST_F(SaveGameTest, AMinigameUnderWayKeepsItsClipsStateThroughASaveAndAContinue) {
    // A state holding what the container and the records use as separators.
    const std::string state = "3 of 9 placed\r\n#@&_$#|_ corner=A%&%B";
    PuzzleFixture before;
    {
        ProgramRun first(storage, before.declare());
        first.fromTitle();
        first.idle();
        Engine& engine = first.engine();
        ASSERT_EQ(engine.nMinigames(), 2);
        engine.FindMinigame("PUZZLE")->State = Minigame::STATE_RUNNING;  // as whoever runs it does
        before.placed["mcPUZZLE"] = state;
        before.placed["mcIDLE_PUZZLE"] = "never saved";
        first.pause();
        ASSERT_EQ(engine.SaveGame(engine.SaveSlotName), 0);
    }
    const save::ParsedSlot slot =
        save::ParseSlotText(save::DecodeStoredText(storage.files().at(kSlot), MainSettings{}.saveFileKey).text);
    ASSERT_TRUE(slot.ok()) << slot.failure;
    ASSERT_NE(slot.Find("PUZZLE_mg.txt"), nullptr);
    EXPECT_EQ(slot.Find("IDLE_PUZZLE_mg.txt"), nullptr);
    EXPECT_EQ(*slot.Find("Minigames.txt"), "N%103\r\n#@&N%101\r\n#@&");  // paused by the pause, idle
    // The state files come first, right after the header.
    ASSERT_GE(slot.files.size(), 2u);
    EXPECT_EQ(slot.files[0].name, "Save.txt");
    EXPECT_EQ(slot.files[1].name, "PUZZLE_mg.txt");

    // Earlier saves packed them after "Minigames.txt": those load alike.
    std::vector<save::PackedFile> older = slot.files;
    const save::PackedFile stateFile = older[1];
    older.erase(older.begin() + 1);
    for (size_t k = 0; k < older.size(); ++k)
        if (older[k].name == "Minigames.txt") {
            older.insert(older.begin() + long(k) + 1, stateFile);
            break;
        }
    const std::vector<std::uint8_t> olderBytes =
        save::EncodeStoredText(save::PackSlot(older).text, MainSettings{}.saveFileKey);
    const std::vector<std::uint8_t> newerBytes = storage.files().at(kSlot);
    for (const auto* bytes : {&newerBytes, &olderBytes}) {
        SCOPED_TRACE(bytes == &olderBytes ? "the older order" : "this order");
        storage.writeFile(kSlot, *bytes);
        PuzzleFixture after;
        ProgramRun second(storage, after.declare());
        second.fromTitle(Engine::StatePaused);
        EXPECT_TRUE(second.engine().LoadFailure.empty()) << second.engine().LoadFailure;
        EXPECT_EQ(after.loads, std::vector<std::string>{"mcPUZZLE:" + state});
        EXPECT_EQ(second.engine().FindMinigame("PUZZLE")->State, Minigame::STATE_PAUSED);
        EXPECT_EQ(second.engine().FindMinigame("IDLE_PUZZLE")->State, Minigame::STATE_IDLE);
    }
}

// Two minigames of one name under way: the first keeps its file, the second
// is logged, and the slot still loads (two files of one name would not).
TEST_F(SaveGameTest, ASecondMinigameOfTheSameNameDoesNotMakeTheSlotUnreadable) {
    PuzzleFixture before;
    {
        ProgramRun first(storage, before.declare({"PUZZLE", "PUZZLE"}));
        first.fromTitle();
        first.idle();
        for (Minigame* m : first.engine().Minigames) m->State = Minigame::STATE_RUNNING;
        before.placed["mcPUZZLE"] = "both";
        first.engine().main->LogEnabled = true;
        first.pause();
        ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
        EXPECT_TRUE(first.engine().services.stage.log().contains("hay otro minijuego PUZZLE"));
    }
    PuzzleFixture after;
    ProgramRun second(storage, after.declare({"PUZZLE", "PUZZLE"}));
    second.fromTitle(Engine::StatePaused);
    EXPECT_TRUE(second.engine().LoadFailure.empty()) << second.engine().LoadFailure;
    EXPECT_EQ(after.loads, (std::vector<std::string>{"mcPUZZLE:both", "mcPUZZLE:both"}));
}

}  // namespace
