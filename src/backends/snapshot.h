#pragma once
// Drawing the stage into a PNG file, with the same drawing code as the window.
#include <filesystem>
#include <string>

#include "platform/stage.h"

namespace backends {

struct SnapshotOptions {
    bool overlay = false;  // write each clip's instance name and current label
};

// Returns false and fills error on failure (no crash, no partial file left).
bool saveStagePng(const platform::Stage& stage, const std::filesystem::path& file, const SnapshotOptions& options,
                  std::string& error);

}  // namespace backends
