#pragma once
// Reading scenario words as numbers, truth values, points and comparisons.
// Each returns nothing when the word does not read, so the caller can say
// which argument was wrong.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/geometry.h"

namespace scenario {

// A whole number, optionally signed ("12", "-3"); nothing for "12x" or "1.5".
std::optional<int> parseInteger(std::string_view word);
// A finite decimal number ("3", "-0.5", "2e3"); nothing for "abc", "nan".
std::optional<double> parseNumber(std::string_view word);
// "true" or "false".
std::optional<bool> parseBool(std::string_view word);

// A point as one word "x,y" or as two number words "x" "y" from words[i].
struct PointWords {
    platform::Point point;
    size_t used = 0;  // 1 or 2
};
std::optional<PointWords> parsePoint(std::span<const std::string> words, size_t i);

enum class Compare { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
// "=", "==", "!=", "<", "<=", ">", ">=".
std::optional<Compare> parseCompare(std::string_view word);
bool compare(double a, Compare op, double b);
std::string_view compareText(Compare op);

// The word between two marks: inQuotes("x") is 'x'.
std::string inQuotes(std::string_view word, char mark = '\'');

// A number as a short text: "12", "12.5", "0.333".
std::string numberText(double value);

}  // namespace scenario
