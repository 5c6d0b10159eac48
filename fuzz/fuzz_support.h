#pragma once
// Small helpers shared by the fuzz targets.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

namespace fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Whether bytes start like a zlib stream: a target reading a stored file
// takes such an input as the file's bytes, any other as the text to store.
inline bool looksCompressed(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x78 && ((bytes[0] << 8) | bytes[1]) % 31 == 0;
}

[[noreturn]] inline void failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, condition);
    std::abort();
}

}  // namespace fuzz

// A property every input must keep; a broken one aborts like a crash, so the
// fuzzer keeps the input.
#define FUZZ_CHECK(condition) ((condition) ? (void)0 : ::fuzz::failed(#condition, __FILE__, __LINE__))
