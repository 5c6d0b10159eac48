#pragma once
#include <string>
#include <string_view>

namespace platform {

// Whether text is well-formed UTF-8, as every string of a JSON file is: no
// overlong forms, no surrogates, nothing past U+10FFFF, no sequence cut short.
bool isUtf8(std::string_view text);

// Appends one code point (at most U+10FFFF) in UTF-8.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
