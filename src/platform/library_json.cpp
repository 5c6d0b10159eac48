/*
 * Turns JSON values into typed ones and gathers what is wrong with them as lines of text. Each
 * FieldReader method tests the JSON type first, then the range or form, and on failure reports the
 * field and returns false or an empty optional, so callers must test the result before using it.
 * Compound readers such as rect and color build on the simpler ones, and the field-name and number
 * helpers word the messages.
 */
#include "platform/library_json.h"

#include "platform/library_checks.h"

#include <cmath>
#include <limits>

namespace platform::library {

// Builds "file: context: field: message"; an empty field is left out together with its colon.
void Diagnostics::error(std::string_view context, std::string_view field, std::string_view message) {
    std::string line = file_;
    line += ": ";
    line += context;
    line += ": ";
    if (!field.empty()) {
        line += field;
        line += ": ";
    }
    line += message;
    out_.push_back(std::move(line));
}

void Diagnostics::fileError(std::string_view message) { out_.push_back(file_ + ": " + std::string(message)); }

// Takes exactly '#' and six hex digits of either case, red in the highest byte: "#FF8000" gives
// 0xFF8000. Short forms such as "#F80" are refused by the length test.
std::optional<uint32_t> parseHexColor(std::string_view t) {
    if (t.size() != 7 || t[0] != '#') return std::nullopt;
    uint32_t v = 0;
    for (char c : t.substr(1)) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + uint32_t(d);
    }
    return v;
}

// The replace handler matters: by default dump throws on a string that is not UTF-8, and this text
// goes into messages about bad input. Long values are cut to 40 bytes, 37 plus the dots.
std::string describe(const Json& v) {
    std::string s = v.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return s;
}

// An empty prefix gives the bare name, so top-level fields get no leading dot.
std::string joinField(std::string_view prefix, std::string_view name) {
    if (prefix.empty()) return std::string(name);
    return std::string(prefix) + "." + std::string(name);
}

std::string indexField(std::string_view prefix, size_t index) {
    return std::string(prefix) + "[" + std::to_string(index) + "]";
}

namespace {
std::string got(const Json& v) { return std::string(", got ") + v.type_name(); }

}  // namespace

// Whole numbers print without a fraction or exponent, so 1e9 reads 1000000000. The 1e15 bound
// keeps the cast within int64_t and sends infinity to the JSON writer, which prints it, like NaN,
// as null.
std::string numberText(double d) {
    if (d == std::floor(d) && std::abs(d) < 1e15) return std::to_string(int64_t(d));
    return Json(d).dump();
}

bool FieldReader::isObject(const Json& v, std::string_view field) const {
    if (v.is_object()) return true;
    error(field, "expected an object" + got(v));
    return false;
}

bool FieldReader::isArray(const Json& v, std::string_view field) const {
    if (v.is_array()) return true;
    error(field, "expected an array" + got(v));
    return false;
}

void FieldReader::checkKeys(const Json& obj, std::string_view field, std::initializer_list<std::string_view> allowed) const {
    for (const auto& [key, value] : obj.items()) {
        // Keys starting with '_' are let through unreported, so a file can carry notes under them.
        if (!key.empty() && key[0] == '_') continue;
        bool known = false;
        for (auto a : allowed) known |= a == key;
        if (!known) error(joinField(field, key), "unknown field");
    }
}

// Goes by how the number is stored, not its value: 1.0 is a float in JSON and is refused, and the
// message then shows the number rather than just its type.
std::optional<int> FieldReader::integer(const Json& v, std::string_view field, int lo, int hi) const {
    if (!v.is_number_integer()) {
        error(field, "expected an integer" + (v.is_number() ? std::string(", got " + describe(v)) : got(v)));
        return std::nullopt;
    }
    // The JSON library stores parsed non-negative integers as unsigned. Read as signed,
    // 18446744073709551615 would turn into -1 and might pass a range that allows -1, so each kind
    // is compared in its own type.
    bool inRange = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(std::max(hi, 0)) && v.get<uint64_t>() >= uint64_t(std::max(lo, 0))
                                          : v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
    if (!inRange) {
        error(field, "must be from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " + describe(v));
        return std::nullopt;
    }
    return int(v.get<int64_t>());
}

std::optional<double> FieldReader::number(const Json& v, std::string_view field, double lo, double hi) const {
    if (!v.is_number()) {
        error(field, "expected a number" + got(v));
        return std::nullopt;
    }
    double d = v.get<double>();
    // isfinite is needed for NaN, which neither comparison would catch.
    if (!std::isfinite(d) || d < lo || d > hi) {
        error(field, "must be from " + numberText(lo) + " to " + numberText(hi) + ", got " + describe(v));
        return std::nullopt;
    }
    return d;
}

std::optional<double> FieldReader::number(const Json& v, std::string_view field) const {
    // Far beyond any stage coordinate, but keeps arithmetic finite.
    return number(v, field, -maxCoordinate, maxCoordinate);
}

std::optional<bool> FieldReader::boolean(const Json& v, std::string_view field) const {
    if (!v.is_boolean()) {
        error(field, "expected true or false" + got(v));
        return std::nullopt;
    }
    return v.get<bool>();
}

std::optional<std::string> FieldReader::string(const Json& v, std::string_view field, bool nonEmpty) const {
    if (!v.is_string()) {
        error(field, "expected a string" + got(v));
        return std::nullopt;
    }
    std::string s = v.get<std::string>();
    if (nonEmpty && s.empty()) {
        error(field, "must not be empty");
        return std::nullopt;
    }
    return s;
}

std::optional<Color> FieldReader::color(const Json& v, std::string_view field, double alpha) const {
    auto s = string(v, field);
    if (!s) return std::nullopt;
    auto hex = parseHexColor(*s);
    if (!hex) {
        error(field, "expected a colour \"#RRGGBB\", got " + describe(v));
        return std::nullopt;
    }
    return Color::rgb(*hex, alpha);
}

std::optional<Rect> FieldReader::rect(const Json& v, std::string_view field) const {
    if (!v.is_array() || v.size() != 4) {
        error(field, "expected [x, y, width, height], got " + describe(v));
        return std::nullopt;
    }
    // All four are read before any is tested, so one pass reports every bad element under its own
    // index. Width and height start at 0, while x and y may be negative.
    auto x = number(v[0], indexField(field, 0));
    auto y = number(v[1], indexField(field, 1));
    auto w = number(v[2], indexField(field, 2), 0, maxCoordinate);
    auto h = number(v[3], indexField(field, 3), 0, maxCoordinate);
    if (!x || !y || !w || !h) return std::nullopt;
    return Rect::of(*x, *y, *w, *h);
}

std::optional<Point> FieldReader::point(const Json& v, std::string_view field) const {
    if (!v.is_array() || v.size() != 2) {
        error(field, "expected [x, y], got " + describe(v));
        return std::nullopt;
    }
    auto x = number(v[0], indexField(field, 0));
    auto y = number(v[1], indexField(field, 1));
    if (!x || !y) return std::nullopt;
    return Point{*x, *y};
}

}  // namespace platform::library
