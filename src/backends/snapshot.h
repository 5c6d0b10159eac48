#pragma once
// Drawing the stage into a PNG file, with the same drawing code as the window.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/stage.h"

namespace backends {

class TtfTextMeasurer;

struct SnapshotOptions {
    bool overlay = false;  // write each clip's instance name and current label
    platform::Color background{255, 255, 255, 255};
    // The font to draw text with. Unset: the stage's own measurer when it is
    // a TtfTextMeasurer, otherwise the default font is loaded for the call.
    const TtfTextMeasurer* text = nullptr;
};

// An RGBA picture in memory, rows top to bottom, 4 bytes per pixel (r, g, b, a).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // Transparent black outside the picture.
    platform::Color at(int x, int y) const;
};

// The stage drawn by the software renderer (no display needed), 800 x 480.
std::optional<Image> renderStageImage(const platform::Stage& stage, const SnapshotOptions& options, std::string& error);

// Writes the picture as a PNG through "<file>.tmp" renamed over file; on
// failure nothing is left behind.
bool writePng(const Image& image, const std::filesystem::path& file, std::string& error);

// Returns false and fills error on failure (no crash, no partial file left).
bool saveStagePng(const platform::Stage& stage, const std::filesystem::path& file, const SnapshotOptions& options,
                  std::string& error);

}  // namespace backends
