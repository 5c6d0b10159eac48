// The save before the last, kept beside the slot: when the slot does not read
// and that copy does, Continue plays on from the copy, the player is told, the
// damaged bytes are kept aside, and no save replaces the copy before then.
// When the copy does not read either (or is of another build), the damaged
// slot is told and set aside and a new game begins, as without a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>

#include "engine/engine.h"
#include "engine/main_document.h"
#include "platform/memory_storage.h"
#include "save/save_files.h"
#include "save/slot_container.h"
#include "support/room_sandbox_run.h"
#include "ui/screen_texts.h"

namespace {

constexpr const char* kSlot = "Pexo/Player1/slot1.txt";
constexpr const char* kCopy = "Pexo/Player1/slot1.txt.bak";
constexpr const char* kAside = "Pexo/Player1/slot1.txt.bad";
constexpr const char* kRetiredSlot = "Pexo/Player1/slot1.txt.retired";
constexpr const char* kRetiredCopy = "Pexo/Player1/slot1.txt.bak.retired";

using Bytes = std::vector<std::uint8_t>;

Bytes randomBytes(unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(3000);
    for (std::uint8_t& b : bytes) b = std::uint8_t(random());
    return bytes;
}

class SlotCopyTest : public ::testing::Test {
protected:
    platform::MemoryStorage storage;
    Bytes saved;  // the game with the key, as the slot held it

    // A game with the key picked up, saved twice: the copy holds that game too.
    void SetUp() override {
        sandbox_run::ProgramRun first(storage);
        ASSERT_TRUE(first.errors.empty()) << first.errors.front();
        first.fromTitle();
        first.idle();
        first.tapItem("LLAVE");
        first.idle();
        first.pause();
        ASSERT_TRUE(first.engine().HasAction("GANO_LLAVE"));
        ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
        saved = storage.files().at(kSlot);
        ASSERT_EQ(first.engine().SaveGame(first.engine().SaveSlotName), 0);
        ASSERT_EQ(storage.files().at(kCopy), saved);
    }

