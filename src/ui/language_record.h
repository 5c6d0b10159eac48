#pragma once
// One language of the language table.
#include <string>

class LanguageRecord {
public:
    int Index = 0;
    std::string Name;
};

