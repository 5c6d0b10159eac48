/*
 * Turns the values of a saved game into text and back, one at a time or as whole records. A
 * written value is a kind letter, a separator and a payload, while a value that has no such form
 * becomes a bare word. AppendValue picks the form, passing clips to encodeClip and lists to
 * appendList, which calls it back for each element; DecodeValue mirrors it and leaves registry
 * objects to decodeReference. Objects are stored as registry positions and clips as dotted paths
 * below the document root, so the registries, in the same order, and the clip tree must exist
 * before anything is read. A failed read leaves the target fields unchanged.
 */
#include "save/value_codec.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "engine/engine.h"
#include "engine/engine_state.h"
#include "platform/stage.h"
#include "save/save_files.h"
#include "scene/depth_sort_rule.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"
#include "scene/small_records.h"
#include "script/flow.h"
#include "script/task.h"
#include "ui/block.h"
#include "ui/block_admin.h"
#include "ui/voice.h"

namespace save {

namespace {

// Whole words written in place of a kind letter and payload. None has a separator at its second
// character, so DecodeValue tells them from ordinary values by that alone.
constexpr std::string_view Design = "DESIGN";
constexpr std::string_view Function = "FUNCTION";
constexpr std::string_view Error = "ERROR";

// Joins several lambdas into one visitor for std::visit, with overload resolution choosing the
// lambda for the type held.
template <class... F> struct Overloaded : F... { using F::operator()...; };
template <class... F> Overloaded(F...) -> Overloaded<F...>;

// --- numbers -------------------------------------------------------------------------------

bool isSpaceAt(std::string_view s, size_t i, size_t& width) {
    // The cast matters where char is signed: a byte such as 0xC2 would then be negative and the
    // comparisons below would not match it.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) { width = 1; return true; }
    // The no-break space in UTF-8. The length check comes first, so a text cut off after its lead
    // byte is not read past its end.
    if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0) { width = 2; return true; }
    // The UTF-8 byte order mark, which counts as space here as well.
    if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBB &&
        static_cast<unsigned char>(s[i + 2]) == 0xBF) { width = 3; return true; }
    return false;
}

// Drops spaces from both ends without copying, so the result points into the caller's text and is
// valid only as long as that text is.
std::string_view trimSpace(std::string_view s) {
    size_t width = 0;
    size_t begin = 0;
    while (begin < s.size() && isSpaceAt(s, begin, width)) begin += width;
    s.remove_prefix(begin);
    // From the end: the multi-byte spaces end in 0xA0 or 0xBF.
    for (bool trimmed = true; trimmed && !s.empty();) {
        trimmed = false;
        // Tries each possible width back from the end. The found width must equal the step back:
        // otherwise a one-byte space lying two bytes from the end would take the ordinary
        // character after it along.
        for (size_t w : {size_t(1), size_t(2), size_t(3)}) {
            if (s.size() >= w && isSpaceAt(s, s.size() - w, width) && width == w) {
                s.remove_suffix(w);
                trimmed = true;
                break;
            }
        }
    }
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Letters of either case count from 10, so 'f' and 'F' are both 15. The 99 for other characters is
// above every radix used here, so the one test d >= radix rejects bad characters and digits too
// large for the radix alike.
int digitValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 99;
}

// Builds the value digit by digit: "1F" in radix 16 gives 1, then 1 * 16 + 15 = 31. One bad digit
// makes the whole text NaN instead of ending the number early. Summing in a double means long
// inputs lose precision or reach infinity but do not overflow an integer.
double radixNumber(std::string_view digits, int radix) {
    if (digits.empty()) return std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    for (char c : digits) {
        const int d = digitValue(c);
        if (d >= radix) return std::numeric_limits<double>::quiet_NaN();
        value = value * radix + d;
    }
    return value;
}

