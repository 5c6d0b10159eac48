/*
 * Turns short texts into numbers, answers and names. Conditions go through compareValues, which
 * reads both sides with toNumber for every operator but equality, and the hexadecimal digit helper
 * serves both number reading and unescaping. The functions share no state, so they can be called
 * in any order. Text that does not fit gives NaN, an empty optional, a default name or a warning
 * instead of an exception.
 */
#include "engine/utilities.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/utf8.h"

namespace engine_text {

std::string upperCase(std::string_view text) {
    std::string out(text);
    // The cast is needed: where char is signed, a byte above 0x7F would reach toupper as a
    // negative value, which is undefined behaviour.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view t) {
    while (!t.empty() && isBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back())) t.remove_suffix(1);
    return t;
}

char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
// A hexadecimal digit's value; -1 for any other character.
int hexDigit(char c) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return -1;
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : lower(c) - 'a' + 10;
}

}  // namespace

double toNumber(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) return 0;
    // The platform's two other forms: a signed "Infinity" and an unsigned
    // hexadecimal integer ("0x1A"). Nothing else that strtod takes ("inf",
    // "nan", hexadecimal fractions) is a number.
    std::string_view unsignedPart = t;
    const bool negative = t.front() == '-';
    if (negative || t.front() == '+') unsignedPart.remove_prefix(1);
    if (unsignedPart == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // "0x1A" adds up as 1, then 1 * 16 + 10 = 26; summing in a double means a long text loses
    // precision instead of wrapping round. A bare "0x" is too short and "-0x1A" does not begin
    // with 0, so both go on to the character check below, where the x makes them NaN.
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        double value = 0;
        for (char c : t.substr(2)) {
            const int digit = hexDigit(c);
            if (digit < 0) return std::numeric_limits<double>::quiet_NaN();
            value = value * 16 + digit;
        }
        return value;
    }
    const std::string s(t);
    const char* begin = s.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // strtod also reads "inf", "nan" and hexadecimal; only plain decimal numbers count.
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::numeric_limits<double>::quiet_NaN();
    // strtod stops at the first character it cannot use, after "1.5" in "1.5.2" and at once in
    // "-", so any remainder means the text is not wholly a number.
    if (end != begin + s.size()) return std::numeric_limits<double>::quiet_NaN();
    return v;
}

std::optional<bool> compareValues(std::string_view left, std::string_view op, std::string_view right) {
    // Equality compares the characters, the other operators compare numbers: "1" and "1.0" fail
    // "==" but pass ">=".
    if (op == "=" || op == "==") return left == right;
    const double a = toNumber(left), b = toNumber(right);
    if (op == ">") return a > b;
    if (op == "<") return a < b;
    if (op == ">=") return a >= b;
    if (op == "<=") return a <= b;
    if (op == "!=") return !(a == b);
    return std::nullopt;
}

std::string replaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    std::string out;
    if (find.empty()) {
        // Split at every character and joined again: the replacement goes
        // between characters (whole UTF-8 sequences), not at either end.
        for (size_t i = 0; i < text.size(); ++i) {
            // In UTF-8 the bytes after the first of a sequence have the form 10xxxxxx, and a
            // replacement put before one would split the character. "abc" with "-" gives "a-b-c".
            const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
            if (i > 0 && !continuation) out.append(replacement);
            out.push_back(text[i]);
        }
        return out;
    }
    size_t from = 0;
    // The search goes on behind the match in the source text, so the replacement itself is not
    // searched: "a" replaced by "aa" turns "aba" into "aabaa" and ends.
    for (size_t at; (at = text.find(find, from)) != std::string_view::npos; from = at + find.size()) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
    }
    out.append(text.substr(from));
    return out;
}

namespace {

// The callers pass two or four digits, so the value is at most 65535 and cannot overflow.
std::optional<unsigned> hexValue(std::string_view digits) {
    unsigned value = 0;
    for (char c : digits) {
        const int digit = hexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + unsigned(digit);
    }
    return value;
}

void appendUtf8(std::string& out, unsigned code) {
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // half of a pair: no character of its own
    platform::appendUtf8(out, code);
}

}  // namespace

