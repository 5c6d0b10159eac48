// Dynamic variables (named text values that steps set at run time) and the
// resolver that every step argument passes through: "<NAME>" stands for a
// variable's value, "*NAME" for the value of the variable named, and a path
// beginning "Main.Root." for the clip it names from the root.
//
// A value the player typed is kept literal: it is never read as a clip path,
// so player input cannot steer a lookup in the display tree.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/engine.h"
#include "platform/stage.h"
#include "scene/engine_hooks.h"
#include "scene/obj_item.h"
#include "script/flow.h"
#include "script/task.h"

namespace {

constexpr std::string_view kRootPrefix = "Main.Root.";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string decimalText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The name a reference-bearing name stands for (a reference to nothing keeps the name as written).
std::string variableName(Engine& engine, std::string_view name)
{
    DynValue resolved = engine.ResolveDynamicVars(name);
    return resolved.isText() ? resolved.text : std::string(name);
}

}  // namespace

void Engine::SetDynamicVar(std::string_view name, std::string_view value)
{
    // The two lists come back from saved games: keep them the same length,
    // so a value is always written beside its name.
    while (DynamicVarsValue.count() < DynamicVars.count()) DynamicVarsValue.add(std::string());
    while (DynamicVarsValue.count() > DynamicVars.count()) DynamicVarsValue.removeAt(DynamicVarsValue.count());
    const std::string key = variableName(*this, name);
    if (const int at = FindDynamicVar(key)) {
        DynamicVarsValue.at(at) = std::string(value);
        return;
    }
    DynamicVars.add(key);
    DynamicVarsValue.add(std::string(value));
}

void Engine::SetDynamicVar(std::string_view name, double value) { SetDynamicVar(name, decimalText(value)); }

void Engine::SetPlayerDynamicVar(std::string_view name, std::string_view value)
{
    const std::string key = variableName(*this, name);
    SetDynamicVar(key, value);
    if (!IsLiteralDynamicVar(key)) LiteralDynamicVars.push_back(key);
}

bool Engine::IsLiteralDynamicVar(std::string_view name) const
{
    return std::find(LiteralDynamicVars.begin(), LiteralDynamicVars.end(), name) != LiteralDynamicVars.end();
}

int Engine::FindDynamicVar(std::string_view name) const
{
    for (int at = 1; at <= DynamicVars.count(); ++at)
        if (DynamicVars[at] == name) return at;
    return 0;
}

std::optional<std::string> Engine::GetDynamicVar(std::string_view name, Task* task, bool warn)
{
    Flow* flow = task ? task->OwnerFlow : nullptr;
    if (name == "DRAGGED_ITEM") {
        if (flow && flow->DragItem) return flow->DragItem->ID;
        if (objItem* last = LastItemDragged()) return last->ID;
        return std::string();
    }
    if (name == "TARGET") return flow && flow->TargetItem ? flow->TargetItem->ID : std::string();
    if (const int at = FindDynamicVar(name)) return DynamicVarsValue[at];
    if (warn && !name.empty())
        scene_hooks::log(*this, "WARNING!!!!!!!!!! La variable dinamica: " + std::string(name) + " no existe");
    return std::nullopt;
}

DynValue Engine::ResolveDynamicVars(const DynValue& value, Task* task)
{
    return value.isText() ? ResolveDynamicVars(value.text, task) : value;
}

DynValue Engine::ResolveDynamicVars(std::string_view value, Task* task)
{
    // A text that names a clip from the root, unless it came from the player.
    auto clipOrText = [this](std::string text, bool literal) {
        if (literal || !startsWith(text, kRootPrefix)) return DynValue::of(std::move(text));
        Clip* root = services.stage.root();
        return DynValue::of(root ? root->findPath(std::string_view(text).substr(kRootPrefix.size())) : nullptr);
    };

    const bool opens = value.find('<') != std::string_view::npos;
    const bool closes = value.find('>') != std::string_view::npos;

    // One reference: "<NAME>".
    if (value.size() >= 2 && value.front() == '<' && value.back() == '>' && value.find('<', 1) == std::string_view::npos) {
        const std::string_view name = value.substr(1, value.size() - 2);
        std::optional<std::string> found = GetDynamicVar(name, task, false);
        if (!found) return DynValue::none();
        return clipOrText(std::move(*found), IsLiteralDynamicVar(name));
    }

    // References inside a text, innermost first: "mc<NIVEL>" gives "mcPuerta2".
    if ((opens && closes) || (!value.empty() && value.front() == '<')) {
        struct Element {
            std::string text;
            bool open = false;  // an unmatched "<"
        };
        std::vector<Element> stack;
        bool literal = false;
        for (char c : value) {
            if (c != '>') {
                stack.push_back({std::string(1, c), c == '<'});
                continue;
            }
            auto open = std::find_if(stack.rbegin(), stack.rend(), [](const Element& e) { return e.open; });
            if (open == stack.rend()) {
                stack.push_back({">", false});
                continue;
            }
            const auto from = open.base();  // the element after the "<"
            std::string name;
            for (auto it = from; it != stack.end(); ++it) name += it->text;
            stack.erase(from - 1, stack.end());
            // A missing variable contributes nothing, silently.
            std::optional<std::string> found = GetDynamicVar(name, task, false);
            literal = literal || IsLiteralDynamicVar(name);
            stack.push_back({found.value_or(std::string()), false});
        }
        std::string joined;
        for (const Element& e : stack) joined += e.text;
        return clipOrText(std::move(joined), literal);
    }

    // A lone "<" or ">" (a comparison, say) passes untouched.
    if (opens || closes) return DynValue::of(std::string(value));

    if (!value.empty() && value.front() == '*') {
        const std::string_view name = value.substr(1);
        std::optional<std::string> found = GetDynamicVar(name, task, true);
        if (!found) return DynValue::none();
        return clipOrText(std::move(*found), IsLiteralDynamicVar(name));
    }

    return clipOrText(std::string(value), false);
}

std::string Engine::DotsToSlashes(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '.', '/');
    return out;
}
