// Conditions made only of game-flag terms, and random digit codes.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "engine/utilities.h"
#include "platform/random_source.h"

bool Engine::CheckConditions(std::string_view text) const
{
    if (text.empty()) return true;
    // Every ";"-separated term must hold; a trailing ";" adds an empty HAVE
    // term, which never holds.
    for (;;) {
        const size_t cut = text.find(';');
        const std::string_view term = text.substr(0, cut);
        const size_t at = term.find('@');
        const std::string_view key = at == std::string_view::npos ? std::string_view("HAVE") : term.substr(0, at);
        const std::string_view value = at == std::string_view::npos ? term : term.substr(at + 1);
        if (key == "HAVE" && !HasAction(engine_text::upperCase(value))) return false;
        if (key == "DONTHAVE" && HasAction(engine_text::upperCase(value))) return false;
        // Any other key (FLIP terms of costume rules, lower-case keys) holds here.
        if (cut == std::string_view::npos) return true;
        text = text.substr(cut + 1);
    }
}

std::string Engine::RandomDigitCode(int length, bool distinctDigits, bool allowZero)
{
    // Digits 0 to 9 with allowZero, else 1 to 9; distinct digits cannot make
    // a code longer than the digits there are.
    const int base = allowZero ? 0 : 1;
    const int values = 10 - base;
    if (distinctDigits) length = std::min(length, values);
    std::string unused;  // with distinct digits: the digits still free, ascending
    for (int d = base; d <= 9; ++d) unused += char('0' + d);
    std::string code;
    while (int(code.size()) < length) {
        // One uniform draw per digit, among the digits still allowed: never a retry loop.
        const int choices = distinctDigits ? int(unused.size()) : values;
        const int pick = std::min(int(std::floor(services.random.next() * choices)), choices - 1);
        const char digit = unused[size_t(pick)];
        if (distinctDigits) unused.erase(size_t(pick), 1);
        code += digit;
    }
    return code;
}