// Unsigned decimal literal, already checked: out of range gives infinity or zero.
double decimalNumber(std::string_view text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // On an out-of-range result from_chars leaves value untouched and does not tell too large from
    // too small, so the rest of the function works out which it was.
    if (result.ec != std::errc::result_out_of_range) return value;
    // Magnitude from the digits before the point and the exponent.
    const size_t ePos = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, ePos);
    long exponent = 0;
    if (ePos != std::string_view::npos) {
        std::string_view e = text.substr(ePos + 1);
        const bool negative = !e.empty() && e[0] == '-';
        if (!e.empty() && (e[0] == '+' || e[0] == '-')) e.remove_prefix(1);
        // The cap keeps a very long exponent from overflowing long, and is far beyond what a
        // double can hold.
        for (char c : e) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        if (negative) exponent = -exponent;
    }
    const size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const size_t firstNonZero = whole.find_first_not_of('0');
    long magnitude = 0;
    if (firstNonZero != std::string_view::npos) {
        // Digits before the point, not counting leading zeros. For "1e400" this is 1, and 1 + 400
        // is positive, so the result is infinity.
        magnitude = long(whole.size() - firstNonZero);
    } else if (point != std::string_view::npos) {
        const std::string_view fraction = mantissa.substr(point + 1);
        const size_t nz = fraction.find_first_not_of('0');
        // Counts the zeros right after the point as a negative size. "0.001e-400" gives -2, and -2
        // - 400 is below zero, so the result is 0.
        magnitude = nz == std::string_view::npos ? -100000L : -long(nz);
    }
    return magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

// Accepts digits with an optional point and exponent, and must use up the whole text. "5." and
// ".5" pass, while ".", "1e" and "12px" fail. Signs are not accepted at the front, since
// TextNumber has removed them by then.
bool isDecimalLiteral(std::string_view s) {
    size_t i = 0;
    size_t intDigits = 0, fracDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// --- registries ----------------------------------------------------------------------------

// The position that leads back to the object: its Index when the registry
// agrees, else wherever the registry holds it; 0 when it holds it nowhere.
template <class Reg, class T>
int positionIn(const Reg& registry, T* object, int index) {
    // Positions start at 1, which leaves 0 free to mean "not held". The range is tested before the
    // registry is read, so a stale Index leads to the search below and not to a read outside the
    // registry.
    if (index >= 1 && index <= registry.count() && registry[index] == object) return index;
    return registry.indexOf(object);
}

// The entry at a position read from a save: nullptr unless it is a whole
// number within the registry.
template <class Reg>
auto entryAt(const Reg& registry, double number) {
    using Entry = std::remove_cvref_t<decltype(registry[1])>;
    // Written as a negated range test because NaN fails every comparison and so is rejected too.
    // The test also comes before the conversion to int, which is undefined for values an int
    // cannot hold.
    if (!(number >= 1 && number <= registry.count()) || number != std::floor(number)) return Entry{};
    return Entry(registry[int(number)]);
}

}  // namespace

// --- numbers and texts ---------------------------------------------------------------------

std::string NumberText(double number) {
    std::string out;
    AppendNumberText(out, number);
    return out;
}

