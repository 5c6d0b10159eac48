// What the flows ask of capabilities that are not built yet. Each body is the
// least that keeps a flow running end to end; the capability named replaces it.
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

// The characters: the stance a character clip was given last ("" until one is).
std::string Engine::LastPositionOf(const Clip&) const { return {}; }

// The characters: the scene a character (by clip name) stands in.
Escena* Engine::GetCharacterScene(std::string_view) const { return nullptr; }
