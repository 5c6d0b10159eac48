#pragma once
#include <string_view>

namespace platform {

// Whether text is well-formed UTF-8, as every string of a JSON file is: no
// overlong forms, no surrogates, nothing past U+10FFFF, no sequence cut short.
bool isUtf8(std::string_view text);

}  // namespace platform