// Appends the shortest decimal text that reads back as the same double, apart from negative zero,
// which is written "0". TextNumber reads every form produced here, including "NaN" and the
// infinities.
void AppendNumberText(std::string& out, double number) {
    if (std::isnan(number)) {
        out += "NaN";
        return;
    }
    if (std::isinf(number)) {
        out += number < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // Whole numbers well inside a double's exact range, most of what a save
    // holds, are their plain digits.
    if (number == std::trunc(number) && std::abs(number) < 1e15) {
        // Below 1e15 a whole number has at most 15 digits and a sign, so it fits both the buffer
        // and a long long.
        char whole[24];
        out.append(whole, size_t(std::to_chars(whole, whole + sizeof whole, static_cast<long long>(number)).ptr - whole));
        return;
    }
    if (number < 0) {
        out += '-';
        number = -number;
    }
    // The shortest digits that convert back, as d.ddde±x.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::scientific);
    const std::string_view sci(buffer, size_t(result.ptr - buffer));
    const size_t e = sci.find('e');
    std::string digits(1, sci[0]);
    // A single digit is written without a point, as in "5e-01", where e is 1; otherwise the point
    // at index 1 is skipped.
    if (e > 1) digits += sci.substr(2, e - 2);
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    const bool negativeExp = expText[0] == '-';
    // The sign is taken off by hand because from_chars does not accept a leading '+', and to_chars
    // writes one.
    expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    if (negativeExp) exponent = -exponent;

    // The layout depends on k, the count of digits, and n, the place of the point. 1234.5 gives
    // "12345" with n = 4, so "1234.5"; 0.00015 gives "15" with n = -3, so "0." and three zeros
    // before the digits. 1e21 has n = 22 and 1.5e-7 has n = -6, which are just outside the plain
    // forms and become "1e+21" and "1.5e-7".
    const int k = int(digits.size());
    const int n = exponent + 1;  // where the point goes, counted in digits
    if (k <= n && n <= 21) {
        out += digits + std::string(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, size_t(n)) + "." + digits.substr(size_t(n));
    } else if (-6 < n && n <= 0) {
        out += "0." + std::string(size_t(-n), '0') + digits;
    } else {
        out += digits[0];
        if (k > 1) out += "." + digits.substr(1);
        out += n - 1 >= 0 ? "e+" : "e-";
        out += std::to_string(std::abs(n - 1));
    }
}

// Reads the whole text as a number or gives NaN; trailing characters are not ignored. An empty or
// blank text is 0, so a caller that must tell "nothing" from zero has to check the text itself.
double TextNumber(std::string_view text) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::string_view s = trimSpace(text);
    if (s.empty()) return 0;
    // Tested before the sign is removed, so a signed form such as "-0x10" is not taken as
    // hexadecimal and ends as NaN. A bare "0x" is too short for this branch and is NaN as well.
    if (s.size() > 2 && s[0] == '0') {
        const char r = s[1];
        if (r == 'x' || r == 'X') return radixNumber(s.substr(2), 16);
        if (r == 'o' || r == 'O') return radixNumber(s.substr(2), 8);
        if (r == 'b' || r == 'B') return radixNumber(s.substr(2), 2);
    }
    double sign = 1;
    if (s[0] == '+' || s[0] == '-') {
        if (s[0] == '-') sign = -1;
        s.remove_prefix(1);
    }
    if (s == "Infinity") return sign * std::numeric_limits<double>::infinity();
    if (!isDecimalLiteral(s)) return nan;
    return sign * decimalNumber(s);
}

std::string EscapeText(std::string_view text) {
    std::string out;
    AppendEscapedText(out, text);
    return out;
}

// After this the text holds no raw line break and no '#', and each backslash in it starts a
// two-character pair. UnescapeText undoes exactly these four pairs, so an escape added here needs
// its counterpart there.
void AppendEscapedText(std::string& out, std::string_view text) {
    // Copied in runs between the characters that need an escape.
    while (!text.empty()) {
        const size_t plain = text.find_first_of("\\\r\n#");
        out += text.substr(0, plain);
        if (plain == std::string_view::npos) return;
        switch (text[plain]) {
            case '\\': out += "\\\\"; break;
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            default: out += "\\h"; break;  // '#'
        }
        text.remove_prefix(plain + 1);
    }
}

std::string UnescapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has no partner and is kept, which also keeps the lookup
        // of the next character within the text.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        // Pairs are taken from left to right in one pass. An escaped backslash followed by 'h'
        // therefore gives a backslash and an 'h', where replacing one escape after another could
        // wrongly make a '#'.
        switch (text[i + 1]) {
            case '\\': out += '\\'; break;
            case 'r': out += '\r'; break;
            case 'n': out += '\n'; break;
            case 'h': out += '#'; break;
            default: out += text[i]; continue;  // not an escape: kept as written
        }
        // Skips the second character of the pair. The default case jumps past this step, so the
        // character after an unknown backslash is still read in its own right.
        ++i;
    }
    return out;
}

// --- values --------------------------------------------------------------------------------

bool SaveValue::isUnset() const {
    // A null pointer of any kind counts as unset, but zero, false, an empty text and an empty list
    // do not: those are written with their own kind.
    return std::visit(Overloaded{
                          [](const Unset&) { return true; },
                          []<class T>(T* p) { return p == nullptr; },
                          [](const auto&) { return false; },
                      },
                      value);
}

SaveSerializer::SaveSerializer(const EngineState& state, platform::Clip* documentRoot, LogSink log)
    : state_(state), documentRoot_(documentRoot), log_(std::move(log)) {}

// The log sink keeps a reference to the engine, so the serializer must not be used after the
// engine is gone.
SaveSerializer SaveSerializer::ForEngine(Engine& engine) {
    return SaveSerializer(engine, engine.services.stage.root(),
                          [&engine](std::string_view line) { engine.writeLog(line); });
}

