/*
 * Checks template definitions and turns template uses into plain symbol entries. A file's
 * definitions are checked against their own parameter lists; a use has its parameters checked and
 * completed, then its body is filled in and expanded again for the uses inside it, while built-in
 * templates deliver finished symbols in one step. Errors go to a shared Diagnostics rather than
 * through return values, so steps compare its count before and after and drop their result when it
 * moved. One value budget runs through all expansions of an expander.
 */
#include "platform/library_templates.h"

#include <functional>

#include "platform/library_builtins.h"
#include "platform/library_parser.h"

namespace platform::library {

namespace {

const char* typeWord(ParamType t) {
    switch (t) {
    case ParamType::Any: return "a value";
    case ParamType::Number: return "a number";
    case ParamType::Integer: return "an integer";
    case ParamType::String: return "a string";
    case ParamType::Bool: return "true or false";
    case ParamType::Array: return "an array";
    case ParamType::Object: return "an object";
    case ParamType::StringOrObject: return "a string or an object";
    }
    return "a value";
}

bool hasType(const Json& v, ParamType t) {
    switch (t) {
    case ParamType::Any: return true;
    case ParamType::Number: return v.is_number();
    case ParamType::Integer: return v.is_number_integer();
    case ParamType::String: return v.is_string();
    case ParamType::Bool: return v.is_boolean();
    case ParamType::Array: return v.is_array();
    case ParamType::Object: return v.is_object();
    case ParamType::StringOrObject: return v.is_string() || v.is_object();
    }
    return false;
}

// A template's default decides what a use may pass: both 2 and 2.5 give Number, so an integer
// default does not bar fractions. A null default gives Any, and as the fallback it makes the
// parameter required.
ParamType typeOf(const Json& v) {
    if (v.is_number_integer() || v.is_number_float()) return ParamType::Number;
    if (v.is_string()) return ParamType::String;
    if (v.is_boolean()) return ParamType::Bool;
    if (v.is_array()) return ParamType::Array;
    if (v.is_object()) return ParamType::Object;
    return ParamType::Any;
}

bool isIdentifier(std::string_view s) {
    if (s.empty()) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    return true;
}

// Replaces "$name" (a whole string: the parameter's value, of any type) and
// "${name}" (inside text) by parameters; "$$" is a literal "$". lookup
// returns nullptr for an undeclared name. Errors go to fail.
// Values in a JSON value, itself included.
size_t valueCount(const Json& v) {
    // Object keys are not counted: [1, [2, 3]] makes 5, one for each array and each number.
    size_t n = 1;
    if (v.is_structured())
        for (const auto& e : v) n += valueCount(e);
    return n;
}

// After a failed lookup the copy holds null or incomplete text, so the caller has to notice the
// call to fail and drop the result.
class Substitution {
public:
    using Lookup = std::function<const Json*(const std::string&)>;
    using Fail = std::function<void(const std::string& message)>;
    // budget, when given, limits how many values the substitution makes.
    Substitution(Lookup lookup, Fail fail, TemplateExpander::Budget* budget = nullptr)
        : lookup_(std::move(lookup)), fail_(std::move(fail)), budget_(budget) {}

    Json apply(const Json& v) const {
        if (!spend(1)) return nullptr;
        if (v.is_string()) return string(v.get<std::string>());
        if (v.is_array()) {
            Json out = Json::array();
            for (const auto& e : v) out.push_back(apply(e));
            return out;
        }
        if (v.is_object()) {
            Json out = Json::object();
            // Keys go through text, so "${name}" is replaced in a key but a bare "$name" stays as
            // it is. Of two keys that come out equal, the later value stays.
            for (const auto& [k, e] : v.items()) out[text(k)] = apply(e);
            return out;
        }
        return v;
    }

private:
    Json string(const std::string& s) const {
        // "$size" gives the parameter's value with its type kept. "$$size" and "$5" are not a '$'
        // with an identifier and go on to text, which makes "$size" and "$5" of them.
        if (s.size() > 1 && s[0] == '$' && isIdentifier(std::string_view(s).substr(1))) {
            const Json* p = lookup_(s.substr(1));
            if (!p) {
                fail_("unknown parameter '" + s + "'");
                return nullptr;
            }
            // The reference itself has already cost 1, so a parameter that is an array of three
            // numbers costs 5 in all. It is paid before the copy, so a value beyond the budget is
            // not copied.
            if (!spend(valueCount(*p))) return nullptr;
            return *p;
        }
        return text(s);
    }