    // The slot's text with one packed file taken out: it reads at start and fails to load.
    Bytes withoutItems(const Bytes& bytes) {
        const std::string key = MainSettings{}.saveFileKey;
        std::string text = save::DecodeStoredText(bytes, key).text;
        const size_t at = text.find("_$#|_Items.txt_$|#_");
        text.erase(at, text.find("_$#|_", at + 5) - at);
        return save::EncodeStoredText(text, key);
    }
    // The header's room-data line with its end lost (the line still ends as a line).
    Bytes withFingerprintCut(const Bytes& bytes) {
        const std::string key = MainSettings{}.saveFileKey;
        std::string text = save::DecodeStoredText(bytes, key).text;
        const std::string start = "Save.txt_$|#_" + std::to_string(save::SaveFormatVersion) + "\r\n";
        const size_t line = text.find("\r\n", text.find(start) + start.size()) + 2;
        const size_t end = text.find("\r\n", line);
        text.erase(line + (end - line) / 2, (end - line) - (end - line) / 2);
        return save::EncodeStoredText(text, key);
    }
    Bytes ofOtherVersion(const Bytes& bytes) {
        const std::string key = MainSettings{}.saveFileKey;
        std::string text = save::DecodeStoredText(bytes, key).text;
        const std::string start = "Save.txt_$|#_" + std::to_string(save::SaveFormatVersion) + "\r\n";
        const size_t version = text.find(start) + start.size();
        text.replace(version, text.find("\r\n", version) - version, "999");
        return save::EncodeStoredText(text, key);
    }
};

TEST_F(SlotCopyTest, ASlotThatDoesNotReadContinuesFromTheSaveBeforeIt) {
    struct Case {
        const char* name;
        Bytes slot;
        bool readableAtStart;  // the start finds the slot's header (its damage shows when loading)
    };
    const Case cases[] = {{"random bytes", randomBytes(1), false},
                          {"a packed file missing", withoutItems(saved), true},
                          {"the header's room-data line cut", withFingerprintCut(saved), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage.removeFile(kAside);
        storage.writeFile(kSlot, c.slot);
        storage.writeFile(kCopy, saved);
        {
            // A run that only shows the title saves nothing and leaves both files.
            sandbox_run::ProgramRun title(storage);
            EXPECT_EQ(title.engine().SavedGameDamaged, !c.readableAtStart);
            EXPECT_EQ(title.engine().SavedGameCopyReadable, !c.readableAtStart);
            EXPECT_EQ(title.engine().nSavedGames, 1);
        }
        EXPECT_EQ(storage.files().at(kSlot), c.slot);
        EXPECT_EQ(storage.files().at(kCopy), saved);

        sandbox_run::ProgramRun run(storage);
        run.engine().main->Language = "Ruso";
        run.fromTitle();
        ASSERT_EQ(run.engine().GameState, Engine::StatePlaying) << run.engine().StopReason;
        EXPECT_TRUE(run.engine().ContinuedFromCopy);
        EXPECT_TRUE(run.engine().LoadFailure.empty()) << run.engine().LoadFailure;
        EXPECT_TRUE(run.engine().HasAction("GANO_LLAVE"));
        const platform::Clip* notice = run.stage.find("mcSaveFailed");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->visible);
        EXPECT_EQ(run.stage.find("mcSaveFailed.txtSaveFailed")->text(),
                  "Не удалось прочитать последнее сохранение. Игра продолжена с предыдущего.");
        // The damaged bytes are kept aside; the copy stands in the slot's place
        // and stays beside it.
        EXPECT_EQ(storage.files().at(kAside), c.slot);
        EXPECT_EQ(storage.files().at(kSlot), saved);
        EXPECT_EQ(storage.files().at(kCopy), saved);
        // Saving goes on as ever: the continued game becomes the copy.
        run.pause();
        ASSERT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 0);
        EXPECT_EQ(storage.files().at(kCopy), saved);
        EXPECT_NE(storage.files().at(kSlot), saved);
    }
}

// A continue from the copy killed at any of its changes (the damaged bytes
// kept aside, the copy put in the slot's place) leaves what the next start
// continues again: the slot that does not read beside its copy, or the copy
// in its place.
TEST_F(SlotCopyTest, AContinueFromTheCopyKilledAtAnyStepIsContinuedAgain) {
    for (int n = 0; n <= 2; ++n) {
        SCOPED_TRACE("killed after " + std::to_string(n) + " changes");
        for (const auto& [path, bytes] : std::map(storage.files()))
            if (path.starts_with("Pexo/Player1/")) storage.removeFile(path);
        storage.writeFile(kSlot, randomBytes(7));
        storage.writeFile(kCopy, saved);
        {
            sandbox_run::ProgramRun run(storage);
            run.click("mcPresentation.btnMainJugar");
            storage.stopChangesAfter = n;
            run.click("mcPresentation.btnMainContinuar");
            for (int k = 0; k < 600 && run.engine().GameState != Engine::StatePlaying; ++k) run.frames(1);
        }
        storage.stopChangesAfter = -1;
        sandbox_run::ProgramRun next(storage);
        ASSERT_EQ(next.engine().nSavedGames, 1);
        next.fromTitle();
        ASSERT_EQ(next.engine().GameState, Engine::StatePlaying) << next.engine().StopReason;
        EXPECT_TRUE(next.engine().HasAction("GANO_LLAVE"));
        EXPECT_EQ(storage.files().at(kAside), randomBytes(7));
    }
}

