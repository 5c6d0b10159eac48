/*
 * Answers, in a shape's own coordinates, what box it fills and whether a point lies in it.
 */
#include "platform/symbol.h"

namespace platform {

Rect ShapeDef::bounds() const {
    if (kind != ShapeKind::Polygon) return rect;
    Rect r;
    for (const auto& p : points) r.include(p);
    return r;
}

bool ShapeDef::contains(Point p) const {
    switch (kind) {
    case ShapeKind::Rect:
        return rect.contains(p);
    case ShapeKind::Ellipse: {
        if (rect.isEmpty || rect.width <= 0 || rect.height <= 0) return false;
        double rx = rect.width / 2, ry = rect.height / 2;
        // Scales the ellipse to a unit circle: in a 20 by 10 box at 0,0 the point 15,5 gives 0.5
        // and 0, so 0.25, which is inside.
        double dx = (p.x - (rect.x + rx)) / rx, dy = (p.y - (rect.y + ry)) / ry;
        return dx * dx + dy * dy <= 1.0;
    }
    case ShapeKind::Polygon: {
        // Even-odd rule.
        bool inside = false;
        // With no points j wraps round, but the body never runs.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            // The first test skips level edges, so the division is never by 0.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        }
        return inside;
    }
    }
    return false;
}

}  // namespace platform
