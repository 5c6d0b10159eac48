/*
 * Finds a clip from a textual path by cutting it into pieces and descending one child per piece.
 * The walk reports where it broke off, which decides whether a second walk is tried.
 */
#include "engine/path_resolver.h"

#include <string>
#include <vector>

namespace path_resolver {

namespace {

// The list holds at least one piece, so the walk may read pieces[0]. The pieces are views into
// path and are valid only while its text lives.
std::vector<std::string_view> split(std::string_view path, char sep) {
    std::vector<std::string_view> pieces;
    size_t from = 0;
    while (true) {
        size_t at = path.find(sep, from);
        pieces.push_back(path.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return pieces;
        from = at + 1;
    }
}

enum class Walk { Found, MissingOnTheWay, MissingLast };

Walk walk(platform::Clip* context, const std::vector<std::string_view>& pieces, platform::Clip* root,
          platform::Clip*& out) {
    size_t first = 0;
    platform::Clip* at = nullptr;
    if (pieces[0] == "_root") {
        at = root;
        first = 1;
    } else if (pieces.size() >= 2 && pieces[0] == "Main" && pieces[1] == "Root") {
        at = root;
        first = 2;
    } else if (context && context->child(pieces[0])) {
        at = context;
    } else {
        at = root;
    }
    for (size_t i = first; i < pieces.size(); ++i) {
        if (!at) return Walk::MissingOnTheWay;
        at = at->child(pieces[i]);
        // For "mcPuerta.mcGraph", a missing mcPuerta (i = 0 of 2) allows the retry, while a
        // missing mcGraph ends the search.
        if (!at) return i + 1 == pieces.size() ? Walk::MissingLast : Walk::MissingOnTheWay;
    }
    out = at;
    return at ? Walk::Found : Walk::MissingOnTheWay;
}

}  // namespace

platform::Clip* eval(platform::Clip* context, std::string_view path, platform::Clip* root,
                     platform::Clip* currentSceneClip) {
    if (path.empty()) return nullptr;
    std::vector<std::string_view> pieces = split(path, '/');
    // With a "/" present, dots stay inside names: "a/b.c" gives "a" and "b.c".
    if (pieces.size() == 1) pieces = split(path, '.');
    platform::Clip* found = nullptr;
    Walk w = walk(context, pieces, root, found);
    if (w == Walk::Found) return found;
    if (w == Walk::MissingLast || !currentSceneClip) return nullptr;
    // Compared by name, so another clip sharing the scene clip's name also gets no retry.
    if (context && context->name() == currentSceneClip->name()) return nullptr;
    if (walk(currentSceneClip, pieces, root, found) == Walk::Found) return found;
    return nullptr;
}

}  // namespace path_resolver
