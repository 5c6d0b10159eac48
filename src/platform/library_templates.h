#pragma once
// Templates: a symbol entry {"template": NAME, params...} stands for the
// symbols the template makes. Built-in templates are written in C++
// (library_builtins.cpp); files may define more in their "templates" object
// as JSON in which "$param" and "${param}" are replaced.
#include <map>
#include <string>
#include <vector>

#include "platform/library_json.h"

namespace platform::library {

enum class ParamType { Any, Number, Integer, String, Bool, Array, Object, StringOrObject };

struct ParamSpec {
    std::string name;
    ParamType type = ParamType::Any;
    Json fallback;  // null: the parameter is required
    double lo = -1e9, hi = 1e9;  // Number and Integer only
};

// Checks a use's parameters against specs (unknown, missing, wrong type or
// range) and returns them complete with defaults; nothing when any is wrong.
std::optional<Json> resolveParams(const Json& use, const std::vector<ParamSpec>& specs, std::string_view templateName,
                                  const FieldReader& reader);

struct JsonTemplate {
    std::string sourceFile;
    std::vector<ParamSpec> params;  // type follows the default's JSON type
    Json symbols;                   // array of symbol entries (may use templates)
};

// The JSON templates a library has loaded, by name.
struct TemplateStore {
    std::map<std::string, JsonTemplate> templates;
    // Names the files that made these templates, by name and contents: two
    // stores of equal keys hold the same templates.
    std::string contentKey;
};

// Checks a file's "templates" object; good definitions are added to out.
void parseTemplates(const Json& defs, const TemplateStore* loaded, Diagnostics& diag,
                    std::map<std::string, JsonTemplate>& out);

// A plain symbol entry and where in the file it came from.
struct ExpandedEntry {
    Json symbol;
    size_t index = 0;          // in the file's "symbols"
    std::string templateName;  // the template use that made it, if any
    std::string useName;       // that use's "name"
    // "symbol 'mcCaja_Graph' (template 'prop' for 'mcCaja')" for its errors.
    std::string context() const { return contextOf(symbol); }
    // The same for another entry made by the same use.
    std::string contextOf(const Json& entry) const;
};

// Replaces template uses by plain symbol entries.
class TemplateExpander {
public:
    TemplateExpander(const TemplateStore* loaded, const std::map<std::string, JsonTemplate>& local, Diagnostics& diag)
        : loaded_(loaded), local_(local), diag_(diag) {}
    // Appends to out the plain entries that entry (the file's symbols[index])
    // stands for; a plain entry is moved there, not copied.
    void expand(Json&& entry, size_t index, std::vector<ExpandedEntry>& out) {
        expand(std::move(entry), {{}, index, {}, {}}, out, 0);
    }

    static constexpr int maxNesting = 8;
    // Values all JSON template uses of one file may make: bodies that
    // repeat their parameters cannot grow without end.
    static constexpr size_t maxValues = 500'000;
    bool exhausted() const { return budget_.exceeded; }

    struct Budget {
        size_t left = maxValues;
        bool exceeded = false;
        bool spend(size_t n) {
            if (!exceeded && n > left) exceeded = true;
            if (exceeded) return false;
            left -= n;
            return true;
        }
    };

private:
    // origin: the file's use that this expansion started from.
    void expand(Json&& entry, ExpandedEntry origin, std::vector<ExpandedEntry>& out, int depth);
    const JsonTemplate* findJson(const std::string& name) const;

    const TemplateStore* loaded_;
    const std::map<std::string, JsonTemplate>& local_;
    Diagnostics& diag_;
    Budget budget_;
};

}  // namespace platform::library
