// The art library's JSON: one library file as the game reads it, after the
// game's shared templates. A file that loads is then used as the game uses
// its art: every symbol it adds is instantiated with its placed children,
// played for a few frames and drawn (with the clip names over it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "backends/snapshot.h"
#include "backends/ttf_text_measurer.h"
#include "fuzz_support.h"
#include "platform/library.h"
#include "platform/stage.h"

namespace {

constexpr std::string_view FileName = "fuzz.json";
constexpr int FramesPlayed = 3;

// The library with the game's templates, which the other files may use.
const platform::Library& templatesOnly() {
    static const platform::Library library = [] {
        platform::Library l;
        l.loadFile(PEXO_ASSETS_DIR "/library/templates.json");
        return l;
    }();
    return library;
}

const backends::TtfTextMeasurer& font() {
    static const backends::TtfTextMeasurer measurer;
    return measurer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Library library = templatesOnly();
    const std::string_view text = fuzz::textOf(data, size);
    const platform::LoadReport report = library.loadText(text, FileName);
    library.checkReferences();
    if (!report.ok()) return 0;

    platform::Stage stage;
    if (font().ok()) stage.runtime().measurer = &font();
    library.attach(stage.runtime());
    backends::SnapshotOptions drawing;
    drawing.overlay = true;
    drawing.text = &font();
    for (const std::string& name : library.names()) {
        if (library.find(name)->sourceFile != FileName) continue;
        stage.setRoot(library.instantiate(name, "root", stage.runtime()));
        for (int frame = 0; frame < FramesPlayed; ++frame) stage.runFrame();
        std::string error;
        backends::renderStageImage(stage, drawing, error);
        stage.setRoot(nullptr);
    }
    return 0;
}
