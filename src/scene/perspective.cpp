// Perspective scaling: a character grows towards the viewer and shrinks
// away from it, by its y between the scene's two proximity lines, or by
// interpolating the scales of its own marker clips.
#include "scene/perspective.h"

#include <cmath>

#include "engine/engine.h"
#include "scene/escena.h"
#include "scene/movie_character_record.h"
#include "scene/obj_item.h"

std::optional<double> perspective::LineFactor(double y, double startY, double front, double bottom, double percent,
                                              bool force)
{
    const double span = front - bottom;
    if (startY > front) {  // drawn in front of the front line: only shrinks
        if (y >= front) return 1.0;
        if (y >= bottom) return 1 - (percent * (front - y) / span) / 100;
        if (force) return 1 - percent / 100;
        return std::nullopt;
    }
    // Drawn at or behind the front line: only grows.
    if (y <= bottom) return 1.0;
    if (y <= front) return 1 + (percent * (y - bottom) / span) / 100;
    if (force) return 1 + percent / 100;
    return std::nullopt;
}

void Engine::ProcessProximity(Clip* clip, bool force)
{
    if (!CheckProximity) return;
    Escena* scene = nullptr;
    if (!clip) {
        scene = curScene;
        clip = scene ? scene->Personaje : nullptr;
    } else if (Clip* parent = clip->parent()) {
        scene = parent->links.Scene;
    }
    if (!clip || !scene) return;
    objItem* item = clip->links.Padre;
    if (!item || !item->IsCharacter) return;
    if (item->MovieCharacter && !item->MovieCharacter->ProcessProximity) return;

    const double y = clip->y;
    const double sign = clip->scaleX > 0 ? 1 : -1;  // a scale of exactly 0 counts as facing the other way

    if (item->HasProximity && item->nProximityMovies() > 0) {
        const std::vector<Clip*>& m = item->ProximityMovies;
        auto takeOver = [&](const Clip& marker) {
            clip->scaleX = sign > 0 ? marker.scaleX : -marker.scaleX;
            clip->scaleY = marker.scaleY;
        };
        if (y >= m.front()->y) return takeOver(*m.front());
        if (y <= m.back()->y) return takeOver(*m.back());
        for (size_t k = 0; k + 1 < m.size(); ++k) {
            const Clip& a = *m[k];
            const Clip& b = *m[k + 1];
            if (!(a.y >= y && y >= b.y) || a.y == b.y) continue;
            const double t = (a.y - y) / (a.y - b.y);
            const double h = a.scaleX - (a.scaleX - b.scaleX) * t;
            clip->scaleX = sign > 0 ? h : -std::abs(h);
            clip->scaleY = a.scaleY - (a.scaleY - b.scaleY) * t;
            return;
        }
        return;  // markers out of order: the scale stays
    }

    if (!scene->HasProximityLines || !scene->ProximityLineFront || !scene->ProximityLineBottom) return;
    const double front = scene->ProximityLineFront->y;
    const double bottom = scene->ProximityLineBottom->y;
    // Lines on one height make a band of no depth: the factor's cases are
    // tested in an order that never divides by it.
    const std::optional<double> k =
        perspective::LineFactor(y, item->StartY, front, bottom, scene->ProximityPercent, force);
    if (!k) return;
    // The reference size without its sign: a clip placed mirrored keeps the facing it has now.
    clip->scaleX = sign * std::abs(clip->links.ClipBaseXScale) * *k;
    clip->scaleY = clip->links.ClipBaseYScale * *k;
}
