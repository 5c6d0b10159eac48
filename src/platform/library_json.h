#pragma once
// Shared pieces of the symbol library loader: the JSON type, the error list
// that names file, symbol and field, and typed field readers that report
// instead of throwing.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/geometry.h"

namespace platform::library {

// Object keys keep their file order (labels on one frame, error order).
using Json = nlohmann::ordered_json;
// Deepest nesting of values a library file may have.
constexpr int maxJsonDepth = 64;

// Collects load errors as lines "file: context: field: message".
class Diagnostics {
public:
    Diagnostics(std::string file, std::vector<std::string>& out) : file_(std::move(file)), out_(out), start_(out.size()) {}
    const std::string& file() const { return file_; }
    // context is "symbol 'name'", "symbols[3]", "template 'door'"...; an empty field is left out.
    void error(std::string_view context, std::string_view field, std::string_view message);
    // An error about the file as a whole.
    void fileError(std::string_view message);
    size_t count() const { return out_.size() - start_; }

private:
    std::string file_;
    std::vector<std::string>& out_;
    size_t start_;
};

// "#RRGGBB" as 0xRRGGBB.
std::optional<uint32_t> parseHexColor(std::string_view text);
// A JSON value for a message, cut short when long.
std::string describe(const Json& v);
// 12 or 0.5, without trailing zeros.
std::string numberText(double d);

// Reads typed fields of one symbol (or template use), reporting each wrong
// one under the reader's context.
class FieldReader {
public:
    FieldReader(Diagnostics& d, std::string context) : diag_(d), context_(std::move(context)) {}
    const std::string& context() const { return context_; }
    Diagnostics& diagnostics() const { return diag_; }
    void error(std::string_view field, std::string_view message) const { diag_.error(context_, field, message); }

    bool isObject(const Json& v, std::string_view field) const;
    bool isArray(const Json& v, std::string_view field) const;
    // Reports keys outside allowed; keys starting with "_" are comments.
    void checkKeys(const Json& obj, std::string_view field, std::initializer_list<std::string_view> allowed) const;

    std::optional<int> integer(const Json& v, std::string_view field, int lo, int hi) const;
    std::optional<double> number(const Json& v, std::string_view field, double lo, double hi) const;
    std::optional<double> number(const Json& v, std::string_view field) const;
    std::optional<bool> boolean(const Json& v, std::string_view field) const;
    std::optional<std::string> string(const Json& v, std::string_view field, bool nonEmpty = false) const;
    std::optional<Color> color(const Json& v, std::string_view field, double alpha = 1.0) const;
    // [x, y, w, h] with w, h >= 0.
    std::optional<Rect> rect(const Json& v, std::string_view field) const;
    // [x, y]
    std::optional<Point> point(const Json& v, std::string_view field) const;

private:
    Diagnostics& diag_;
    std::string context_;
};

// "a" + "b" -> "a.b"; "" + "b" -> "b".
std::string joinField(std::string_view prefix, std::string_view name);
std::string indexField(std::string_view prefix, size_t index);  // "children[3]"

}  // namespace platform::library
