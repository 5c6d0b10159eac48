#pragma once
// The look of a speech balloon clip (mcPopUp, mcPopUp2): an outlined text
// with no balloon, or a text on a drawn balloon, rounded or square, pale
// yellow for the player's character and white for everyone else. The balloon
// is drawn on one of its two layers (mc_globe_mcx rounded, mc_globe_mcx2
// square), sized on its hidden bar mcBarFondo2.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/clip.h"

namespace balloon {

constexpr uint32_t PlayerFill = 0xFFFFCC;  // colour kind "A"
constexpr uint32_t OtherFill = 0xFFFFFF;

// Outline on: white text with a black glow and no balloon drawn; off: black
// text on a drawn balloon (DrawBalloon).
void SetBalloonStyle(platform::Clip& balloon, std::string_view colourKind, bool rounded, bool outline);
void DrawBalloon(platform::Clip& balloon, std::string_view colourKind, bool rounded);
// Places the layer around the reference bar and draws the balloon on it.
void LayoutBalloon(platform::Clip& balloon, platform::Clip& layer, const platform::Clip& reference, bool rounded,
                   uint32_t lineColour, uint32_t fillColour);
// Clears both layers, then draws a filled box of that size with a 2 px
// outline and corners of that radius on the layer (alphas in percent).
void DrawRoundedRect(platform::Clip& balloon, platform::Clip& layer, double width, double height, double radius,
                     double lineThickness, uint32_t lineColour, double lineAlpha, uint32_t fillColour,
                     double fillAlpha);

// Adds a tail to the drawn balloon, from its edge towards the speaker's
// point (stage coordinates; the balloon is placed on the root). Nothing when
// no balloon is drawn or the point lies under the balloon. Returns the tail's
// tip in stage coordinates, when one is drawn.
std::optional<platform::Point> DrawTail(platform::Clip& balloon, platform::Point speaker, std::string_view colourKind);

}  // namespace balloon
