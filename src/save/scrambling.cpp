#include "save/scrambling.h"

namespace save {
namespace {

// A key of the wrong length shifts nothing rather than reading past it.
char16_t keyUnit(std::string_view key, std::size_t position) {
    if (key.size() != FileKeyLength) return 0;
    return static_cast<char16_t>(static_cast<unsigned char>(key[(position + 4) % FileKeyLength]));
}

}  // namespace

std::u16string ScrambleText(std::u16string_view text, std::string_view key) {
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char16_t>(text[i] + keyUnit(key, i));
    return out;
}

std::u16string UnscrambleText(std::u16string_view text, std::string_view key) {
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char16_t>(text[i] - keyUnit(key, i));
    return out;
}

}  // namespace save