// Without a copy that serves, a slot that does not read is told as damaged,
// set aside, and a new game begins; the copy is left as it was.
TEST_F(SlotCopyTest, WhenTheCopyDoesNotServeEitherTheDamagedSlotIsToldAndANewGameBegins) {
    struct Case {
        const char* name;
        Bytes slot;
        Bytes copy;
        bool damagedAtStart;  // told on the title; else found when loading, with the notice of a failed load
        bool copyReadableAtStart;
    };
    const Case cases[] = {
        {"both random bytes", randomBytes(1), randomBytes(2), true, false},
        {"a copy of another version", randomBytes(1), ofOtherVersion(saved), true, false},
        {"a copy that fails to load", randomBytes(1), withoutItems(saved), false, true},
        {"both fail to load", withoutItems(saved), withoutItems(saved), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storage.removeFile(kAside);
        storage.writeFile(kSlot, c.slot);
        storage.writeFile(kCopy, c.copy);
        sandbox_run::ProgramRun run(storage);
        EXPECT_EQ(run.engine().SavedGameCopyReadable, c.copyReadableAtStart);
        run.click("mcPresentation.btnMainJugar");
        if (c.damagedAtStart) {
            ASSERT_NE(run.stage.find("mcPresentation.txtIncompatible"), nullptr);
            EXPECT_EQ(run.stage.find("mcPresentation.txtIncompatible")->text(), SavedGameDamagedTexts()[1]);
            run.click("mcPresentation.btnMainContinuar");  // kept aside, a new game
        }
        run.click("mcPresentation.btnMainContinuar");
        for (int k = 0; k < 600 && run.engine().GameState != Engine::StatePlaying; ++k) run.frames(1);
        ASSERT_EQ(run.engine().GameState, Engine::StatePlaying) << run.engine().StopReason;
        EXPECT_FALSE(run.engine().ContinuedFromCopy);
        EXPECT_FALSE(run.engine().HasAction("GANO_LLAVE"));
        EXPECT_FALSE(storage.exists(kSlot));
        EXPECT_EQ(storage.files().at(kAside), c.slot);  // kept as damage, whoever told it
        if (!c.damagedAtStart) {
            EXPECT_EQ(run.stage.find("mcSaveFailed.txtSaveFailed")->text(), LoadFailedTexts()[1]);
        }
        EXPECT_EQ(storage.files().at(kCopy), c.copy);
    }
}

// A slot this run neither wrote nor read holds no save of the game in play
// (whoever left it there): it never becomes the copy. Its first save sets it
// and the copy beside it aside, so the copy is always the save before.
TEST_F(SlotCopyTest, ASlotThisRunDidNotWriteNeverBecomesTheCopy) {
    storage.removeFile(kSlot);
    sandbox_run::ProgramRun run(storage);
    run.fromTitle();  // no saved game: a new one
    ASSERT_EQ(run.engine().GameState, Engine::StatePlaying) << run.engine().StopReason;
    storage.writeFile(kSlot, randomBytes(3));
    run.pause();
    ASSERT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 0);
    EXPECT_FALSE(storage.exists(kCopy));
    EXPECT_EQ(storage.files().at(kRetiredSlot), randomBytes(3));
    EXPECT_EQ(storage.files().at(kRetiredCopy), saved);
    // The slot this run wrote is whole: the next save keeps it as the copy.
    const Bytes written = storage.files().at(kSlot);
    ASSERT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 0);
    EXPECT_EQ(storage.files().at(kCopy), written);
}

// Nothing empties the slot and leaves the copy beside it: an empty slot
// beside a copy lost its bytes, and the copy is continued as for any other
// damage. An empty slot alone is no saved game.
TEST_F(SlotCopyTest, AnEmptySlotBesideACopyIsDamageAndTheCopyIsContinued) {
    storage.writeFile(kSlot, {});
    {
        sandbox_run::ProgramRun run(storage);
        EXPECT_EQ(run.engine().nSavedGames, 1);
        EXPECT_TRUE(run.engine().SavedGameDamaged);
        EXPECT_TRUE(run.engine().SavedGameCopyReadable);
        run.fromTitle();
        ASSERT_EQ(run.engine().GameState, Engine::StatePlaying) << run.engine().StopReason;
        EXPECT_TRUE(run.engine().ContinuedFromCopy);
        EXPECT_TRUE(run.engine().HasAction("GANO_LLAVE"));
        EXPECT_EQ(storage.files().at(kSlot), saved);
        EXPECT_EQ(storage.files().at(kCopy), saved);
    }
    storage.writeFile(kSlot, {});
    storage.removeFile(kCopy);
    sandbox_run::ProgramRun alone(storage);
    EXPECT_EQ(alone.engine().nSavedGames, 0);
    EXPECT_FALSE(alone.engine().SavedGameDamaged);
    alone.fromTitle();
    ASSERT_EQ(alone.engine().GameState, Engine::StatePlaying) << alone.engine().StopReason;
    EXPECT_FALSE(alone.engine().ContinuedFromCopy);
    EXPECT_FALSE(alone.engine().HasAction("GANO_LLAVE"));
}

