#pragma once
// Vector drawing on a clip: filled rectangles, rounded rectangles, filled
// triangles and lines,
// kept as a list of primitives that the renderer paints and bounds include.
#include <optional>
#include <vector>

#include "platform/geometry.h"

namespace platform {

struct GraphicsPrimitive {
    enum class Kind { Rect, RoundRect, Line, Triangle } kind = Kind::Rect;
    Rect rect;             // Rect/RoundRect; Line and Triangle: the box of their points
    double radius = 0;     // RoundRect corner radius
    bool filled = false;
    Color fill;
    double lineWidth = 0;  // 0: no outline
    Color line;
    Point from, to;        // Line; Triangle: two corners
    Point third;           // Triangle: the third corner
};

class Graphics {
public:
    void clear() { primitives_.clear(); fill_.reset(); cursor_ = {}; }
    void lineStyle(double width, uint32_t rgb = 0, double alpha = 1) {
        lineWidth_ = width;
        line_ = Color::rgb(rgb, alpha);
    }
    void beginFill(uint32_t rgb, double alpha = 1) { fill_ = Color::rgb(rgb, alpha); }
    void endFill() { fill_.reset(); }
    void drawRect(double x, double y, double w, double h) { add(GraphicsPrimitive::Kind::Rect, x, y, w, h, 0); }
    // ellipseWidth is the corner ellipse's width, as in the usual drawing API.
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth) {
        add(GraphicsPrimitive::Kind::RoundRect, x, y, w, h, ellipseWidth / 2);
    }
    // A triangle in the current fill, without an outline.
    void drawTriangle(Point a, Point b, Point c) {
        if (!fill_) return;
        GraphicsPrimitive p;
        p.kind = GraphicsPrimitive::Kind::Triangle;
        p.from = a;
        p.to = b;
        p.third = c;
        p.filled = true;
        p.fill = *fill_;
        p.rect.include(a);
        p.rect.include(b);
        p.rect.include(c);
        primitives_.push_back(p);
    }
    void moveTo(double x, double y) { cursor_ = {x, y}; }
    void lineTo(double x, double y) {
        GraphicsPrimitive p;
        p.kind = GraphicsPrimitive::Kind::Line;
        p.from = cursor_;
        p.to = {x, y};
        p.lineWidth = lineWidth_ > 0 ? lineWidth_ : 1;
        p.line = line_;
        p.rect.include(p.from);
        p.rect.include(p.to);
        primitives_.push_back(p);
        cursor_ = {x, y};
    }
    const std::vector<GraphicsPrimitive>& primitives() const { return primitives_; }
    bool empty() const { return primitives_.empty(); }
    Rect bounds() const {
        Rect r;
        for (const auto& p : primitives_) r = r.united(p.rect);
        return r;
    }

private:
    void add(GraphicsPrimitive::Kind kind, double x, double y, double w, double h, double radius) {
        GraphicsPrimitive p;
        p.kind = kind;
        p.rect = Rect::of(x, y, w, h);
        p.radius = radius;
        p.filled = fill_.has_value();
        if (fill_) p.fill = *fill_;
        p.lineWidth = lineWidth_;
        p.line = line_;
        primitives_.push_back(p);
    }
    std::vector<GraphicsPrimitive> primitives_;
    std::optional<Color> fill_;
    double lineWidth_ = 0;
    Color line_;
    Point cursor_;
};

}  // namespace platform
