// The kept art library: one snapshot file as a start finds it in the cache
// folder. Its header is made to match the body first (anyone who can write
// the cache can do so too), under the key the body names. A snapshot that
// is taken is then used as the game uses its art: every symbol is
// instantiated with its placed children, played for a few frames and drawn.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "art_play.h"
#include "fuzz_support.h"
#include "platform/library.h"
#include "platform/library_snapshot.h"

namespace {

constexpr std::size_t HeaderBytes = 8 + 4 + 8 + 8;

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
    if (!read.snapshot) {
        FUZZ_CHECK(!read.error.empty() && library.size() == 0);
        return 0;
    }
    FUZZ_CHECK(library.size() == read.snapshot->symbols.size());
    FUZZ_CHECK(library.checkReferences().ok());
    fuzz::playSymbols(library, [](const platform::Symbol&) { return true; });
    return 0;
}
