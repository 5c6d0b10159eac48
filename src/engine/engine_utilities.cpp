// The engine's small services: value comparison, text replacement, keyed
// numbers, the frame-label test, web pages, clip paths and the debug map switch.
#include "engine/main_document.h"
#include "engine/engine.h"
#include "engine/path_resolver.h"
#include "engine/utilities.h"
#include "platform/stage.h"
#include "scene/escena.h"

std::optional<bool> Engine::CompareValues(std::string_view left, std::string_view op, std::string_view right) {
    return engine_text::compareValues(left, op, right);
}

std::string Engine::ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement) {
    return engine_text::replaceAll(text, find, replacement);
}

namespace {
// The bar keeps different splits of the same letters apart: ("ab", "c", "d") gives ab|c|d, while
// ("a", "bc", "d") gives a|bc|d.
std::string keyOf(std::string_view a, std::string_view b, std::string_view c) {
    return std::string(a) + "|" + std::string(b) + "|" + std::string(c);
}
}  // namespace

// Key and value are appended together, so both lists must stay the same length: a value is found
// by its key's position.
void Engine::SetKeyedValue(std::string_view a, std::string_view b, std::string_view c, double value) {
    KeyedValueKeys.add(keyOf(a, b, c));
    KeyedValues.add(value);
}

double Engine::GetKeyedValue(std::string_view a, std::string_view b, std::string_view c) const {
    const std::string key = keyOf(a, b, c);
    // Positions start at 1, and the search runs from the front, so the earliest entry with this
    // key answers.
    for (int k = 1; k <= KeyedValueKeys.count(); ++k)
        if (KeyedValueKeys[k] == key) return KeyedValues[k];
    // An absent key reads as -1, the same as a stored -1.
    return -1;
}

// A null clip counts as having no label.
bool Engine::HasFrameLabel(const Clip* clip, std::string_view label) { return clip && clip->hasLabel(label); }

// The second argument is ignored.
void Engine::getURL(std::string_view address, std::string_view) { OpenLink(address); }

Clip* Engine::eval(Clip* context, std::string_view path) {
    // Until main and its Root exist, paths resolve against the stage's root.
    Clip* root = main && main->Root ? main->Root : services.stage.root();
    return path_resolver::eval(context, path, root, curScene ? curScene->Movie : nullptr);
}

void Engine::SetShowMap(bool show) {
    DebugMap.ShowMap = show;
    // The two clips are shown exactly when the map is not; one that RootChild doesn't find is
    // skipped.
    for (const char* name : {"mcFondoNegro", "mcCortina"})
        if (Clip* c = RootChild(name)) c->visible = !show;
}
