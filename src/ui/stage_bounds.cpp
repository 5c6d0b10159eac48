// The stage box of a clip, and keeping a clip inside the stage: the geometry
// that every balloon and menu uses.
#include "engine/main_document.h"
#include "engine/engine.h"
#include "platform/stage.h"

std::optional<platform::Rect> Engine::GetVisibleBounds(Clip* clip, bool) {
    if (!clip) return std::nullopt;
    platform::Rect box = clip->getBounds(nullptr);
    if (box.isEmpty) {
        const platform::Point origin = clip->localToGlobal({0, 0});
        box = platform::Rect::of(origin.x, origin.y, 0, 0);
    }
    if (!main || !main->PreciseBounds) return box;
    if (box.width == 0) {
        writeLog("FATAL ERROR!!!!!!!!!!!!!!!     El movie: " + clip->name() + " hijo de : " +
                 (clip->parent() ? clip->parent()->name() : std::string()) + " no tiene dimensiones, es un movie vacio");
        return std::nullopt;
    }
    // What drawing covers: hidden and transparent parts do not count.
    platform::Rect drawn = clip->visibleBounds(nullptr);
    if (drawn.isEmpty) drawn = box;
    if (Clip* guide = RootChild("mcGuia1")) {
        guide->x = drawn.left();
        guide->y = drawn.top();
    }
    if (Clip* guide = RootChild("mcGuia2")) {
        guide->x = drawn.right();
        guide->y = drawn.bottom();
    }
    return drawn;
}

void Engine::ClampToStage(Clip& clip) {
    constexpr double W = platform::Stage::Width, H = platform::Stage::Height;
    const double width = clip.width(), height = clip.height();
    if (clip.x + width > W) clip.x = W - width - 10;
    if (clip.x < 10) clip.x = 10;
    if (clip.y < 10) clip.y = 10;
    if (clip.y + height > H) clip.y = H - height - 10;
}
