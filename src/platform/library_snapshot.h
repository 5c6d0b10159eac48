#pragma once
// A loaded art library as one binary file: what reading, expanding and
// checking the JSON files made, so that the next start of the same program
// over the same files reads it instead. The file is outside input: it is
// refused, never trusted, when it is short, damaged or of other files.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/symbol.h"

namespace platform::library {

struct TemplateStore;

struct Snapshot {
    std::vector<std::shared_ptr<const Symbol>> symbols;
    std::shared_ptr<const TemplateStore> templates;  // null: the files defined none
    int symbolsLoaded = 0;
};

// Names what a snapshot was made from: this build of the program and the
// name and contents of every file, in load order. Nothing when the running
// program cannot be told apart from another build.
std::optional<std::string> snapshotKey(const std::vector<std::pair<std::string, std::string>>& filesInOrder);

std::string encodeSnapshot(const Snapshot& snapshot, std::string_view key);
struct DecodedSnapshot {
    std::optional<Snapshot> snapshot;
    // Sound, but made by another build or from other files: no fault, the
    // usual case after an update.
    bool stale = false;
    std::string error;  // why there is no snapshot
};
// Decodes and checks a snapshot: every symbol and template must be one the
// files' reader could have made, else it is refused with the first reason.
DecodedSnapshot decodeSnapshot(std::string_view bytes, std::string_view key);
// The same file with its header's length and checksum made to match its
// body, for tests and fuzzing that change the body.
std::string resealSnapshot(std::string bytes);

// Where this program keeps its snapshot: $XDG_CACHE_HOME/pexo, else
// $HOME/.cache/pexo; one file per program file, so builds beside each other
// do not take turns overwriting it. Nothing when neither is set.
std::optional<std::filesystem::path> defaultSnapshotFile(const EnvLookup& env);

}  // namespace platform::library
