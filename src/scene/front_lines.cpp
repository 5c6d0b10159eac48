// The front of an item (its mcFront blocks), which decides whether a
// character near it is drawn in front or behind, and the text form of the
// item's base cache.
#include "engine/engine.h"
#include "scene/engine_hooks.h"
#include "scene/escena.h"
#include "scene/obj_item.h"
#include "scene/terrain_runs.h"

namespace {

// The scene clip: the parent of the item's clip, in whose coordinates the front geometry lies.
const Clip* sceneSpace(const Clip* itemClip) { return itemClip ? itemClip->parent() : nullptr; }

}  // namespace

void objItem::CollectFrontBlocks()
{
    FrontBlocks.clear();
    Clip* front = mc ? mc->child("mcFront") : nullptr;
    if (!front) return;
    if (front->numChildren() == 1) {
        FrontBlocks.add(front);
    } else {
        for (int i = 0; i < front->numChildren(); ++i)
            if (Clip* child = front->childAt(i); !child->isTextField()) FrontBlocks.add(child);
    }
    ComputeFrontLine();
}

void objItem::ComputeFrontLine()
{
    if (nFrontBlocks() == 0) return;
    Front_xMin = 10000;
    Front_xMax = -10000;
    Front_yMin = 10000;
    Front_yMax = -10000;
    double sx = 0, sy = 0, sxy = 0, sxx = 0;
    const Clip* space = sceneSpace(mc);
    for (Clip* block : FrontBlocks) {
        const platform::Rect r = block->getBounds(space);
        sx += r.right();
        sy += r.bottom();
        sxy += r.right() * r.bottom();
        sxx += r.right() * r.right();
        if (r.left() < Front_xMin) {
            Front_xMin = r.left();
            Front_yxMin = r.top();
        }
        if (r.right() > Front_xMax) {
            Front_xMax = r.right();
            Front_yxMax = r.top();
        }
        if (r.top() < Front_yMin) Front_yMin = r.top();
        if (r.bottom() > Front_yMax) Front_yMax = r.bottom();
    }
    const int n = nFrontBlocks();
    if (n > 1) {
        // Equal right edges make 0 / 0: the line is then no number and its
        // comparison below never holds (IEEE arithmetic, no fast-math).
        Front_m = (sxy - sx * sy / n) / (sxx - sx * sx / n);
        Front_b = sy / n - Front_m * (sx / n);
        ComplexFront_Type = Front_m < 0 ? "SLASH" : "BACK_SLASH";
    }
}

bool objItem::IsInFront(Clip* probe, const platform::Rect& probeBounds, bool noLine)
{
    if (!ItemTable.empty() && ItemTableObject && ItemTableObject != this)
        return ItemTableObject->IsInFront(probe, probeBounds, false);
    const int n = nFrontBlocks();
    if (n == 0) return false;
    if (n == 1) return !(probeBounds.bottom() < Front_yMin);
    if (!RectMovieRef.isEmpty && probeBounds.bottom() > RectMovieRef.bottom()) return true;
    for (Clip* block : FrontBlocks) {
        if (!block) {
            scene_hooks::log(engine, "FATAL ERROR: falta un bloque del frente del item " + ID);
            scene_hooks::stopEngine(engine);
            return false;
        }
        if (probe && block->hitTestObject(*probe)) return true;
    }
    if (noLine || !UseComplexFrontLine || !probe || !probe->parent()) return false;
    const Clip* character = probe->parent();
    return character->y > Front_m * character->x + Front_b;
}

bool objItem::HitFrontBlocks(const Clip* probe) const
{
    if (!probe) return false;
    for (Clip* block : FrontBlocks)
        if (block && block->hitTestObject(*probe)) return true;
    return false;
}

std::string objItem::ZipBaseCache() const
{
    if (!BaseCached || BaseCacheRows.empty()) return {};
    return ::ZipBaseCache(BaseCacheRows, BaseCacheCols);
}

void objItem::UnzipBaseCache(std::string_view text)
{
    if (auto error = ::UnzipBaseCache(text, BaseCacheRows, BaseCacheCols))
        scene_hooks::log(engine, "El cache de la base del item " + ID + " no se puede leer: " + *error);
}
