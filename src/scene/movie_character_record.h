#pragma once
// The walking state of one character, shared by its clips in every scene.
// The character records fill in the rest (stances, start placement, costumes).
#include <string>

class MovieCharacterRecord {
public:
    int Index = 0;
    std::string Name;
    bool swWalking = false;  // the character walks now
};
