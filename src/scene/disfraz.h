#pragma once
// One costume rule of an item or a character: a sub-clip shown only while a
// condition on the game flags holds ("PUSO_LENTES", "DONTHAVE@JEFF_LIBRE",
// "HAVE@A;DONTHAVE@B", "FLIP@NEGATIVE").
#include <string>
#include <string_view>
#include <utility>

#include "engine/registry.h"
#include "platform/clip.h"

class Engine;

class Disfraz {
public:
    // The path's levels are separated by "/"; the condition is parsed at once.
    Disfraz(std::string path, std::string condition);

    std::string MoviePath;
    std::string Action;  // the condition text, unchanged
    List1<std::pair<std::string, std::string>> Conditions;  // (key, upper-cased value)
    int nConditions() const { return Conditions.count(); }

    // Terms joined by ";"; KEY@VALUE, or a bare VALUE meaning HAVE@VALUE.
    void ParseConditions();
    // All terms hold (or there are none). HAVE and DONTHAVE read the game
    // flags; FLIP needs a clip and compares the sign of its horizontal scale;
    // any other key holds.
    bool CheckConditions(const Engine& engine, const platform::Clip* clip) const;
};
