#pragma once
// The choice a stance makes for a character: which frame label to show, how
// to set the sign of the horizontal scale, and which side the character then
// faces. Pure, so the stance table can be checked case by case.
#include <string>
#include <string_view>

class MovieCharacterRecord;

struct StanceChoice {
    enum class Scale { Keep, Positive, Negative };
    std::string label;         // with "@" + the walk alias when the record has one
    Scale scale = Scale::Keep;
    std::string lastPosition;  // empty: the clip's LastPosition stays
    bool lateralWalkMode = false;  // an empty direction: the record's LastWalkMode becomes "LATERAL"
};

// direction: "FRONT", "BACK", "LEFT", "RIGHT", "LATERAL" in any letter case,
// empty, or any other text, which is itself the label. scaleX is the clip's
// present horizontal scale; prefix is "Stand" or "Walk".
StanceChoice ChooseStance(const MovieCharacterRecord& record, std::string_view direction, double scaleX,
                          std::string_view prefix = "Stand");
