#pragma once
// The walking state of one character, shared by its clips in every scene.
#include <string>

class MovieCharacterRecord {
public:
    int Index = 0;
    std::string Name;
};

