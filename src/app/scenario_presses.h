#pragma once
// Where a scenario's press lands, and what it reached. A word that taps a
// thing looks for a spot of it where the pointer goes to that very thing
// (not to whatever lies over it, nor to the scene behind it), presses
// there and then makes sure the press got there, so that the word cannot
// pass while the game saw nothing.
#include <functional>
#include <optional>
#include <string>

#include "platform/geometry.h"
#include "platform/pointer_event.h"

class Engine;

namespace platform {
class Clip;
class Stage;
}  // namespace platform

namespace app {

// What a press at a clip reaches, for a message: "the item ID (path)" when
// the clip is an item's or a part of one, its path otherwise, "nothing"
// for none.
std::string describeReached(Engine& engine, const platform::Clip* hit);

// The stage point of area nearest its centre (the centre itself first, then
// a grid over the part of area on the stage) for which accept holds.
std::optional<platform::Point> findSpot(const platform::Rect& area, const std::function<bool(platform::Point)>& accept);

// The part of r on the stage; empty when none of it is.
platform::Rect onStagePart(const platform::Rect& r);

// Presses and releases at p and tells whether an event of that type was
// delivered to the clip the pointer goes to there (hit: the pointer's
// target at p before the press). A click needs the release on the clip the
// press went to.
bool pressReaches(platform::Stage& stage, platform::Clip& hit, platform::Point p, platform::PointerEventType type);

// A point as a message writes it: "313,279".
std::string pointText(platform::Point p);

}  // namespace app
