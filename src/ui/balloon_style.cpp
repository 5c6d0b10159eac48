/*
 * Styles a speech balloon's text and draws its body and tail with vector graphics on two child
 * layers, one for rounded bodies and one for square ones. SetBalloonStyle chooses between bare
 * outlined text and a filled body; the body's size and place come from a reference clip before the
 * shape is drawn. DrawTail finds its layer by looking for the one that holds a drawing, so the
 * body has to be drawn first. Redrawing a body wipes both layers and the tail with them, so the
 * tail must then be drawn again.
 */
#include "ui/balloon_style.h"

#include <algorithm>
#include <cmath>

namespace balloon {

namespace {

void clearLayers(platform::Clip& balloon) {
    for (const char* name : {"mc_globe_mcx", "mc_globe_mcx2"})
        if (platform::Clip* layer = balloon.child(name)) layer->graphics().clear();
}

}  // namespace

// With outline the text is white with a black glow and both layers are left empty, so a later
// DrawTail finds no body and draws nothing. Otherwise the glow goes, the text turns black and a
// body is drawn behind it.
void SetBalloonStyle(platform::Clip& balloon, std::string_view colourKind, bool rounded, bool outline) {
    platform::Clip* text = balloon.child("txtPopUp");
    platform::TextField* field = text ? text->textField() : nullptr;
    if (outline) {
        if (field) {
            // A glow already present is kept with its own settings.
            if (!field->def.glow) field->def.glow = platform::Glow{platform::Color::rgb(0x000000, 1), 8, 20};
            field->def.color = platform::Color::rgb(0xFFFFFF);
        }
        clearLayers(balloon);
        return;
    }
    if (field) {
        field->def.glow.reset();
        field->def.color = platform::Color::rgb(0x000000);
    }
    DrawBalloon(balloon, colourKind, rounded);
}

void DrawBalloon(platform::Clip& balloon, std::string_view colourKind, bool rounded) {
    const uint32_t fill = colourKind == "A" ? PlayerFill : OtherFill;
    platform::Clip* reference = balloon.child("mcBarFondo2");
    platform::Clip* layer = balloon.child(rounded ? "mc_globe_mcx" : "mc_globe_mcx2");
    // Without the reference or the wanted layer nothing is redrawn, and an earlier drawing stays
    // on its layer.
    if (!reference || !layer) return;
    LayoutBalloon(balloon, *layer, *reference, rounded, 0x000000, fill);
}

// Moves the layer and works out the body's size from the reference. Rounded, the margin is 20 *
// 0.1 = 2, so a 200 by 100 reference gives a body of 204 by 98.8, shifted 2 left and 2.4 up.
// Square, the size is the reference's own, shifted 3 left and 5 up.
void LayoutBalloon(platform::Clip& balloon, platform::Clip& layer, const platform::Clip& reference, bool rounded,
                   uint32_t lineColour, uint32_t fillColour) {
    double radius = 0, width = reference.width(), height = reference.height();
    if (rounded) {
        radius = 20;
        const double margin = std::round(radius * 0.1);
        width = reference.width() + 2 * margin;
        height = (reference.height() + 2 * margin) * 0.95;
        layer.x = reference.x - margin;
        layer.y = reference.y - 1.2 * margin;
    } else {
        layer.x = reference.x - 3;
        layer.y = reference.y - 5;
    }
    DrawRoundedRect(balloon, layer, width, height, radius, 2, lineColour, 100, fillColour, 100);
}

void DrawRoundedRect(platform::Clip& balloon, platform::Clip& layer, double width, double height, double radius,
                     double lineThickness, uint32_t lineColour, double lineAlpha, uint32_t fillColour,
                     double fillAlpha) {
    // Clears both layers, not just the target, so that changing between rounded and square leaves
    // no old body behind.
    clearLayers(balloon);
    platform::Graphics& g = layer.graphics();
    g.clear();
    // Opacities come in as percentages and are divided down to the 0 to 1 range here.
    g.lineStyle(lineThickness, lineColour, lineAlpha / 100);
    g.beginFill(fillColour, fillAlpha / 100);
    if (radius > 0)
        g.drawRoundRect(0, 0, width, height, radius * 2);
    else
        g.drawRect(0, 0, width, height);
    g.endFill();
}

// Takes the speaker's point in the coordinates the balloon is placed in and returns the tail's tip
// in the same ones, or nothing when no body is drawn or the speaker is inside it. Call it once per
// drawn body, since the bounds it measures cover whatever the layer already holds.
std::optional<platform::Point> DrawTail(platform::Clip& balloon, platform::Point speaker, std::string_view colourKind) {
    platform::Clip* layer = nullptr;
    for (const char* name : {"mc_globe_mcx", "mc_globe_mcx2"})
        if (platform::Clip* l = balloon.child(name); l && !l->graphics().empty()) layer = l;
    if (!layer) return std::nullopt;
    platform::Graphics& g = layer->graphics();
    const platform::Rect body = g.bounds();
    // The speaker's point on the layer.
    const platform::Point p{speaker.x - balloon.x - layer->x, speaker.y - balloon.y - layer->y};
    if (body.contains(p)) return std::nullopt;
    // The tail leaves the edge that faces the speaker, as near the speaker as
    // the corners allow, and runs straight at the speaker's point: a speaker
    // standing beside a balloon pushed aside (by the stage's edge, by the
    // line's side) is reached diagonally, not by a tail dropped onto whoever
    // stands under the balloon's corner.
    constexpr double kHalfBase = 7, kMaxLength = 48, kInset = 14;
    platform::Point a, b, base;
    // A speaker above or below the body gets a tail from the top or bottom edge, even when also
    // off to one side. The side edges serve only a speaker level with the body.
    if (p.y >= body.bottom() || p.y <= body.top()) {
        const bool below = p.y >= body.bottom();
        // One unit inside the edge, so that the tail's fill overlaps the body's outline.
        const double edge = below ? body.bottom() - 1 : body.top() + 1;
        // For a body from 0 to 200 and a speaker at x 250, the base centre stops at 186 and the
        // base runs from 179 to 193. The max keeps the upper limit from falling below the lower
        // one on a body narrower than 28, which std::clamp does not allow.
        const double bx = std::clamp(p.x, body.left() + kInset, std::max(body.left() + kInset, body.right() - kInset));
        a = {bx - kHalfBase, edge};
        b = {bx + kHalfBase, edge};
        base = {bx, edge};
    } else {
        const bool right = p.x >= body.right();
        const double edge = right ? body.right() - 1 : body.left() + 1;
        const double by = std::clamp(p.y, body.top() + kInset, std::max(body.top() + kInset, body.bottom() - kInset));
        a = {edge, by - kHalfBase};
        b = {edge, by + kHalfBase};
        base = {edge, by};
    }
    const double dx = p.x - base.x, dy = p.y - base.y, length = std::hypot(dx, dy);
    // Caps the tail at 48 units along the same line: a speaker 96 away gives a scale of 0.5, while
    // one 30 away is reached exactly.
    const double scale = length > kMaxLength ? kMaxLength / length : 1;
    const platform::Point tip{base.x + dx * scale, base.y + dy * scale};
    // The fill covers the balloon's outline where the tail joins it; only the
    // tail's two free sides are outlined.
    g.beginFill(colourKind == "A" ? PlayerFill : OtherFill, 1);
    g.drawTriangle(a, b, tip);
    g.endFill();
    g.lineStyle(2, 0x000000, 1);
    g.moveTo(a.x, a.y);
    g.lineTo(tip.x, tip.y);
    g.lineTo(b.x, b.y);
    // Undoes the earlier shift into layer coordinates.
    return platform::Point{tip.x + balloon.x + layer->x, tip.y + balloon.y + layer->y};
}

}  // namespace balloon
