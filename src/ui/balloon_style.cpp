#include "ui/balloon_style.h"

#include <cmath>

namespace balloon {

namespace {

void clearLayers(platform::Clip& balloon) {
    for (const char* name : {"mc_globe_mcx", "mc_globe_mcx2"})
        if (platform::Clip* layer = balloon.child(name)) layer->graphics().clear();
}

}  // namespace

void SetBalloonStyle(platform::Clip& balloon, std::string_view colourKind, bool rounded, bool outline) {
    platform::Clip* text = balloon.child("txtPopUp");
    platform::TextField* field = text ? text->textField() : nullptr;
    if (outline) {
        if (field) {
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
    if (!reference || !layer) return;
    LayoutBalloon(balloon, *layer, *reference, rounded, 0x000000, fill);
}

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
    clearLayers(balloon);
    platform::Graphics& g = layer.graphics();
    g.clear();
    g.lineStyle(lineThickness, lineColour, lineAlpha / 100);
    g.beginFill(fillColour, fillAlpha / 100);
    if (radius > 0)
        g.drawRoundRect(0, 0, width, height, radius * 2);
    else
        g.drawRect(0, 0, width, height);
    g.endFill();
}

}  // namespace balloon
