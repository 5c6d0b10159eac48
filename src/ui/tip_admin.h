#pragma once
// The hint runner.
#include <string>

class TipAdmin {
public:
    int Index = 0;
    std::string Name;
};