    std::string text(const std::string& s) const {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] != '$' || i + 1 >= s.size()) {
                out += s[i];
            } else if (s[i + 1] == '$') {
                out += '$';
                ++i;
            } else if (s[i + 1] == '{') {
                size_t close = s.find('}', i + 2);
                if (close == std::string::npos) {
                    fail_("unclosed '${' in '" + s + "'");
                    return out;
                }
                // In "x${ab}y" i is 1 and close is 5, so the name is the 2 characters from
                // position 3; the loop goes on after the brace.
                std::string name = s.substr(i + 2, close - i - 2);
                const Json* p = lookup_(name);
                if (!p)
                    fail_("unknown parameter '${" + name + "}'");
                else if (p->is_string())
                    out += p->get<std::string>();
                else if (p->is_number() || p->is_boolean())
                    out += p->dump();
                else
                    fail_("parameter '" + name + "' is " + p->type_name() + " and cannot go into text");
                i = close;
            } else {
                out += s[i];
            }
        }
        return out;
    }

    bool spend(size_t n) const {
        if (!budget_) return true;
        // Once exceeded, the budget stays so. The message comes at the first crossing, and later
        // calls return false without another.
        const bool before = budget_->exceeded;
        if (budget_->spend(n)) return true;
        if (!before) fail_("templates make more than " + std::to_string(TemplateExpander::maxValues) + " values");
        return false;
    }

    Lookup lookup_;
    Fail fail_;
    TemplateExpander::Budget* budget_;
};

}  // namespace

std::optional<Json> resolveParams(const Json& use, const std::vector<ParamSpec>& specs, std::string_view templateName,
                                  const FieldReader& r) {
    const std::string of = " (template '" + std::string(templateName) + "')";
    bool ok = true;
    for (const auto& [key, v] : use.items()) {
        if (key == "template" || (!key.empty() && key[0] == '_')) continue;
        bool known = false;
        for (const auto& s : specs) known |= s.name == key;
        if (!known) {
            r.error(key, "unknown parameter" + of);
            ok = false;
        }
    }
    Json out = Json::object();
    for (const auto& s : specs) {
        if (!use.contains(s.name)) {
            if (s.fallback.is_null()) {
                r.error(s.name, "missing parameter" + of);
                ok = false;
            } else {
                // Defaults go in as they stand, without the type and range checks below.
                out[s.name] = s.fallback;
            }
            continue;
        }
        const Json& v = use[s.name];
        if (!hasType(v, s.type)) {
            r.error(s.name, std::string("expected ") + typeWord(s.type) + ", got " + v.type_name() + of);
            ok = false;
            continue;
        }
        if (s.type == ParamType::Number || s.type == ParamType::Integer) {
            double d = v.get<double>();
            // The negated form also refuses NaN, which fails both comparisons.
            if (!(d >= s.lo && d <= s.hi)) {
                r.error(s.name, "must be from " + numberText(s.lo) + " to " + numberText(s.hi) + ", got " + describe(v) + of);
                ok = false;
                continue;
            }
        }
        out[s.name] = v;
    }
    if (!ok) return std::nullopt;
    return out;
}

void parseTemplates(const Json& defs, const TemplateStore* loaded, Diagnostics& diag, std::map<std::string, JsonTemplate>& out) {
    FieldReader file(diag, "templates");
    if (!defs.is_object()) {
        diag.fileError(std::string("templates: expected an object, got ") + defs.type_name());
        return;
    }
    for (const auto& [name, def] : defs.items()) {
        if (!name.empty() && name[0] == '_') continue;
        FieldReader r(diag, "template '" + name + "'");
        if (!isIdentifier(name)) {
            r.error("", "a template name is letters, digits and '_'");
            continue;
        }
        if (findBuiltinTemplate(name)) {
            r.error("", "is a built-in template");
            continue;
        }
        if (loaded) {
            auto it = loaded->templates.find(name);
            // The same name from the same file is let through, so a file can be read again over
            // its earlier definitions; from another file it is a clash.
            if (it != loaded->templates.end() && it->second.sourceFile != diag.file()) {
                r.error("", "already defined in " + it->second.sourceFile);
                continue;
            }
        }
        if (!r.isObject(def, "")) continue;
        // Anything reported from here on belongs to this definition: if the count moves, the
        // definition is left out and the loop goes on to the next.
        const size_t before = diag.count();
        r.checkKeys(def, "", {"params", "symbols"});
        JsonTemplate t;
        t.sourceFile = diag.file();
        if (def.contains("params") && r.isObject(def["params"], "params")) {
            for (const auto& [p, fallback] : def["params"].items()) {
                if (!isIdentifier(p) || p == "template")
                    r.error(joinField("params", p), "a parameter name is letters, digits and '_' (and not 'template')");
                else
                    t.params.push_back({p, typeOf(fallback), fallback});
            }
        }
        if (!def.contains("symbols")) {
            r.error("symbols", "missing");
        } else if (r.isArray(def["symbols"], "symbols")) {
            t.symbols = def["symbols"];
            // Every reference must name a declared parameter (values come with each use).
            const Json standIn = "";
            // A declared parameter answers with a string, which both "$name" and "${name}" accept,
            // so this check finds undeclared names and unclosed braces. Whether a real value can
            // go into text shows at each use.
            auto lookup = [&](const std::string& p) -> const Json* {
                for (const auto& s : t.params)
                    if (s.name == p) return &standIn;
                return nullptr;
            };
            Substitution check(lookup, [&](const std::string& m) { r.error("symbols", m); });
            check.apply(t.symbols);
        }
        if (diag.count() == before) out[name] = std::move(t);
    }
}

