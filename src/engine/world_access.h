#pragma once
// What the engine's core reads of the character records, through small
// functions until the records carry these fields.
#include <string>

class MovieCharacterRecord;

// The clip instance name a character record belongs to (its MovieName).
std::string CharacterMovieName(const MovieCharacterRecord& record);
// The character walks to the point the player clicked (walking under a WALK
// task whose sub-command is MOUSE).
bool CharacterWalksToClick(const MovieCharacterRecord& record);
