#pragma once
// Read access to the process environment, as a function so that tests can
// hand a service a fixed table instead of the real variables.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

// The value of a variable, or nothing when it is not set. Consumers treat an
// empty value like an unset one.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The real environment of this process.
EnvLookup processEnvironment();

// A fixed table (tests, or a caller that wants no environment at all).
EnvLookup fixedEnvironment(std::map<std::string, std::string> values);

// The variable's value when it is set and not empty.
std::optional<std::string> nonEmptyVariable(const EnvLookup& env, const std::string& name);

}  // namespace platform
