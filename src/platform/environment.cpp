/*
 * Wraps the process environment or a fixed table in the same kind of lookup function, and offers a
 * query that treats empty values as unset.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace platform {

EnvLookup processEnvironment()
{
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) return std::nullopt;
        // Copied at once, because a later change to the environment may invalidate the pointer
        // from getenv.
        return std::string(value);
    };
}

EnvLookup fixedEnvironment(std::map<std::string, std::string> values)
{
    // The lambda owns the table, so the lookup does not depend on the caller's map.
    return [table = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto it = table.find(name);
        if (it == table.end()) return std::nullopt;
        return it->second;
    };
}

std::optional<std::string> nonEmptyVariable(const EnvLookup& env, const std::string& name)
{
    // Calling an empty std::function would throw; no lookup counts as no variables.
    if (!env) return std::nullopt;
    auto value = env(name);
    if (!value || value->empty()) return std::nullopt;
    return value;
}

}  // namespace platform