std::string SaveSerializer::EncodeValue(const SaveValue& value, std::string_view key,
                                        std::string_view separator) const {
    std::string out;
    AppendValue(out, value, key, separator);
    return out;
}

// Written straight onto the end of `out`: a save writes hundreds of
// thousands of values, and a string per value and per piece of it cost more
// than the writing itself.
void SaveSerializer::AppendValue(std::string& out, const SaveValue& value, std::string_view key,
                                 std::string_view separator) const {
    auto kind = [&](char letter) {
        out += letter;
        out += separator;
    };
    // Also catches null pointers, so the visitor below can read o->Index and pass clips on without
    // testing them.
    if (value.isUnset()) return kind('U');
    auto reference = [&](char letter, int position) {
        // An object its registry does not hold has no position to come back to, so the bare word
        // is written without a kind letter. An object at position 3 of Items is written as 'I',
        // the separator and "3".
        if (position <= 0) {
            out += Error;
            return;
        }
        kind(letter);
        char digits[16];
        out.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, position).ptr - digits));
    };
    const EngineState& s = state_;
    std::visit(
        Overloaded{
            [&](const Unset&) { kind('U'); },
            [&](double n) {
                kind('N');
                AppendNumberText(out, n);
            },
            [&](const std::string& t) {
                kind('S');
                AppendEscapedText(out, t);
            },
            [&](bool b) {
                kind('B');
                out += b ? 't' : 'f';
            },
            [&](objItem* o) { reference('I', positionIn(s.Items, o, o->Index)); },
            [&](Escena* o) { reference('E', positionIn(s.Scenes, o, o->Index)); },
            [&](Task* o) { reference('T', positionIn(s.Tasks, o, o->Index)); },
            [&](Flow* o) { reference('F', positionIn(s.Friends, o, o->Index)); },
            [&](VoiceAnimator* o) { reference('V', positionIn(s.Voices, o, o->Index)); },
            [&](DepthSortRule* o) { reference('L', positionIn(s.SortRules, o, o->Index)); },
            [&](VoiceDialog* o) { reference('D', positionIn(s.Dialogs, o, o->Index)); },
            [&](Gesture* o) { reference('G', positionIn(s.Gestures, o, o->Index)); },
            [&](MovieCharacterRecord* o) { reference('O', positionIn(s.MovieCharacters, o, o->Index)); },
            [&](SceneGroup* o) { reference('Z', s.SceneGroups.indexOf(o)); },
            [&](Block* o) { reference('K', s.DialogManager ? positionIn(s.DialogManager->Blocks, o, o->Index) : 0); },
            [&](platform::Clip* c) { out += encodeClip(c, key, separator); },
            [&](const SaveList& l) { appendList(out, l, key, separator); },
            [&](const FunctionValue&) { out += Function; },
            [&](const Unwritable&) { out += Error; },
        },
        value.value);
}

std::string SaveSerializer::encodeClip(const platform::Clip* clip, std::string_view key,
                                       std::string_view separator) const {
    // A clip named like the field that holds it is written as the bare word and not as a path.
    // List elements and values without a key pass an empty key and so skip this case.
    if (!key.empty() && clip->name() == key) return std::string(Design);
    const std::string path = GetDottedPath(clip);
    if (path == "U") return "U" + std::string(separator);
    // A name that is empty or holds the path separator cannot be found again.
    for (const platform::Clip* c = clip; c && c != documentRoot_; c = c->parent())
        if (c->name().empty() || c->name().find('.') != std::string::npos) return std::string(Error);
    return "M" + std::string(separator) + EscapeText(path);
}

void SaveSerializer::appendList(std::string& out, const SaveList& list, std::string_view key,
                                std::string_view separator) const {
    // Remembers where this list begins, so a failing element can take back everything written for
    // it without touching what `out` held before.
    const size_t start = out.size();
    out += 'A';
    out += separator;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += save_format::ArrayItemSeparator;
        const size_t element = out.size();
        // One level of lists only: the item separator cannot tell an inner
        // list's items from the outer ones, so an inner list cannot be written.
        if (list[i].is<SaveList>()) out += Error;
        else AppendValue(out, list[i], {}, save_format::ArrayFieldSeparator);
        // Compares the whole element, so a text that reads "ERROR" does not match: it begins with
        // its 'S' kind. One unwritable element turns the entire list into the bare word, since
        // leaving it out would shift the positions of those after it.
        if (std::string_view(out).substr(element) == Error) {
            if (log_) log_("No se pudo conseguir el elemento del arreglo:" + std::string(key));
            out.resize(start);
            out += Error;
            return;
        }
    }
}

