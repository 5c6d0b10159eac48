#pragma once
// Key names a scenario may use instead of key codes (the stage's classic
// browser codes): escape, enter, space, tab, backspace, shift, control, alt,
// left, up, right, down, home, end, pageup, pagedown, insert, delete, f1..f12,
// the letters a..z, or the code as a number.
#include <optional>
#include <string>
#include <string_view>

namespace scenario {

// The key code of a name (any letter case) or of a number 0..255; nothing otherwise.
std::optional<int> keyCode(std::string_view nameOrCode);

// Every name keyCode knows, for messages and the documentation.
std::string keyNamesText();

}  // namespace scenario
