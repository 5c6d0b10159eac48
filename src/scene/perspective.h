#pragma once
// The factor of perspective scaling between a scene's two proximity lines.
#include <optional>

namespace perspective {

// y: the character's y now; startY: its y when its item was made; front and
// bottom: the y of the front line (lower on the screen, greater y) and of the
// bottom line; percent: the scene's largest change of scale. A character
// drawn in front of the front line shrinks as it goes up the band, one drawn
// behind it grows as it comes down. Outside the band: the extreme factor with
// force, else nothing (the scale stays). front must differ from bottom.
std::optional<double> LineFactor(double y, double startY, double front, double bottom, double percent, bool force);

}  // namespace perspective