// Reads one value written by AppendValue with the same separator. When `current` holds a list,
// that list is refilled, but only after all elements have been read, so a damaged element leaves
// it as it was.
Decoded SaveSerializer::DecodeValue(std::string_view text, std::string_view separator, SaveValue* current) const {
    // The kind must be exactly one character, so the first separator has to stand at index 1.
    // Later separators belong to the payload.
    const size_t at = separator.empty() ? std::string_view::npos : text.find(separator);
    if (at != 1) {
        // The bare words stand for values that are never restored; anything
        // else without a one-letter kind is a damaged line.
        if (text == Design || text == Function || text == Error) return {};
        return {{}, "línea ilegible: " + LogExcerpt(text, 40)};
    }
    const char kind = text[0];
    const std::string_view valueText = text.substr(at + separator.size());
    switch (kind) {
        case 'U': return {};
        case 'N': return {TextNumber(valueText), {}};
        case 'S': return {UnescapeText(valueText), {}};
        // Any payload other than "f" reads as true.
        case 'B': return {valueText != "f", {}};
        case 'M': {
            const std::string path = UnescapeText(valueText);
            const Resolved r = ResolveDottedPath(nullptr, path);
            if (r.failed) return {{}, "No se encontró la ruta: " + LogExcerpt(path)};
            return {r.clip, {}};
        }
        case 'A': {
            // One level of lists: an element of a list cannot be a list
            // itself (the writer refuses one), so "A&" inside a list, or as a
            // list element read alone, is damage rather than a shorter list.
            if (separator == save_format::ArrayFieldSeparator)
                return {{}, "lista dentro de una lista: " + LogExcerpt(text, 40)};
            SaveList filled;
            // Without this test an empty payload would be decoded as one empty element and
            // reported as an illegible line, so an empty list could not be read back.
            if (!valueText.empty()) {
                size_t start = 0;
                while (true) {
                    const size_t end = valueText.find(save_format::ArrayItemSeparator, start);
                    // Elements get no `current`, so they are built as new values and the list
                    // being replaced is not touched while reading goes on.
                    Decoded element = DecodeValue(valueText.substr(start, end == std::string_view::npos
                                                                              ? std::string_view::npos
                                                                              : end - start),
                                                  save_format::ArrayFieldSeparator);
                    if (!element.ok()) return element;
                    filled.push_back(std::move(element.value));
                    if (end == std::string_view::npos) break;
                    start = end + save_format::ArrayItemSeparator.size();
                }
            }
            // The same list object gets the new contents, so every holder sees them.
            if (current) {
                if (SaveList* list = current->get<SaveList>()) {
                    *list = std::move(filled);
                    return {*list, {}};
                }
            }
            return {std::move(filled), {}};
        }
        default: return decodeReference(kind, valueText);
    }
}

// Turns a kind letter and a position back into the object now at that place in its registry. The
// letters must match those in AppendValue one for one.
Decoded SaveSerializer::decodeReference(char kind, std::string_view valueText) const {
    const double n = TextNumber(valueText);
    const EngineState& s = state_;
    Decoded d;
    switch (kind) {
        case 'I': d = {entryAt(s.Items, n), {}}; break;
        case 'E': d = {entryAt(s.Scenes, n), {}}; break;
        case 'T': d = {entryAt(s.Tasks, n), {}}; break;
        case 'F': d = {entryAt(s.Friends, n), {}}; break;
        case 'V': d = {entryAt(s.Voices, n), {}}; break;
        case 'L': d = {entryAt(s.SortRules, n), {}}; break;
        case 'D': d = {entryAt(s.Dialogs, n), {}}; break;
        case 'G': d = {entryAt(s.Gestures, n), {}}; break;
        case 'O': d = {entryAt(s.MovieCharacters, n), {}}; break;
        case 'Z': d = {entryAt(s.SceneGroups, n), {}}; break;
        // Without a DialogManager the value stays unset and is reported below as out of range.
        case 'K': if (s.DialogManager) d = {entryAt(s.DialogManager->Blocks, n), {}}; break;
        default: return {{}, "tipo desconocido: " + std::string(1, kind)};
    }
    // A null reference is written unset, so a number that names no entry is damage.
    if (d.value.isUnset()) d.failure = "referencia fuera de rango: " + std::string(1, kind) + "%" +
                                       LogExcerpt(valueText, 20);
    return d;
}

