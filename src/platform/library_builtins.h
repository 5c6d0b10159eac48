#pragma once
// The built-in templates: character, prop, arrow, marker, screen, button.
// Each turns its parameters into plain symbol entries that then go through
// the ordinary symbol checks. assets/library/README.md lists the parameters.
#include <string_view>
#include <vector>

#include "platform/library_templates.h"

namespace platform::library {

struct BuiltinTemplate {
    std::string_view name;
    std::vector<ParamSpec> params;
    // Appends the entries made; params are complete and type-checked, other
    // problems are reported through reader.
    void (*build)(const Json& params, const FieldReader& reader, std::vector<Json>& out);
};

const std::vector<BuiltinTemplate>& builtinTemplates();
const BuiltinTemplate* findBuiltinTemplate(std::string_view name);

}  // namespace platform::library
