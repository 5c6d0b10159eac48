#pragma once
// Small records: minigames, custom save data, scene groups, item families.
#include <string>

class Minigame {
public:
    int Index = 0;
    std::string Name;
};

class CustomData {
public:
    int Index = 0;
    std::string Name;
};

class SceneGroup {
public:
    int Index = 0;
    std::string Name;
};

class ItemFamily {
public:
    int Index = 0;
    std::string Name;
};

