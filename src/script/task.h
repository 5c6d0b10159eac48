#pragma once
// One step of a flow.
#include <string>

class Task {
public:
    int Index = 0;
    std::string Name;
};

