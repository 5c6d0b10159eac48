#pragma once
// One costume rule of an item or a character: a sub-clip shown while a
// condition on the game flags holds. The costume rules fill it in.
#include <string>

class Disfraz {
public:
    std::string MovieName;
    std::string Condition;
};
