#pragma once
// Turning the display tree's shapes into triangles: outlines of ellipses and
// rounded rectangles, ear clipping for (concave) polygons, and strokes as
// strips of quads. Everything works on local coordinates; the renderer
// transforms the resulting points.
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

}  // namespace backends
