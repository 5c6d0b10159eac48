/*
 * Maps class names to room builders, filled by registrar objects as they are constructed, and
 * derives the names to look up from scene ids. Lookup works only if registrars use the same
 * spelling as roomBuilderName().
 */
#include "platform/room_registry.h"

#include <cctype>

namespace platform {

bool RoomRegistry::add(std::string name, RoomBuilder builder)
{
    // Calling an empty std::function throws, so one is never stored.
    if (name.empty() || !builder) return false;
    if (builders_.count(name)) {
        duplicates_.push_back(std::move(name));
        return false;
    }
    builders_.emplace(std::move(name), std::move(builder));
    return true;
}

// The pointer stays valid while the registry lives: map entries do not move and none are removed.
const RoomBuilder* RoomRegistry::find(std::string_view name) const
{
    auto it = builders_.find(name);
    return it == builders_.end() ? nullptr : &it->second;
}

std::vector<std::string> RoomRegistry::names() const
{
    std::vector<std::string> out;
    out.reserve(builders_.size());
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
}

RoomRegistry& RoomRegistry::rooms()
{
    // Made on first use, so registrars in other files may run in any order.
    static RoomRegistry registry;
    return registry;
}

RoomRegistrar::RoomRegistrar(std::string name, RoomBuilder builder, RoomRegistry& into)
{
    into.add(std::move(name), std::move(builder));
}

std::string camelCaseOfId(std::string_view sceneId)
{
    std::string out;
    bool wordStart = true;
    for (char c : sceneId) {
        if (c == '_') {
            wordStart = true;
            continue;
        }
        // std::toupper() needs a non-negative value, hence the cast. Repeated underscores add
        // nothing and digits pass through: "_a__2B" gives "A2b".
        auto u = static_cast<unsigned char>(c);
        out += char(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = false;
    }
    return out;
}

std::string roomBuilderName(std::string_view sceneId)
{
    return "QV_" + camelCaseOfId(sceneId) + "Tasks";
}

std::string sceneClipName(std::string_view sceneId)
{
    return "mc" + camelCaseOfId(sceneId);
}

}  // namespace platform
