// Placeholders for the commands whose capabilities are not built yet. Each
// finishes its task at once, so rooms load and flows run end to end, and
// says once per run that the command is not built yet. The capability that
// owns a command registers its real handler, which replaces the placeholder.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "script/command_registry.h"
#include "script/task.h"

namespace {

struct Pending {
    const char* keyword;
    const char* capability;
};

constexpr Pending kPending[] = {
    {"TALK", "dialogue"},
    {"MENU_SCENE", "menus"},
    {"OPTIONS", "menus"},
    {"XFILESTEXT", "screens"},
    {"FREEZE", "screens"},
};

script::CommandHandler placeholder(const Pending& pending)
{
    script::CommandHandler handler;
    handler.pendingCapability = pending.capability;
    handler.perform = [pending](Task& task, bool) {
        std::vector<std::string>* told = task.engine ? &task.engine->PendingCommandsTold : nullptr;
        if (told && std::find(told->begin(), told->end(), pending.keyword) == told->end()) {
            told->push_back(pending.keyword);
            task.engine->writeLog(std::string("La tarea ") + pending.keyword + " aun no esta construida (" +
                                  pending.capability + "): se termina al instante");
        }
        task.Finish();
    };
    return handler;
}

const bool registered = [] {
    for (const Pending& pending : kPending) script::CommandRegistry::commands().add(pending.keyword, placeholder(pending));
    return true;
}();

}  // namespace
