#pragma once
// The reversible shift every save and settings file goes through before it is
// compressed: each 16-bit unit of the text is moved by one character of a
// fixed five-character key. It only keeps the files from being read at a
// glance; it is no protection, and every file is still checked as outside
// input when it is read back.
#include <string>
#include <string_view>

namespace save {

// The key is a product setting (MainSettings::saveFileKey): changing it makes
// every existing save unreadable. A key of other than five characters is
// refused by the settings and never reaches these.
inline constexpr std::size_t FileKeyLength = 5;

// Unit i is shifted by the key character at (i + 4) mod 5, modulo 2^16:
// the first unit by the key's fifth character, the second by its first.
// Both return a text of the same length as the one given.
std::u16string ScrambleText(std::u16string_view text, std::string_view key);
std::u16string UnscrambleText(std::u16string_view text, std::string_view key);

}  // namespace save
