/*
 * Provides the value types for placing, measuring and colouring what is drawn. Rectangles grow
 * from points or from other rectangles, with a flag that tells "nothing yet" from a box of zero
 * size. Matrices combine scale, rotation and position, and map a rectangle by collecting its moved
 * corners into a new one.
 */
#pragma once
// Points, rectangles, colours and 2D affine transforms of the display tree.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// An axis-aligned rectangle; an empty one (no geometry) unions as nothing.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Kept apart from the size: a 0 by 0 box made from one point is not empty and still takes part
    // in unions.
    bool isEmpty = true;

    static Rect of(double x, double y, double w, double h) { return {x, y, w, h, false}; }
    bool operator==(const Rect&) const = default;
    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(Point p) const {
        // All four edges belong to the box, so neighbouring boxes both contain a point on their
        // shared edge.
        return !isEmpty && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
    }
    bool intersects(const Rect& o) const {
        return !isEmpty && !o.isEmpty && x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    Rect united(const Rect& o) const {
        // Without these two tests an empty box's zeros would stretch the union to the origin.
        if (isEmpty) return o;
        if (o.isEmpty) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return of(l, t, r - l, b - t);
    }
    void include(Point p) {
        if (isEmpty) { *this = of(p.x, p.y, 0, 0); return; }
        // All edges are worked out before the assignment, since right() and bottom() depend on x
        // and y.
        double l = std::min(x, p.x), t = std::min(y, p.y);
        double r = std::max(right(), p.x), b = std::max(bottom(), p.y);
        *this = of(l, t, r - l, b - t);
    }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. With scale 2 by 1, 90 degrees and position 0, the
    // point (1, 0) goes to (0, 2).
    static Matrix of(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
        // Most clips are not rotated: skip the trigonometry (the result is the same).
        if (rotationDegrees == 0) return {scaleX, 0, 0, scaleY, x, y};
        double r = rotationDegrees * 3.14159265358979323846 / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this after other: (this * other)(p) == this(other(p))
    Matrix operator*(const Matrix& o) const {
        // The order matters: a move by 10 times a scale of 2 takes x 3 to 16, the reverse product
        // takes it to 26.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool invertible() const { return std::abs(a * d - b * c) > 1e-12; }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A flattened matrix, such as one with a scale of 0, has no inverse; the zeros returned
        // send every point to (0, 0). Use invertible() to tell this case apart.
        if (std::abs(det) <= 1e-12) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The move is undone after the scale: for scale 2 and tx 10, ia is 0.5 and the new tx is
        // -5, so 16 goes back to 3.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    Rect apply(const Rect& r) const {
        if (r.isEmpty) return r;
        Rect out;
        // All four corners are needed because rotation can make any of them the outermost; a 10 by
        // 10 box turned 45 degrees becomes about 14.1 wide.
        out.include(apply(Point{r.x, r.y}));
        out.include(apply(Point{r.right(), r.y}));
        out.include(apply(Point{r.x, r.bottom()}));
        out.include(apply(Point{r.right(), r.bottom()}));
        return out;
    }
};

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    static Color rgb(uint32_t hex, double alpha = 1.0) {
        // Adding 0.5 rounds to the nearest step: alpha 0.5 gives 128, and 1 gives 255.
        return {uint8_t((hex >> 16) & 0xff), uint8_t((hex >> 8) & 0xff), uint8_t(hex & 0xff),
                uint8_t(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5)};
    }
    // Alpha is left out, so colours that differ only in opacity give the same number.
    uint32_t hex() const { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }
    bool operator==(const Color&) const = default;
};

}  // namespace platform
