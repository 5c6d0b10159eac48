#pragma once
// The counter of failed item combinations.
#include <string>

class PoolCounter {
public:
    int Index = 0;
    std::string Name;
};

