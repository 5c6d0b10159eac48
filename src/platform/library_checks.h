#pragma once
// What every symbol of the library keeps to, however it was read: the JSON
// files' reader runs these checks on each symbol it made, and the kept
// snapshot's reader on each symbol it decoded, so the two accept the same.
#include <string_view>

#include "platform/library_json.h"
#include "platform/symbol.h"

namespace platform::library {

// The ranges of a symbol's values.
constexpr int maxFrames = 10000;            // longest timeline
constexpr double maxCoordinate = 1e9;       // far beyond any stage, but keeps arithmetic finite
constexpr double maxScale = 1000;
constexpr double maxCornerRadius = 1e6;
constexpr double maxStrokeWidth = 100;
constexpr double maxGlow = 100;             // a glow's blur and strength
constexpr double minTextSize = 1, maxTextSize = 500;
constexpr size_t languageCount = 7;         // a text in every language, or one for all

// Reports every value of s outside what a library file may say, under the
// reader's context; the parser has already reported what it refused, so on
// its symbols this finds nothing.
void checkSymbol(const Symbol& s, const FieldReader& r);

}  // namespace platform::library
