// The settings file: "settings.txt" (and the version file) in the game's
// folder, read by the storage set-up at start exactly as a run reads them.
// An input that starts like a zlib stream is taken as the file's bytes; any
// other input is the settings text, stored first in the scrambled and
// compressed form the game writes, so that the fuzzer reaches the fields.
// Settings that parse must come back unchanged from their own text form.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.h"
#include "save/save_files.h"
#include "support/engine_world.h"

namespace {

EngineWorld& world() {
    static EngineWorld w;
    return w;
}

void checkRoundTrip(std::string_view text) {
    const save::ParsedSettings first = save::ParseSettings(text);
    const save::ParsedSettings again = save::ParseSettings(save::FormatSettings(first.values));
    const save::SettingsValues& a = first.values;
    const save::SettingsValues& b = again.values;
    FUZZ_CHECK(a.language == b.language && a.volume == b.volume && a.musicOn == b.musicOn &&
               a.soundEffectsOn == b.soundEffectsOn && a.autoSave == b.autoSave && a.readingTime == b.readingTime);
    FUZZ_CHECK(a.readingTime >= 0 && a.readingTime <= 2 && a.volume >= 0 && a.volume <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    EngineWorld& w = world();
    const std::span<const std::uint8_t> input(data, size);
    const std::string folder = w.main.GameFolderName;
    // A damaged file of the last input was set aside in the game folder, which
    // may be the storage's root (a folder of no name that cannot be deleted).
    w.storage = platform::MemoryStorage();

    std::vector<std::uint8_t> stored(input.begin(), input.end());
    if (!fuzz::looksCompressed(input)) {
        checkRoundTrip(fuzz::textOf(data, size));
        stored = save::EncodeStoredText(fuzz::textOf(data, size), w.main.settings().saveFileKey);
    }
    w.storage.writeFile(save::JoinPath(folder, save::SettingsFileName), stored);
    w.storage.writeFile(save::JoinPath(folder, save::VersionFileName), stored);
    w.engine.InitStorage();
    FUZZ_CHECK(w.engine.ReadingTime >= 0 && w.engine.ReadingTime <= 2);
    FUZZ_CHECK(!w.main.Language.empty());
    return 0;
}
