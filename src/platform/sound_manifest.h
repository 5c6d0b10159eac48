#pragma once
// The list of the game's sounds (assets/sounds/manifest.json): each has a
// name, a duration and optionally an audio file. A sound without a file still
// lasts its duration, so everything that waits on a sound works without any
// audio assets.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SoundInfo {
    std::string name;
    double durationMs = 0;
    std::filesystem::path file;  // absolute, or empty when the sound has no file
};

class SoundManifest {
public:
    // Parses the manifest text. Every entry that checks is kept; each one that
    // does not is reported (naming the source, the entry and the field) and
    // left out. `soundsFolder` is where relative file names point.
    struct Result;
    static Result parse(std::string_view jsonText, std::string_view sourceName,
                        const std::filesystem::path& soundsFolder);
    // Reads the file first: only a regular file of at most MaxManifestBytes.
    static Result load(const std::filesystem::path& manifestFile);
    // The shipped manifest takes about a KB; a file far larger is no manifest.
    static constexpr std::uintmax_t MaxManifestBytes = 1u << 20;

    void add(SoundInfo info) { sounds_[info.name] = std::move(info); }
    const SoundInfo* find(std::string_view name) const;
    std::size_t size() const { return sounds_.size(); }
    std::vector<std::string> names() const;

private:
    std::map<std::string, SoundInfo, std::less<>> sounds_;
};

struct SoundManifest::Result {
    SoundManifest manifest;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// The manifest shipped with the game.
std::filesystem::path defaultSoundManifestPath();

}  // namespace platform
