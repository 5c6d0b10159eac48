/*
 * Expands variable references in command arguments and reads the fast-test flag, both from engine
 * state.
 */
#include "script/command_support.h"

#include "engine/main_document.h"
#include "engine/engine.h"
#include "script/task.h"

namespace script {

std::string ExpandedArgument(Task& task, std::string_view text)
{
    // Text without a '<' holds no reference, so it skips the resolver.
    if (text.find('<') == std::string_view::npos) return std::string(text);
    DynValue v = task.engine->ResolveDynamicVars(text, &task);
    return v.isText() ? v.text : std::string(text);
}

bool FastTesting(const Engine& engine) { return engine.main && engine.main->FastTesting; }

}  // namespace script
