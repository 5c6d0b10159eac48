// The character records fill these in: the record's MovieName, and its walk
// task's sub-command. Until then a record is named by its Name and no walk is
// known to follow a click.
#include "engine/world_access.h"

#include "scene/movie_character_record.h"

std::string CharacterMovieName(const MovieCharacterRecord& record) { return record.Name; }
bool CharacterWalksToClick(const MovieCharacterRecord&) { return false; }
