// The kept art library: one snapshot file as a start finds it in the cache
// folder. Its header is made to match the body first (anyone who can write
// the cache can do so too), under the key the body names. A snapshot that
// is taken is then used as the game uses its art: every symbol is
// instantiated with its placed children, played for a few frames and drawn.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "backends/snapshot.h"
#include "backends/ttf_text_measurer.h"
#include "fuzz_support.h"
#include "platform/library.h"
#include "platform/library_snapshot.h"
#include "platform/stage.h"

namespace {

constexpr int FramesPlayed = 3;
constexpr std::size_t HeaderBytes = 8 + 4 + 8 + 8;

const backends::TtfTextMeasurer& font() {
    static const backends::TtfTextMeasurer measurer;
    return measurer;
}

// The key a body begins with (its length, then its text), else nothing.
std::string keyOf(std::string_view bytes) {
    if (bytes.size() < HeaderBytes + 4) return {};
    std::uint32_t length = 0;
    std::memcpy(&length, bytes.data() + HeaderBytes, 4);
    return std::string(bytes.substr(HeaderBytes + 4, length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = platform::library::resealSnapshot(std::string(fuzz::textOf(data, size)));
    platform::Library library;
    const platform::library::DecodedSnapshot read = library.readSnapshot(bytes, keyOf(bytes));
    FUZZ_CHECK(read.snapshot.has_value() == (library.size() != 0 || (read.snapshot && read.snapshot->symbols.empty())));
    if (!read.snapshot) {
        FUZZ_CHECK(!read.error.empty());
        return 0;
    }
    FUZZ_CHECK(library.checkReferences().ok());

    platform::Stage stage;
    if (font().ok()) stage.runtime().measurer = &font();
    library.attach(stage.runtime());
    backends::SnapshotOptions drawing;
    drawing.overlay = true;
    drawing.text = &font();
    for (const std::string& name : library.names()) {
        stage.setRoot(library.instantiate(name, "root", stage.runtime()));
        for (int frame = 0; frame < FramesPlayed; ++frame) stage.runFrame();
        std::string error;
        backends::renderStageImage(stage, drawing, error);
        stage.setRoot(nullptr);
    }
    return 0;
}
