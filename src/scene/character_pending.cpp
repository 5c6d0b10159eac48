// The character records and the active character fill these in.
#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/obj_item.h"

MovieCharacterRecord* Engine::LinkMovieCharacter(objItem&) { return nullptr; }
void Escena::ChangeCharacter(std::string_view, bool, bool, bool) {}
