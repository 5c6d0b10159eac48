/*
 * Maps each command keyword to one handler in a single shared registry, filled through add and
 * queried through find.
 */
#include "script/command_registry.h"

namespace script {

CommandRegistry& CommandRegistry::commands()
{
    // Created on first use, so static registrars may run in any order.
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(std::string keyword, CommandHandler handler)
{
    auto it = handlers_.find(keyword);
    if (it == handlers_.end()) {
        handlers_.emplace(std::move(keyword), std::move(handler));
        return;
    }
    it->second = std::move(handler);
}

const CommandHandler* CommandRegistry::find(std::string_view keyword) const
{
    auto it = handlers_.find(keyword);
    return it == handlers_.end() ? nullptr : &it->second;
}

CommandHandler simpleCommand(std::function<void(Task&)> perform)
{
    CommandHandler handler;
    // The wrapper drops the tickOnly flag, so perform runs the same way on EVENT ticks.
    handler.perform = [perform = std::move(perform)](Task& task, bool) { perform(task); };
    return handler;
}

}  // namespace script
