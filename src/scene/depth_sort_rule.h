#pragma once
// A fixed front-to-back order among some items of a scene.
#include <string>

class DepthSortRule {
public:
    int Index = 0;
    std::string Name;
};

