#pragma once
// The task command set: every command keyword of the room data with the
// handler that Perform dispatches to. Each capability registers the handlers
// of its commands from its own file with a CommandRegistrar; the registry is
// filled before play (static registrars) and only read afterwards.
//
// A keyword that no handler knows is a room-data error reported while the
// rooms are built.
#include <functional>
#include <map>
#include <string>
#include <string_view>

class Task;

namespace script {

struct CommandHandler {
    // Starts the command (tickOnly is true only for the EVENT ticks of the scheduler).
    std::function<void(Task&, bool tickOnly)> perform;
    // The per-frame work of a task in state 10; optional.
    std::function<void(Task&)> process;
    // Called by the scheduler's tick pass for a running task (state 1) of
    // this command every pass (ITEM plays, ASYNC sounds, scene changes); optional.
    std::function<void(Task&)> tick;
    // Finish, before the frames at end: true ends Finish there (the clip's
    // own end call of a task that finished already); optional.
    std::function<bool(Task&)> beforeFinish;
    // Finish, after the finished state: the command's own clean-up; true
    // ends Finish there; optional.
    std::function<bool(Task&)> cleanUp;
};

class CommandRegistry {
public:
    // The registry that the registrars fill.
    static CommandRegistry& commands();

    // A later handler of a keyword replaces the earlier one; the entry keeps its address.
    void add(std::string keyword, CommandHandler handler);
    // None when no handler knows the keyword (compared exactly).
    const CommandHandler* find(std::string_view keyword) const;
    int count() const { return int(handlers_.size()); }
    template <class F> void forEach(F&& f) const
    {
        for (const auto& [keyword, handler] : handlers_) f(keyword, handler);
    }

private:
    std::map<std::string, CommandHandler, std::less<>> handlers_;
};

struct CommandRegistrar {
    CommandRegistrar(std::string keyword, CommandHandler handler)
    {
        CommandRegistry::commands().add(std::move(keyword), std::move(handler));
    }
};

// A handler that only starts: perform(task) with no per-frame work.
CommandHandler simpleCommand(std::function<void(Task&)> perform);

}  // namespace script
