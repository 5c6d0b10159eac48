/*
 * Keeps symbols by name and builds clips from them. Once attached, a runtime makes its placed
 * children through this library: each placement becomes a text field or an instance of a named
 * symbol, and then receives its position and flags. Symbols are shared and constant, and a
 * separate check lists children whose symbol is absent.
 */
#include "platform/library.h"

#include <algorithm>

namespace platform {

void Library::attach(ClipRuntime& runtime) {
    // The factory holds a plain pointer to this library, which must stay alive and in place as
    // long as the runtime may call it.
    runtime.childFactory = [this](const ChildPlacement& pl, ClipRuntime& rt) { return instantiate(pl, rt); };
}

void Library::add(Symbol symbol) { addShared(std::make_shared<const Symbol>(std::move(symbol))); }

void Library::addShared(std::shared_ptr<const Symbol> symbol) {
    std::string name = symbol->name;
    // A symbol of the same name is replaced; holders of the old shared pointer keep theirs. The
    // argument must not be null.
    symbols_[name] = std::move(symbol);
}

// The plain pointer does not keep the symbol alive; use findShared where the entry may be replaced
// meanwhile.
const Symbol* Library::find(std::string_view name) const { return findShared(name).get(); }

std::shared_ptr<const Symbol> Library::findShared(std::string_view name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second;
}

std::vector<std::string> Library::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : symbols_) out.push_back(k);
    // Sorted so that the result does not depend on the map's own order.
    std::sort(out.begin(), out.end());
    return out;
}

Clip::Ptr Library::instantiate(std::string_view symbolName, std::string instanceName, ClipRuntime& runtime) const {
    auto sym = findShared(symbolName);
    if (!sym) {
        runtime.error("Library has no symbol '" + std::string(symbolName) + "' (instance '" + instanceName + "')");
        return nullptr;
    }
    return Clip::create(std::move(sym), std::move(instanceName), &runtime);
}

Clip::Ptr Library::instantiate(const ChildPlacement& pl, ClipRuntime& runtime) const {
    // A placement with text becomes a text field, and its symbol name is not looked at.
    Clip::Ptr c = pl.text ? Clip::createTextField(pl.instanceName, *pl.text, &runtime)
                          : instantiate(pl.symbol, pl.instanceName, runtime);
    // An unknown symbol was already logged by the other overload.
    if (!c) return nullptr;
    c->x = pl.x;
    c->y = pl.y;
    c->scaleX = pl.scaleX;
    c->scaleY = pl.scaleY;
    c->rotation = pl.rotation;
    c->alpha = pl.alpha;
    c->visible = pl.visible;
    c->mouseEnabled = pl.mouseEnabled;
    c->mouseChildren = pl.mouseChildren;
    c->links.KeepMouse = pl.keepMouse;
    return c;
}

// Gathers every unresolved child instead of stopping at the first. Run it after all symbols are
// added, since a child may name a symbol that comes later.
LoadReport Library::checkReferences() const {
    LoadReport r;
    for (const auto& [name, sym] : symbols_)
        for (const auto& ch : sym->children)
            if (!ch.text && !contains(ch.symbol))
                r.errors.push_back(sym->sourceFile + ": symbol '" + name + "': child '" + ch.instanceName +
                                   "': unknown symbol '" + ch.symbol + "'");
    return r;
}

}  // namespace platform
