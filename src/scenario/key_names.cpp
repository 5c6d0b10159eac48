/*
 * Turns the key word of a scenario line into a key code. A word that starts with a digit is read
 * as a code and nothing else; other words are lowercased and tried as a table name, a single
 * letter and a function key, in that order. The same table supplies the names for error messages.
 */
#include "scenario/key_names.h"

#include <array>
#include <cctype>
#include <charconv>

#include "platform/stage.h"

namespace scenario {

namespace {

struct NamedKey {
    std::string_view name;
    int code;
};

namespace keys = platform::keys;

// Several names may share a code, as "enter" and "return" do. Names must be lowercase, since
// keyCode lowercases the word before comparing.
constexpr std::array<NamedKey, 21> namedKeys{{
    {"backspace", keys::Backspace}, {"tab", keys::Tab},    {"enter", keys::Enter},   {"return", keys::Enter},
    {"shift", keys::Shift},         {"control", keys::Control}, {"ctrl", keys::Control}, {"alt", 18},
    {"escape", keys::Escape},       {"esc", keys::Escape}, {"space", keys::Space},   {"pageup", 33},
    {"pagedown", 34},               {"end", 35},           {"home", 36},             {"left", keys::Left},
    {"up", keys::Up},               {"right", keys::Right}, {"down", keys::Down},    {"insert", 45},
    {"delete", 46},
}};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can be.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::optional<int> keyCode(std::string_view word) {
    if (word.empty()) return std::nullopt;
    if (std::isdigit(static_cast<unsigned char>(word.front()))) {
        int code = 0;
        auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), code);
        // The whole word must be digits, so "12a" is refused. "7" means code 7, not the key with
        // that digit on it.
        if (ec != std::errc{} || end != word.data() + word.size() || code < 0 || code > 255) return std::nullopt;
        return code;
    }
    std::string name = lower(word);
    for (const auto& k : namedKeys)
        if (k.name == name) return k.code;
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return 'A' + (name[0] - 'a');
    // A lone "f" was already taken as a letter above. "f5" gives F1 + 4; "f0" and "f13" fall
    // outside the range and yield nothing.
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (ec == std::errc{} && end == name.data() + name.size() && n >= 1 && n <= 12) return keys::F1 + n - 1;
    }
    return std::nullopt;
}

std::string keyNamesText() {
    std::string out;
    for (const auto& k : namedKeys) {
        out += k.name;
        out += ", ";
    }
    return out + "f1..f12, a..z, or a key code 0..255";
}

}  // namespace scenario
