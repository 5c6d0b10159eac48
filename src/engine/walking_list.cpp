// The characters that walk now, in the order they started, and the lookups
// over the character records that the pointer code uses.
#include "engine/engine.h"
#include "engine/utilities.h"
#include "engine/world_access.h"
#include "scene/movie_character_record.h"

void Engine::AddWalkingMovieCharacter(MovieCharacterRecord* record) {
    if (!record) return;
    const std::string name = CharacterMovieName(*record);
    for (MovieCharacterRecord* r : WalkingMovieCharacters)
        if (CharacterMovieName(*r) == name) return;
    WalkingMovieCharacters.add(record);
}

void Engine::RemoveWalkingMovieCharacter(MovieCharacterRecord* record, std::string_view) {
    if (!record) return;
    const std::string name = CharacterMovieName(*record);
    for (int k = 1; k <= WalkingMovieCharacters.count(); ++k)
        if (CharacterMovieName(*WalkingMovieCharacters[k]) == name) {
            WalkingMovieCharacters.removeAt(k);
            return;
        }
}

MovieCharacterRecord* Engine::FindMouseWalkingCharacter() const {
    for (MovieCharacterRecord* r : MovieCharacters)
        if (CharacterWalksToClick(*r)) return r;
    return nullptr;
}

void Engine::RebuildWalkingPaths() {
    for (MovieCharacterRecord* r : MovieCharacters)
        if (r->swWalking) RebuildPath(*r);
}

bool Engine::ListContains(std::string_view list, std::string_view id) { return engine_text::listContains(list, id); }
