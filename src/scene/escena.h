#pragma once
// A room: its items, walk grid, depth-sort lists and active character.
#include <string>

class Escena {
public:
    int Index = 0;
    std::string Name;
};