const JsonTemplate* TemplateExpander::findJson(const std::string& name) const {
    // The file's own definitions come first and hide loaded ones of the same name, as when a file
    // is read again.
    if (auto it = local_.find(name); it != local_.end()) return &it->second;
    if (loaded_)
        if (auto it = loaded_->templates.find(name); it != loaded_->templates.end()) return &it->second;
    return nullptr;
}

std::string ExpandedEntry::contextOf(const Json& entry) const {
    std::string c = symbolContext(entry, index);
    if (templateName.empty()) return c;
    bool same = entry.is_object() && entry.contains("name") && entry["name"] == useName;
    return c + " (template '" + templateName + "'" + (same || useName.empty() ? "" : " for '" + useName + "'") + ")";
}

// Depth 0 is an entry of the file; deeper calls handle what a JSON template's body held. After
// depth 0 origin is passed down unchanged, so a symbol made three templates deep is still reported
// under the file's index and the use written there.
void TemplateExpander::expand(Json&& entry, ExpandedEntry origin, std::vector<ExpandedEntry>& out, int depth) {
    const size_t index = origin.index;
    if (!entry.is_object() || !entry.contains("template")) {
        origin.symbol = std::move(entry);
        out.push_back(std::move(origin));
        return;
    }
    FieldReader r(diag_, depth == 0 ? symbolContext(entry, index) : origin.contextOf(entry));
    auto name = r.string(entry["template"], "template", true);
    if (!name) return;
    if (depth == 0) {
        origin.templateName = *name;
        if (entry.contains("name") && entry["name"].is_string()) origin.useName = entry["name"].get<std::string>();
    }
    // Uses at depths 0 to 7 are expanded and one at depth 8 is refused, which also ends a template
    // that uses itself.
    if (depth >= maxNesting) {
        r.error("template", "templates nest deeper than " + std::to_string(maxNesting) + " levels at '" + *name + "'");
        return;
    }
    if (const BuiltinTemplate* b = findBuiltinTemplate(*name)) {
        auto params = resolveParams(entry, b->params, *name, r);
        if (!params) return;
        const size_t before = diag_.count();
        std::vector<Json> made;
        b->build(*params, r, made);
        if (diag_.count() != before) return;
        size_t values = 0;
        for (const auto& m : made) values += valueCount(m);
        const bool wasExceeded = budget_.exceeded;
        // Charged as a whole after building: if the budget does not cover all the symbols, none is
        // added.
        if (!budget_.spend(values)) {
            if (!wasExceeded) r.error("template", "templates make more than " + std::to_string(maxValues) + " values");
            return;
        }
        for (auto& m : made) {
            ExpandedEntry e = origin;
            e.symbol = std::move(m);
            out.push_back(std::move(e));
        }
        return;
    }
    const JsonTemplate* t = findJson(*name);
    if (!t) {
        r.error("template", "unknown template '" + *name + "'");
        return;
    }
    auto params = resolveParams(entry, t->params, *name, r);
    if (!params) return;
    const size_t before = diag_.count();
    // The contains test comes first because operator[] on a non-const object would add the missing
    // name. The pointer leads into params, which outlives sub.
    Substitution sub([&](const std::string& p) { return params->contains(p) ? &(*params)[p] : nullptr; },
                     [&](const std::string& m) { r.error("template", "'" + *name + "': " + m); }, &budget_);
    // A body [{"name": "$name"}] given a string costs 4: the array, the object, the reference and
    // its value. When an earlier use has exceeded the budget, this gives null without a new error,
    // and the loop below finds nothing to expand.
    Json body = sub.apply(t->symbols);
    if (diag_.count() != before) return;
    for (auto& e : body) expand(std::move(e), origin, out, depth + 1);
}

}  // namespace platform::library
