#include "app/scenario_presses.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "platform/stage.h"
#include "scenario/arguments.h"
#include "scenario/scenario_context.h"
#include "scene/obj_item.h"

namespace app {

namespace {

// Points across an area per side, besides its centre: enough to find the
// uncovered corner of an item, few enough to stay cheap.
constexpr int kGridSide = 9;

constexpr std::string_view kProbeKey = "scenario-press-probe";

const objItem* itemOwning(Engine& engine, const platform::Clip* clip)
{
    for (const platform::Clip* c = clip; c; c = c->parent())
        for (const objItem* item : engine.Items)
            if (item && item->mc == c) return item;
    return nullptr;
}

}  // namespace

std::string pointText(platform::Point p) { return scenario::numberText(p.x) + "," + scenario::numberText(p.y); }

std::string describeReached(Engine& engine, const platform::Clip* hit)
{
    if (!hit) return "nothing";
    const std::string path = scenario::clipPath(*hit);
    if (const objItem* item = itemOwning(engine, hit)) return "the item " + item->ID + " (" + path + ")";
    return path;
}

platform::Rect onStagePart(const platform::Rect& r)
{
    if (r.isEmpty) return r;
    const double left = std::max(r.left(), 0.0), top = std::max(r.top(), 0.0);
    const double right = std::min(r.right(), platform::Stage::Width);
    const double bottom = std::min(r.bottom(), platform::Stage::Height);
    if (left > right || top > bottom) return {};
    return platform::Rect::of(left, top, right - left, bottom - top);
}

std::optional<platform::Point> findSpot(const platform::Rect& area, const std::function<bool(platform::Point)>& accept)
{
    const platform::Rect r = onStagePart(area);
    if (r.isEmpty) return std::nullopt;
    const platform::Point centre{r.x + r.width / 2, r.y + r.height / 2};
    std::vector<platform::Point> spots{centre};
    for (int i = 0; i < kGridSide; ++i)
        for (int j = 0; j < kGridSide; ++j)
            spots.push_back({r.x + r.width * (i + 0.5) / kGridSide, r.y + r.height * (j + 0.5) / kGridSide});
    std::stable_sort(spots.begin() + 1, spots.end(), [&](platform::Point a, platform::Point b) {
        return std::hypot(a.x - centre.x, a.y - centre.y) < std::hypot(b.x - centre.x, b.y - centre.y);
    });
    for (platform::Point p : spots)
        if (accept(p)) return p;
    return std::nullopt;
}

bool pressReaches(platform::Stage& stage, platform::Clip& hit, platform::Point p, platform::PointerEventType type)
{
    // On the clip the event is delivered to, before any listener above it
    // could stop it; held so that a press that removes the clip leaves it alive.
    const platform::Clip::Ptr held = hit.shared_from_this();
    bool reached = false;
    hit.addListener(type, std::string(kProbeKey), [&reached](platform::PointerEvent&) { reached = true; });
    stage.pointerDown(p);
    stage.pointerUp(p);
    held->removeListener(type, kProbeKey);
    return reached;
}

}  // namespace app