bool SaveSerializer::DecodeInto(std::string_view text, SaveValue& field, std::string* failure) const {
    Decoded d = DecodeValue(text, save_format::FieldSeparator, &field);
    if (!d.ok()) {
        if (failure) *failure = d.failure;
        return false;
    }
    // When both are lists, DecodeValue has already refilled the field's own list, so assigning
    // again is skipped.
    if (!(field.is<SaveList>() && d.value.is<SaveList>())) field = std::move(d.value);
    return true;
}

// --- records -------------------------------------------------------------------------------

std::string SaveSerializer::EncodeRecord(std::span<const std::string_view> keys,
                                         std::span<const SaveValue> values) const {
    std::string record;
    // Every value ends with the line separator, the last one too, which is how DecodeRecord
    // notices a record cut off in its final line. Values beyond the keys are written with an empty
    // key.
    for (size_t k = 0; k < values.size(); ++k) {
        record += EncodeValue(values[k], k < keys.size() ? keys[k] : std::string_view{});
        record += save_format::SaveLineSeparator;
    }
    return record;
}

bool SaveSerializer::DecodeRecord(std::string_view record, std::span<SaveValue> fields, std::string* failure) const {
    // Everything is read and checked before any field changes.
    std::vector<Decoded> read;
    read.reserve(fields.size());
    size_t start = 0;
    // Reads as many lines as there are fields; whatever follows them in the record is not looked
    // at.
    while (read.size() < fields.size()) {
        const size_t end = record.find(save_format::SaveLineSeparator, start);
        if (end == std::string_view::npos) {
            if (failure)
                *failure = "Registro incompleto: " + std::to_string(read.size()) + " de " +
                           std::to_string(fields.size()) + " líneas";
            return false;
        }
        // No current value is passed here: doing so would refill a list before the later lines are
        // known to be readable.
        read.push_back(DecodeValue(record.substr(start, end - start)));
        if (!read.back().ok()) {
            if (failure) *failure = read.back().failure;
            return false;
        }
        start = end + save_format::SaveLineSeparator.size();
    }
    // Nothing in this second pass can report a failure, so the record is applied as a whole.
    for (size_t k = 0; k < fields.size(); ++k) {
        SaveList* list = fields[k].get<SaveList>();
        SaveList* fresh = read[k].value.get<SaveList>();
        if (list && fresh) *list = std::move(*fresh);  // the same list object, refilled
        else fields[k] = std::move(read[k].value);
    }
    return true;
}

// --- paths ---------------------------------------------------------------------------------

std::string SaveSerializer::GetDottedPath(const platform::Clip* clip) const {
    // "U" stands for a clip that has no path: null, the root itself, or one whose parents do not
    // lead to the root. encodeClip turns it into an unset value.
    if (!clip || !documentRoot_ || clip == documentRoot_) return "U";
    std::string path = clip->name();
    for (const platform::Clip* p = clip->parent(); p != documentRoot_; p = p->parent()) {
        if (!p) return "U";  // off the tree
        path = p->name() + "." + path;
    }
    return path;
}

// Walks down one name at a time from `root`, or from the document root when that is null. For
// "a.b", a missing "a" is a failure, while a missing "b" inside an existing "a" gives a null clip
// without failure.
SaveSerializer::Resolved SaveSerializer::ResolveDottedPath(platform::Clip* root, std::string_view path) const {
    platform::Clip* at = root ? root : documentRoot_;
    if (!at) return {};
    size_t start = 0;
    while (true) {
        const size_t end = path.find('.', start);
        const bool last = end == std::string_view::npos;
        const std::string_view name = path.substr(start, last ? std::string_view::npos : end - start);
        // An empty name, as in "a..b" or an empty path, matches no child and is handled like a
        // missing clip.
        platform::Clip* next = name.empty() ? nullptr : at->child(name);
        if (!next) return {nullptr, !last};
        if (last) return {next, false};
        at = next;
        start = end + 1;
    }
}

}  // namespace save
