// The saved game as the start finds it: the storage set-up (InitStorage)
// counts the slot, reads its header and, for a slot that does not read, looks
// at the copy of the save before it; in multi-file mode it first recovers a
// slot folder that a save killed between its two renames left without a save.
// The first byte of an input says where its rest lies ("0" to "3"):
//   0  the slot file "slot1.txt";
//   1  the copy "slot1.txt.bak" beside an empty slot;
//   2  multi-file mode, the folder "Player1.new" beside a missing slot folder;
//   3  multi-file mode, the folder "Player1.old" beside an empty slot folder.
// In the single-file places a rest that starts like a zlib stream is taken as
// the file's bytes, any other rest as the container's text, stored first in
// the form the game writes. In the multi-file places the rest is a container
// text whose packed files become files of their own (a rest that is no
// container is the header file alone).
// The start never loses a file: every byte string stored is still in the
// storage afterwards, wherever it was moved or set aside.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "save/save_files.h"
#include "save/slot_container.h"
#include "save/slot_folder.h"
#include "support/engine_world.h"

namespace {

EngineWorld& world() {
    static EngineWorld w;
    return w;
}

bool stillStored(const platform::MemoryStorage& storage, const std::vector<std::uint8_t>& bytes) {
    for (const auto& [path, held] : storage.files())
        if (held == bytes) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    EngineWorld& w = world();
    Engine& e = w.engine;
    const int place = data[0] % 4;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    const std::string_view text = fuzz::textOf(data + 1, size - 1);
    const std::string key = w.main.settings().saveFileKey;
    const std::string game = w.main.GameFolderName, slot = save::JoinPath(game, e.SaveSlotName);

    w.storage = platform::MemoryStorage();  // the game folder may be the storage's root
    e.SingleSlotFile = place < 2;
    e.nSavedGames = 0;
    e.SlotText.clear();
    e.StoredDataFingerprint = save::DataFingerprint(e);

    std::vector<std::vector<std::uint8_t>> written;
    const auto put = [&](const std::string& path, std::vector<std::uint8_t> bytes) {
        w.storage.writeFile(path, bytes);
        written.push_back(std::move(bytes));
    };
    if (place < 2) {
        std::vector<std::uint8_t> stored(rest.begin(), rest.end());
        if (!fuzz::looksCompressed(rest)) stored = save::EncodeStoredText(text, key);
        if (place == 1) put(save::JoinPath(slot, save::SlotFileName), {});
        put(save::JoinPath(slot, place == 0 ? save::SlotFileName : save::SlotCopyFileName), std::move(stored));
    } else {
        const std::string beside = slot + std::string(place == 2 ? save::NewSlotSuffix : save::OldSlotSuffix);
        if (place == 3) w.storage.createFolder(slot);
        save::ParsedSlot parsed = save::ParseSlotText(text);
        if (!parsed.ok()) parsed.files = {{std::string(save::HeaderFileName), std::string(text)}};
        for (const save::PackedFile& f : parsed.files)
            if (!platform::checkStoragePath(f.name) && f.name.find('/') == std::string::npos)
                put(save::JoinPath(beside, f.name), save::EncodeStoredText(f.text, key));
    }

    e.InitStorage();
    for (const std::vector<std::uint8_t>& bytes : written) FUZZ_CHECK(stillStored(w.storage, bytes));
    // An empty slot beside a copy lost its bytes: a damaged saved game.
    if (place == 1) FUZZ_CHECK(e.nSavedGames == 1 && e.SavedGameDamaged);
    if (place == 0 && !rest.empty()) FUZZ_CHECK(e.nSavedGames == 1);
    // A damaged slot matches no version unless its copy is continued.
    if (e.SavedGameDamaged && !e.SavedGameCopyReadable) FUZZ_CHECK(e.SavedGameVersion == "-1");
    // A recovered slot folder came whole from beside it.
    if (place >= 2 && w.storage.exists(save::JoinPath(slot, save::HeaderFileName)))
        FUZZ_CHECK(!w.storage.exists(slot + std::string(place == 2 ? save::NewSlotSuffix : save::OldSlotSuffix)));
    return 0;
}
