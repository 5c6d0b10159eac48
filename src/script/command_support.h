#pragma once
// Small helpers the command handlers share.
#include <string>
#include <string_view>

class Engine;
class Task;

namespace script {

// The text with its "<NAME>" references replaced by the variables' values (as
// given when a reference does not resolve to a text).
std::string ExpandedArgument(Task& task, std::string_view text);

// Development mode in which walks and animations jump to their ends.
bool FastTesting(const Engine& engine);

}  // namespace script
