#include "backends/tessellate.h"

#include <algorithm>
#include <cmath>

namespace backends {

using platform::Point;
using platform::Rect;

namespace {

constexpr double Pi = 3.14159265358979323846;

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double signedArea(const Outline& p) {
    double s = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) s += p[j].x * p[i].y - p[i].x * p[j].y;
    return s / 2;
}

// A tolerance for "zero area" that follows the size of the outline.
double areaEpsilon(const Outline& p) {
    Rect box;
    for (const auto& q : p) box.include(q);
    double extent = std::max(box.width, box.height);
    return std::max(1e-12, extent * extent * 1e-12);
}

// Inside or on an edge of the triangle abc (wound with positive area).
bool inTriangle(Point p, Point a, Point b, Point c, double eps) {
    return cross(a, b, p) >= -eps && cross(b, c, p) >= -eps && cross(c, a, p) >= -eps;
}

Point normalized(Point v) {
    double len = std::hypot(v.x, v.y);
    return len > 0 ? Point{v.x / len, v.y / len} : Point{0, 0};
}

}  // namespace

Outline ellipseOutline(const Rect& box, int segments) {
    Outline out;
    if (box.isEmpty || box.width <= 0 || box.height <= 0) return out;
    segments = std::max(3, segments);
    double rx = box.width / 2, ry = box.height / 2, cx = box.x + rx, cy = box.y + ry;
    out.reserve(size_t(segments));
    for (int i = 0; i < segments; ++i) {
        double t = 2 * Pi * i / segments;
        out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return out;
}

Outline roundRectOutline(const Rect& box, double radius, int segmentsPerCorner) {
    Outline out;
    if (box.isEmpty || box.width <= 0 || box.height <= 0) return out;
    double r = std::clamp(radius, 0.0, std::min(box.width, box.height) / 2);
    if (r <= 0) return {{box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}};
    segmentsPerCorner = std::max(1, segmentsPerCorner);
    // Corner centres clockwise on screen from the top-left, each with the angle its arc starts at.
    const Point centres[4] = {{box.x + r, box.y + r}, {box.right() - r, box.y + r},
                              {box.right() - r, box.bottom() - r}, {box.x + r, box.bottom() - r}};
    const double starts[4] = {Pi, 1.5 * Pi, 0, 0.5 * Pi};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segmentsPerCorner; ++i) {
            double t = starts[corner] + 0.5 * Pi * i / segmentsPerCorner;
            out.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
        }
    }
    return simplifyOutline(out);
}

Outline simplifyOutline(const Outline& in) {
    Outline pts;
    pts.reserve(in.size());
    for (const auto& p : in) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || std::abs(p.x - pts.back().x) > 1e-9 || std::abs(p.y - pts.back().y) > 1e-9) pts.push_back(p);
    }
    while (pts.size() > 1 && std::abs(pts.front().x - pts.back().x) <= 1e-9 && std::abs(pts.front().y - pts.back().y) <= 1e-9)
        pts.pop_back();
    if (pts.size() < 3) return pts;
    double eps = areaEpsilon(pts);
    // Removing one collinear point can make its neighbour collinear, so repeat until stable.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Point& prev = pts[(i + pts.size() - 1) % pts.size()];
            const Point& next = pts[(i + 1) % pts.size()];
            if (std::abs(cross(prev, pts[i], next)) <= eps) {
                // Only drop points that lie between their neighbours; a spike that doubles back is kept.
                double dot = (pts[i].x - prev.x) * (next.x - pts[i].x) + (pts[i].y - prev.y) * (next.y - pts[i].y);
                if (dot >= 0) {
                    pts.erase(pts.begin() + long(i));
                    changed = true;
                    --i;
                }
            }
        }
    }
    return pts;
}

