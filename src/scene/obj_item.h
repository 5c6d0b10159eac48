#pragma once
// A scene item: object, character, exit, walk area or pseudo-item.
#include <string>

class objItem {
public:
    int Index = 0;
    std::string Name;
};

