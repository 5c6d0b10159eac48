// The characters that walk now, in the order they started, and the lookups
// over the character records that the pointer code uses.
#include "engine/engine.h"
#include "engine/utilities.h"
#include "script/task.h"
#include "scene/movie_character_record.h"

// Records are matched by MovieName, not by pointer: a second record with a listed name is not
// added, and the first keeps its place in the order.
void Engine::AddWalkingMovieCharacter(MovieCharacterRecord* record) {
    if (!record) return;
    const std::string& name = record->MovieName;
    for (MovieCharacterRecord* r : WalkingMovieCharacters)
        if (r->MovieName == name) return;
    WalkingMovieCharacters.add(record);
}

void Engine::RemoveWalkingMovieCharacter(MovieCharacterRecord* record, std::string_view) {
    if (!record) return;
    const std::string& name = record->MovieName;
    // Positions in this list run from 1 to count(). Removal ends the loop at once, and one match
    // is enough because adding keeps the names unique.
    for (int k = 1; k <= WalkingMovieCharacters.count(); ++k)
        if (WalkingMovieCharacters[k]->MovieName == name) {
            WalkingMovieCharacters.removeAt(k);
            return;
        }
}

MovieCharacterRecord* Engine::FindMouseWalkingCharacter() const {
    // WalkTask is tested before its SubType is read, and the first match in record order wins.
    for (MovieCharacterRecord* r : MovieCharacters)
        if (r->swWalking && r->WalkTask && r->WalkTask->SubType == "MOUSE") return r;
    return nullptr;
}

void Engine::RebuildWalkingPaths() {
    for (MovieCharacterRecord* r : MovieCharacters)
        if (r->swWalking) RebuildPath(*r);
}

bool Engine::ListContains(std::string_view list, std::string_view id) { return engine_text::listContains(list, id); }
