/*
 * Turns the JSON list of sounds into a map from name to duration and optional file path, and
 * collects error messages instead of throwing on malformed text. load reads the text within a size
 * limit and hands it to parse, which checks the entries one after another and adds those that
 * pass. A bad entry costs only itself, so a result can hold both usable sounds and errors, and
 * ok() tells whether there were any errors.
 */
#include "platform/sound_manifest.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/data_file.h"
#include "platform/storage.h"

namespace platform {

namespace {

// The index counts from 0: the third entry of m.json, named door, is labelled m.json: sounds[2]
// ("door"). This runs before the entry is checked, so the name is added only when it is there and
// is a string.
std::string entryLabel(std::string_view source, std::size_t index, const nlohmann::json& entry)
{
    std::string label = std::string(source) + ": sounds[" + std::to_string(index) + "]";
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
        label += " (\"" + entry["name"].get<std::string>() + "\")";
    }
    return label;
}

}  // namespace

SoundManifest::Result SoundManifest::parse(std::string_view jsonText, std::string_view sourceName,
                                           const std::filesystem::path& soundsFolder)
{
    Result result;
    // With the last argument false, bad JSON gives a discarded value instead of an exception.
    auto doc = nlohmann::json::parse(jsonText, nullptr, false);
    if (doc.is_discarded()) {
        result.errors.push_back(std::string(sourceName) + ": not valid JSON");
        return result;
    }
    if (!doc.is_object() || !doc.contains("sounds") || !doc["sounds"].is_array()) {
        result.errors.push_back(std::string(sourceName) + ": expected an object with an array \"sounds\"");
        return result;
    }
    const auto& list = doc["sounds"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        std::string label = entryLabel(sourceName, i, entry);
        if (!entry.is_object()) {
            result.errors.push_back(label + ": expected an object");
            continue;
        }
        // An unknown field is reported without a continue, so the entry can still be added while
        // ok() turns false.
        for (const auto& [key, value] : entry.items()) {
            if (key != "name" && key != "durationMs" && key != "file") {
                result.errors.push_back(label + ": unknown field \"" + key + "\"");
            }
        }
        if (!entry.contains("name") || !entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
            result.errors.push_back(label + ": field \"name\" must be a non-empty text");
            continue;
        }
        SoundInfo info;
        info.name = entry["name"].get<std::string>();
        // Only entries already kept count as listed: the first one wins, and a name whose earlier
        // entry was dropped can still be used.
        if (result.manifest.find(info.name)) {
            result.errors.push_back(label + ": the name is listed twice");
            continue;
        }
        if (!entry.contains("durationMs") || !entry["durationMs"].is_number()) {
            result.errors.push_back(label + ": field \"durationMs\" must be a number");
            continue;
        }
        info.durationMs = entry["durationMs"].get<double>();
        // NaN compares false with <= 0, so the finite check has to stand beside it.
        if (!std::isfinite(info.durationMs) || info.durationMs <= 0) {
            result.errors.push_back(label + ": field \"durationMs\" must be more than 0");
            continue;
        }
        if (entry.contains("file")) {
            if (!entry["file"].is_string()) {
                result.errors.push_back(label + ": field \"file\" must be a text");
                continue;
            }
            std::string file = entry["file"].get<std::string>();
            // Joining paths drops the left side when the right one is absolute, so an absolute
            // name must be refused before the join below. Whether the file exists is not checked.
            if (auto error = checkStoragePath(file)) {
                result.errors.push_back(label + ": field \"file\": " + *error);
                continue;
            }
            info.file = soundsFolder / file;
        }
        result.manifest.add(std::move(info));
    }
    return result;
}

SoundManifest::Result SoundManifest::load(const std::filesystem::path& manifestFile)
{
    DataFileRead read = readDataFile(manifestFile, MaxManifestBytes);
    if (read.missing || read.error) {
        Result result;
        result.errors.push_back(manifestFile.string() + ": cannot be read" + (read.error ? ": " + *read.error : ""));
        return result;
    }
    return parse(read.text, manifestFile.string(), manifestFile.parent_path());
}

// The pointer leads into the map: adding other names leaves it valid, but it must not outlive the
// manifest.
const SoundInfo* SoundManifest::find(std::string_view name) const
{
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundManifest::names() const
{
    std::vector<std::string> out;
    out.reserve(sounds_.size());
    for (const auto& [name, info] : sounds_) out.push_back(name);
    return out;
}

std::filesystem::path defaultSoundManifestPath()
{
    return std::filesystem::path(PEXO_ASSETS_DIR) / "sounds" / "manifest.json";
}

}  // namespace platform