// A new game chosen on purpose over a damaged slot keeps its bytes aside as
// damaged and the copy beside it as retired; the new game's first save then
// has no copy, its second keeps the first.
TEST_F(SlotCopyTest, ANewGameChosenOverADamagedSlotKeepsItsBytesAside) {
    storage.writeFile(kSlot, randomBytes(4));
    sandbox_run::ProgramRun run(storage);
    ASSERT_TRUE(run.engine().SavedGameCopyReadable);
    run.click("mcPresentation.btnMainNuevoJuego");
    run.click("mcPresentation.mcConfirmacionSI");
    run.click("mcPresentation.btnMainContinuar");
    for (int k = 0; k < 600 && run.engine().GameState != Engine::StatePlaying; ++k) run.frames(1);
    ASSERT_EQ(run.engine().GameState, Engine::StatePlaying) << run.engine().StopReason;
    EXPECT_FALSE(run.engine().HasAction("GANO_LLAVE"));
    EXPECT_EQ(storage.files().at(kAside), randomBytes(4));
    EXPECT_EQ(storage.files().at(kRetiredCopy), saved);
    EXPECT_FALSE(storage.exists(kCopy));
    run.pause();
    ASSERT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 0);
    EXPECT_FALSE(storage.exists(kCopy));
    const Bytes first = storage.files().at(kSlot);
    ASSERT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 0);
    EXPECT_EQ(storage.files().at(kCopy), first);
}

// A game the player threw away (a new game chosen over a good or a damaged
// save) or finished never comes back: when the new game's slot is later
// damaged, there is no copy of the old game to continue. The old game stays
// kept aside.
TEST_F(SlotCopyTest, AGameThrownAwayOrFinishedIsNeverContinuedAgain) {
    struct Case {
        const char* name;
        std::function<void(sandbox_run::ProgramRun&)> leave;  // from the title, into a new game's play
        const char* oldSlotAt;                               // where the old game's slot is kept
        bool oldSlotIsTheGame;                               // else the damaged bytes
    };
    const auto newGame = [](sandbox_run::ProgramRun& run) {
        run.click("mcPresentation.btnMainNuevoJuego");
        run.click("mcPresentation.mcConfirmacionSI");
        run.click("mcPresentation.btnMainContinuar");
    };
    const Case cases[] = {
        {"a new game over a good save", newGame, kRetiredSlot, true},
        {"a new game over a damaged save", newGame, kAside, false},
        {"a finished game",
         [](sandbox_run::ProgramRun& run) {
             run.fromTitle();
             run.engine().GlobalSaveFinishGame();
         },
         kRetiredSlot, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [path, bytes] : std::map(storage.files()))
            if (path.starts_with("Pexo/Player1/")) storage.removeFile(path);
        storage.writeFile(kSlot, c.oldSlotAt == kAside ? randomBytes(5) : saved);
        storage.writeFile(kCopy, saved);
        {
            sandbox_run::ProgramRun run(storage);
            c.leave(run);
        }
        EXPECT_EQ(storage.files().at(kSlot), Bytes{});
        EXPECT_EQ(storage.files().at(c.oldSlotAt), c.oldSlotIsTheGame ? saved : randomBytes(5));
        EXPECT_EQ(storage.files().at(kRetiredCopy), saved);
        EXPECT_FALSE(storage.exists(kCopy));
        {
            // The new game saves once, without the key.
            sandbox_run::ProgramRun run(storage);
            EXPECT_EQ(run.engine().nSavedGames, 0);
            run.fromTitle();
            ASSERT_EQ(run.engine().GameState, Engine::StatePlaying) << run.engine().StopReason;
            ASSERT_FALSE(run.engine().HasAction("GANO_LLAVE"));
            run.pause();
            ASSERT_EQ(run.engine().SaveGame(run.engine().SaveSlotName), 0);
        }
        EXPECT_FALSE(storage.exists(kCopy));
        storage.writeFile(kSlot, randomBytes(6));
        sandbox_run::ProgramRun run(storage);
        EXPECT_TRUE(run.engine().SavedGameDamaged);
        EXPECT_FALSE(run.engine().SavedGameCopyReadable);
        run.click("mcPresentation.btnMainJugar");
        run.click("mcPresentation.btnMainContinuar");  // told as damaged, kept aside
        run.click("mcPresentation.btnMainContinuar");
        for (int k = 0; k < 600 && run.engine().GameState != Engine::StatePlaying; ++k) run.frames(1);
        ASSERT_EQ(run.engine().GameState, Engine::StatePlaying) << run.engine().StopReason;
        EXPECT_FALSE(run.engine().ContinuedFromCopy);
        EXPECT_FALSE(run.engine().HasAction("GANO_LLAVE"));
    }
}