std::string unescapeText(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            // The longer form is tried first; if its digits are bad, the "%" falls through and is
            // copied as it stands. "%41" gives 65, the letter A, and "%E9" gives the character
            // U+00E9 as two UTF-8 bytes, not one raw byte. Each jump skips all but the last
            // character of the escape, which the loop's own step passes.
            if (i + 5 < text.size() && (text[i + 1] == 'u' || text[i + 1] == 'U'))
                if (auto code = hexValue(text.substr(i + 2, 4))) {
                    appendUtf8(out, *code);
                    i += 5;
                    continue;
                }
            if (i + 2 < text.size())
                if (auto byte = hexValue(text.substr(i + 1, 2))) {
                    appendUtf8(out, *byte);
                    i += 2;
                    continue;
                }
        }
        out += text[i];
    }
    return out;
}

bool listContains(std::string_view list, std::string_view id) {
    size_t from = 0;
    while (true) {
        size_t at = list.find(';', from);
        std::string_view entry = list.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        if (entry == id) return true;
        if (at == std::string_view::npos) return false;
        // After a closing ";" this equals the list's size, which substr allows: "a;" has the
        // entries "a" and an empty one.
        from = at + 1;
    }
}

GameVersionResult gameVersionOf(std::string_view versionText) {
    std::string_view major = trim(versionText.substr(0, versionText.find('.')));
    int value = 0;
    bool digits = !major.empty();
    for (char c : major) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (digits) {
        auto [p, ec] = std::from_chars(major.data(), major.data() + major.size(), value);
        // Digits too large for an int make from_chars report an error, so "99999999999.1" ends in
        // the warning below with version 0.
        if (ec == std::errc() && p == major.data() + major.size()) return {value, {}};
    }
    return {0, "The application version '" + std::string(versionText) + "' has no major number; GameVersion=0"};
}

std::string deviceLanguageName(std::string_view code) {
    if (code == "es") return "Spanish";
    if (code == "en") return "English";
    if (code == "pt") return "Portugues";
    if (code == "de") return "Aleman";
    if (code == "fr") return "Frances";
    if (code == "it") return "Italiano";
    if (code == "ru") return "Ruso";
    return "English";
}

std::string languageCode(std::string_view name) {
    struct Entry {
        std::string_view name, code;
    };
    static constexpr Entry table[] = {{"Spanish", "es"},  {"English", "en"},  {"Portugues", "pt"},
                                      {"Frances", "fr"},  {"Aleman", "de"},   {"Italiano", "it"},
                                      {"Ruso", "ru"},     {"Chino", "zh"},    {"Japones", "ja"}};
    for (const auto& e : table)
        if (e.name == name) return std::string(e.code);
    return "en";
}

std::string roomScriptClassName(std::string_view name) {
    auto firstThenLower = [](std::string_view t) {
        std::string w;
        for (size_t i = 0; i < t.size(); ++i) w += i == 0 ? t[i] : lower(t[i]);
        return w;
    };
    std::string word;
    size_t room = name.find("_ROOM");
    // Tested first, so it decides when an id holds both marks. "KITCHEN_ROOM" keeps its underscore
    // and gives "QV_Kitchen_roomTasks", while "CUARTO_AZUL" loses it and gives
    // "QV_CuartoAzulTasks".
    if (room != std::string_view::npos && room > 0) {
        word = firstThenLower(name);
    } else if (name.find("CUARTO_") != std::string_view::npos) {
        bool start = true;
        for (char c : name) {
            if (c == '_') {
                start = true;
                continue;
            }
            word += start ? upper(c) : lower(c);
            start = false;
        }
    } else {
        word = firstThenLower(name);
    }
    return "QV_" + word + "Tasks";
}

}  // namespace engine_text
