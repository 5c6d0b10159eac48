#pragma once
// One reaction of an item to a friend, with its tasks.
#include <string>

class Flow {
public:
    int Index = 0;
    std::string Name;
};

