// The art library's JSON: one library file as the game reads it, after the
// game's shared templates. A file that loads is then used as the game uses
// its art: every symbol it adds is instantiated with its placed children,
// played for a few frames and drawn (with the clip names over it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "art_play.h"
#include "fuzz_support.h"
#include "platform/library.h"

namespace {

constexpr std::string_view FileName = "fuzz.json";

// The library with the game's templates, which the other files may use.
const platform::Library& templatesOnly() {
    static const platform::Library library = [] {
        platform::Library l;
        l.loadFile(PEXO_ASSETS_DIR "/library/templates.json");
        return l;
    }();
    return library;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Library library = templatesOnly();
    const std::string_view text = fuzz::textOf(data, size);
    const platform::LoadReport report = library.loadText(text, FileName);
    library.checkReferences();
    if (!report.ok()) return 0;
    fuzz::playSymbols(library, [](const platform::Symbol& s) { return s.sourceFile == FileName; });
    return 0;
}
