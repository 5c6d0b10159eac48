// The saved game: "slot1.txt" read by LoadGame, the step that continue on
// the title screen runs, over the room sandbox in play (the world its saves
// are made in). The container is split into its packed files and every
// record, snapshot and reference is checked before anything is applied; what
// loads is then played for a few frames.
// An input that starts like a zlib stream is taken as the file's bytes; any
// other input is the container's text, stored first in the scrambled and
// compressed form the game writes, so that the fuzzer reaches the records.
// The same bytes are then read as the copy of the save before, beside a
// slot that lost its bytes (empty): a copy that loads is continued and takes
// the slot's place.
// A load that fails must say why, leave no load running and change nothing
// of the world (its engine, inventory and item records read the same); after
// each input the game's own save loads again, so every input meets the same
// world.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/memory_storage.h"
#include "save/record_fields.h"
#include "save/records.h"
#include "save/save_files.h"
#include "save/value_codec.h"
#include "support/room_sandbox_run.h"

namespace {

struct SavedWorld {
    SavedWorld() : run(storage) {
        FUZZ_CHECK(run.game && run.errors.empty());
        run.fromTitle();
        run.idle();
        run.tapItem("LLAVE");
        run.idle();
        Engine& e = run.engine();
        FUZZ_CHECK(e.SaveGame(e.SaveSlotName) == 0);
        slotFolder = save::JoinPath(e.GameFolder, e.SaveSlotName);
        slotPath = save::JoinPath(slotFolder, save::SlotFileName);
        copyPath = save::JoinPath(slotFolder, save::SlotCopyFileName);
        const platform::ReadResult own = storage.readFile(slotPath);
        FUZZ_CHECK(own.ok());
        ownSave = own.bytes;
    }

    platform::MemoryStorage storage;
    sandbox_run::ProgramRun run;
    std::string slotFolder, slotPath, copyPath;
    std::vector<std::uint8_t> ownSave;
};

SavedWorld& world() {
    static SavedWorld w;
    return w;
}

// What a load would change, as the save writes it.
std::string worldRecords(Engine& e) {
    const save::SaveSerializer codec = save::SaveSerializer::ForEngine(e);
    std::string text = save::WriteFields(codec, save::EngineFields(e)) +
                       save::WriteFields(codec, save::InventoryFields(e.Inventory));
    for (objItem* item : e.Items) text += save::WriteFields(codec, save::ItemFields(*item));
    return text;
}

// One load of what the slot folder holds now.
void loadChecked(SavedWorld& w, bool fromCopy) {
    Engine& e = w.run.engine();
    const std::string before = worldRecords(e);
    const std::vector<std::uint8_t> copy = w.storage.readFile(w.copyPath).bytes;
    if (e.LoadGame(e.SaveSlotName) == 0) {
        FUZZ_CHECK(e.LoadFailure.empty() && !e.LoadingGame && e.ContinuedFromCopy == fromCopy);
        // The copy continued took the slot's place.
        if (fromCopy) FUZZ_CHECK(w.storage.readFile(w.slotPath).bytes == copy);
        w.run.frames(3);
    } else {
        FUZZ_CHECK(!e.LoadFailure.empty() && !e.LoadingGame);
        FUZZ_CHECK(worldRecords(e) == before);
    }
}

// Only the slot is left in its folder: the copy and what was set aside go.
void clearBesideSlot(SavedWorld& w) {
    for (const platform::FolderListing::Entry& entry : w.storage.listFolder(w.slotFolder).entries)
        if (entry.name != save::SlotFileName) w.storage.removeFile(save::JoinPath(w.slotFolder, entry.name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SavedWorld& w = world();
    Engine& e = w.run.engine();
    const std::span<const std::uint8_t> input(data, size);

    std::vector<std::uint8_t> stored(input.begin(), input.end());
    if (!fuzz::looksCompressed(input)) stored = save::EncodeStoredText(fuzz::textOf(data, size), e.main->settings().saveFileKey);
    w.storage.writeFile(w.slotPath, stored);
    loadChecked(w, false);

    w.storage.writeFile(w.slotPath, w.ownSave);
    FUZZ_CHECK(e.LoadGame(e.SaveSlotName) == 0);
    w.storage.writeFile(w.slotPath, std::vector<std::uint8_t>{});
    w.storage.writeFile(w.copyPath, stored);
    loadChecked(w, true);

    clearBesideSlot(w);
    w.storage.writeFile(w.slotPath, w.ownSave);
    FUZZ_CHECK(e.LoadGame(e.SaveSlotName) == 0);
    return 0;
}