// A new game chosen over a saved one, or a finish, killed at any of its
// changes: the old game is either still whole where it was (its copy beside
// it) or no longer offered at all; it never comes back half set aside, and
// none of its files is lost.
TEST_F(SlotCopyTest, AGameSetAsideKilledAtAnyStepIsNeverOfferedHalfSetAside) {
    const Bytes last = storage.files().at(kSlot);
    struct Case {
        const char* name;
        std::function<void(sandbox_run::ProgramRun&, int)> leave;  // kills after that many changes
    };
    const Case cases[] = {
        {"a new game chosen",
         [this](sandbox_run::ProgramRun& run, int n) {
             run.click("mcPresentation.btnMainNuevoJuego");
             storage.stopChangesAfter = n;
             run.click("mcPresentation.mcConfirmacionSI");
             run.frames(2);
         }},
        {"a finished game",
         [this](sandbox_run::ProgramRun& run, int n) {
             run.fromTitle();
             storage.stopChangesAfter = n;
             run.engine().GlobalSaveFinishGame();
         }},
    };
    for (const Case& c : cases) {
        for (int n = 0; n <= 4; ++n) {
            SCOPED_TRACE(std::string(c.name) + ", killed after " + std::to_string(n) + " changes");
            for (const auto& [path, bytes] : std::map(storage.files()))
                if (path.starts_with("Pexo/Player1/")) storage.removeFile(path);
            storage.writeFile(kSlot, last);
            storage.writeFile(kCopy, saved);
            {
                sandbox_run::ProgramRun run(storage);
                c.leave(run, n);
            }
            storage.stopChangesAfter = -1;
            const bool whole = storage.exists(kSlot) && storage.files().at(kSlot) == last && storage.exists(kCopy) &&
                               storage.files().at(kCopy) == saved;
            sandbox_run::ProgramRun next(storage);
            if (!whole) {
                EXPECT_EQ(next.engine().nSavedGames, 0);
            }
            // Every byte of the old game is still kept, in its place or set aside.
            std::vector<Bytes> held;
            for (const auto& [path, bytes] : storage.files())
                if (path.starts_with("Pexo/Player1/")) held.push_back(bytes);
            EXPECT_NE(std::ranges::find(held, last), held.end());
            EXPECT_NE(std::ranges::find(held, saved), held.end());
        }
    }
}

}  // namespace
