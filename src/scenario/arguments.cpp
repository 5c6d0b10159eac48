/*
 * Turns single scenario words into typed values and turns numbers and comparisons back into text
 * for messages. The parsers accept a word only if all of it reads, and give an empty optional
 * otherwise. Nothing is kept between calls.
 */
#include "scenario/arguments.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace scenario {

std::optional<int> parseInteger(std::string_view word) {
    // std::from_chars takes a minus sign but no plus, so one leading plus is dropped here; a lone
    // "+" is then empty and gives nothing.
    if (word.starts_with('+')) word.remove_prefix(1);
    if (word.empty()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end test turns away "12x", and the error code turns away a value too large for int, such
    // as "99999999999".
    if (ec != std::errc{} || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<double> parseNumber(std::string_view word) {
    if (word.starts_with('+')) word.remove_prefix(1);
    if (word.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // std::from_chars reads "inf" and "nan" as numbers, so the finite test has to refuse them.
    if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> parseBool(std::string_view word) {
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

std::optional<PointWords> parsePoint(std::span<const std::string> words, size_t i) {
    if (i >= words.size()) return std::nullopt;
    std::string_view w = words[i];
    // A comma settles the one-word form: "3," followed by "4" gives nothing rather than falling
    // through to the two-word form.
    if (size_t comma = w.find(','); comma != std::string_view::npos) {
        auto x = parseNumber(w.substr(0, comma));
        auto y = parseNumber(w.substr(comma + 1));
        if (x && y) return PointWords{{*x, *y}, 1};
        return std::nullopt;
    }
    if (i + 1 >= words.size()) return std::nullopt;
    auto x = parseNumber(w);
    auto y = parseNumber(words[i + 1]);
    if (x && y) return PointWords{{*x, *y}, 2};
    return std::nullopt;
}

std::optional<Compare> parseCompare(std::string_view w) {
    if (w == "=" || w == "==") return Compare::Equal;
    if (w == "!=") return Compare::NotEqual;
    if (w == "<") return Compare::Less;
    if (w == "<=") return Compare::LessEqual;
    if (w == ">") return Compare::Greater;
    if (w == ">=") return Compare::GreaterEqual;
    return std::nullopt;
}

bool compare(double a, Compare op, double b) {
    switch (op) {
    case Compare::Equal: return a == b;
    case Compare::NotEqual: return a != b;
    case Compare::Less: return a < b;
    case Compare::LessEqual: return a <= b;
    case Compare::Greater: return a > b;
    case Compare::GreaterEqual: return a >= b;
    }
    return false;
}

std::string_view compareText(Compare op) {
    switch (op) {
    case Compare::Equal: return "=";
    case Compare::NotEqual: return "!=";
    case Compare::Less: return "<";
    case Compare::LessEqual: return "<=";
    case Compare::Greater: return ">";
    case Compare::GreaterEqual: return ">=";
    }
    return "?";
}

std::string inQuotes(std::string_view word, char mark) {
    std::string out;
    out.reserve(word.size() + 2);
    out += mark;
    out += word;
    out += mark;
    return out;
}

std::string numberText(double value) {
    char buf[32];
    // 12.5 prints as "12.500" and is trimmed to "12.5"; 100 prints as "100.000", and the trimming
    // of zeros stops at the point, so it stays "100". -0.0001 ends as "-0" and is turned into "0".
    std::snprintf(buf, sizeof buf, "%.3f", value);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

}  // namespace scenario
