#pragma once
// The dialogue runner.
#include <string>

class BlockAdmin {
public:
    int Index = 0;
    std::string Name;
};

