// What the flows' conditions ask about characters.
#include "engine/engine.h"
#include "scene/movie_character_record.h"

// The stance side the character clip was stood with last ("" until it is).
std::string Engine::LastPositionOf(const Clip& characterClip) const { return characterClip.links.LastPosition; }

// The scene the character with that clip name is in, through its record.
Escena* Engine::GetCharacterScene(std::string_view clipName) const {
    MovieCharacterRecord* record = FindMovieCharacter(clipName);
    return record ? record->CurrentScene : nullptr;
}
