#pragma once
// One language of the language table.
#include <string>

class LanguageRecord {
public:
    int Index = 0;
    std::string Name;     // "Spanish", as the settings and the title screen name it
    std::string Letter;   // "S"
    int Number = 0;       // 1 to 9: the place of the language's text among the translations
    std::string IsoCode;  // "es"
};
