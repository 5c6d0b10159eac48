#pragma once
// Turning the display tree's shapes into triangles: outlines of ellipses and
// rounded rectangles, ear clipping for (concave) polygons, and strokes as
// strips of quads. Everything works on local coordinates; the renderer
// transforms the resulting points. Shapes that stay upright on the stage are
// also cut into runs of whole pixels instead (rectangles, ellipses and their
// rings), which a software renderer fills far faster than triangles.
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace backends {

using Outline = std::vector<platform::Point>;

// An ellipse inscribed in box, as a closed outline of the given number of points.
Outline ellipseOutline(const platform::Rect& box, int segments);
// A rectangle with circular corners of radius (clamped to half the shorter side);
// segmentsPerCorner points approximate each quarter circle.
Outline roundRectOutline(const platform::Rect& box, double radius, int segmentsPerCorner);

// Drops repeated and collinear points; what is left has no zero-length edges.
Outline simplifyOutline(const Outline& points);

// Ear clipping of a simple polygon (either winding). Returns index triples
// into points; a polygon that is not simple still comes back covered, as a
// fan of what the clipping could not resolve. Fewer than 3 usable points: empty.
std::vector<int> triangulate(const Outline& points);

// A stroke of the given width centred on the outline, as triangles (three
// points each). Closed outlines get mitred joins, limited so spikes stay short;
// open ones get butt ends.
std::vector<platform::Point> strokeTriangles(const Outline& points, double width, bool closed);

// A box with elliptical corners of radii rx, ry (each at most half the box's
// side): an ellipse when they are half its sides, a rectangle when zero.
struct RoundedBox {
    platform::Rect box;
    double rx = 0, ry = 0;
};

// Whole pixels [x, x + width) x [y, y + height).
struct PixelRun {
    int x = 0, y = 0, width = 0, height = 0;
};

// Appends the pixels inside `outer` and not inside `hole` (none: no hole),
// within [0, limitWidth) x [0, limitHeight), as runs of pixel rows; rows that
// cover the same columns are joined into one run. The boxes are in pixel
// units; a pixel is inside when its corner away from the origin is, the way a
// software renderer's triangles cover pixels after cutting their corners to
// whole pixels (a box with whole-pixel sides covers exactly its pixels).
void appendPixelRuns(const RoundedBox& outer, const RoundedBox* hole, int limitWidth, int limitHeight,
                     std::vector<PixelRun>& out);

}  // namespace backends