std::vector<int> triangulate(const Outline& p) {
    std::vector<int> out;
    const int n = int(p.size());
    if (n < 3) return out;
    double area = signedArea(p);
    double eps = areaEpsilon(p);
    if (std::abs(area) <= eps || !std::isfinite(area)) return out;

    // Work with positive winding so a convex corner has a positive cross product.
    std::vector<int> ring(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ring[size_t(i)] = area > 0 ? i : n - 1 - i;
    out.reserve(size_t(n - 2) * 3);

    while (ring.size() > 3) {
        const size_t m = ring.size();
        bool clipped = false;
        for (size_t i = 0; i < m; ++i) {
            int a = ring[(i + m - 1) % m], b = ring[i], c = ring[(i + 1) % m];
            double turn = cross(p[size_t(a)], p[size_t(b)], p[size_t(c)]);
            if (std::abs(turn) <= eps) {  // no area: drop the corner without a triangle
                ring.erase(ring.begin() + long(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool blocked = false;
            for (int other : ring) {
                if (other == a || other == b || other == c) continue;
                const Point& q = p[size_t(other)];
                auto same = [&](int k) { return q == p[size_t(k)]; };
                if (same(a) || same(b) || same(c)) continue;
                if (inTriangle(q, p[size_t(a)], p[size_t(b)], p[size_t(c)], eps)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            out.insert(out.end(), {a, b, c});
            ring.erase(ring.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) {
            // Not a simple polygon: cover what is left as a fan rather than drop it.
            for (size_t k = 1; k + 1 < ring.size(); ++k) out.insert(out.end(), {ring[0], ring[k], ring[k + 1]});
            return out;
        }
    }
    if (ring.size() == 3 && std::abs(cross(p[size_t(ring[0])], p[size_t(ring[1])], p[size_t(ring[2])])) > eps)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return out;
}

std::vector<Point> strokeTriangles(const Outline& in, double width, bool closed) {
    std::vector<Point> out;
    if (!(width > 0) || !std::isfinite(width)) return out;
    Outline pts;
    for (const auto& q : in)
        if (pts.empty() || !(q == pts.back())) pts.push_back(q);
    if (closed)
        while (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    const size_t n = pts.size();
    if (n < 2) return out;
    const double half = width / 2;
    const double miterLimit = 4 * half;

    // Each point gets an outer and an inner offset; consecutive pairs make a quad.
    std::vector<Point> outer(n), inner(n);
    for (size_t i = 0; i < n; ++i) {
        bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        Point cur = pts[i];
        Point dIn = hasPrev ? normalized({cur.x - pts[(i + n - 1) % n].x, cur.y - pts[(i + n - 1) % n].y}) : Point{};
        Point dOut = hasNext ? normalized({pts[(i + 1) % n].x - cur.x, pts[(i + 1) % n].y - cur.y}) : Point{};
        if (!hasPrev) dIn = dOut;
        if (!hasNext) dOut = dIn;
        Point nIn{-dIn.y, dIn.x}, nOut{-dOut.y, dOut.x};
        Point miter = normalized({nIn.x + nOut.x, nIn.y + nOut.y});
        double cosHalf = miter.x * nIn.x + miter.y * nIn.y;
        double len = half;
        if (miter.x == 0 && miter.y == 0) {
            miter = nIn;  // the path doubles back on itself
        } else if (cosHalf > 1e-6) {
            len = std::min(half / cosHalf, miterLimit);
        }
        outer[i] = {cur.x + miter.x * len, cur.y + miter.y * len};
        inner[i] = {cur.x - miter.x * len, cur.y - miter.y * len};
    }
    size_t edges = closed ? n : n - 1;
    out.reserve(edges * 6);
    for (size_t i = 0; i < edges; ++i) {
        size_t j = (i + 1) % n;
        out.insert(out.end(), {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]});
    }
    return out;
}

namespace {

// The part [left, right) of the horizontal line at height y that lies inside
// the box; false when the line misses it.
bool rowExtent(const RoundedBox& b, double y, double& left, double& right) {
    const Rect& r = b.box;
    if (!(y >= r.y && y < r.bottom())) return false;
    double inset = 0;
    if (b.rx > 0 && b.ry > 0) {
        double into = 0;  // how far into a corner's height the line is, 0..1
        if (y < r.y + b.ry) into = (r.y + b.ry - y) / b.ry;
        else if (y > r.bottom() - b.ry) into = (y - (r.bottom() - b.ry)) / b.ry;
        if (into > 0) inset = b.rx * (1 - std::sqrt(std::max(0.0, 1 - into * into)));
    }
    left = r.x + inset;
    right = r.right() - inset;
    return left < right;
}

// The pixel a coordinate falls in. Pixels are covered as the triangle
// rasteriser of a software renderer covers them: it cuts every corner down to
// whole pixels, so a pixel is inside when its far corner is (a rectangle with
// whole-pixel sides covers exactly its pixels).
int pixelOf(double v) { return int(std::clamp(std::floor(v), -1e9, 1e9)); }
constexpr double farCorner = 1 - 1e-7;

}  // namespace

void appendPixelRuns(const RoundedBox& outer, const RoundedBox* hole, int limitWidth, int limitHeight,
                     std::vector<PixelRun>& out) {
    const Rect& box = outer.box;
    if (box.isEmpty || !(box.width > 0) || !(box.height > 0) || !std::isfinite(box.x) || !std::isfinite(box.y) ||
        !std::isfinite(box.right()) || !std::isfinite(box.bottom()))
        return;
    const int top = std::max(0, pixelOf(box.y)), bottom = std::min(limitHeight, pixelOf(box.bottom()));
    // The runs that reach the row above: a row covering the same columns extends them.
    std::vector<size_t> open, nowOpen;
    auto add = [&](int y, int x0, int x1) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, limitWidth);
        if (x0 >= x1) return;
        for (size_t i : open) {
            PixelRun& run = out[i];
            if (run.x == x0 && run.width == x1 - x0) {
                ++run.height;
                nowOpen.push_back(i);
                return;
            }
        }
        out.push_back({x0, y, x1 - x0, 1});
        nowOpen.push_back(out.size() - 1);
    };
    for (int y = top; y < bottom; ++y) {
        const double sampled = y + farCorner;
        double left = 0, right = 0;
        nowOpen.clear();
        if (rowExtent(outer, sampled, left, right)) {
            const int x0 = pixelOf(left), x1 = pixelOf(right);
            double holeLeft = 0, holeRight = 0;
            if (hole && rowExtent(*hole, sampled, holeLeft, holeRight)) {
                const int h0 = std::clamp(pixelOf(holeLeft), x0, x1);
                const int h1 = std::clamp(pixelOf(holeRight), h0, x1);
                add(y, x0, h0);
                add(y, h1, x1);
            } else {
                add(y, x0, x1);
            }
        }
        open.swap(nowOpen);
    }
}

}  // namespace backends
