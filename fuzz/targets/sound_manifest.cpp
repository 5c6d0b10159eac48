// The sound manifest: the text of assets/sounds/manifest.json as the game
// reads it, then every sound it lists played through to its end on the
// frame clock (without a device), as the game's waits on sounds do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/sound.h"
#include "platform/sound_manifest.h"

namespace {

constexpr double FrameMs = 40;
constexpr int MaxFrames = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::textOf(data, size);
    platform::SoundManifest::Result parsed = platform::SoundManifest::parse(text, "manifest.json", "/sounds");
    platform::SoundSystem sound(std::move(parsed.manifest));
    for (const std::string& name : sound.manifest().names()) {
        const platform::SoundInfo* info = sound.manifest().find(name);
        FUZZ_CHECK(info != nullptr);
        sound.play(name, info->durationMs / 2, 2, 0.5);
    }
    for (int frame = 0; frame < MaxFrames && sound.playingCount() > 0; ++frame) sound.advance(FrameMs);
    sound.stopAll();
    return 0;
}
