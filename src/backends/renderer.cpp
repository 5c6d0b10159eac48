#include "backends/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "backends/tessellate.h"

namespace backends {

using platform::Clip;
using platform::Color;
using platform::Matrix;
using platform::Point;
using platform::Rect;

namespace {

const Rect stageRect = Rect::of(0, 0, platform::Stage::Width, platform::Stage::Height);

// The larger of the matrix's two axis scales.
double axisScale(const Matrix& m) { return std::sqrt(std::max(m.a * m.a + m.b * m.b, m.c * m.c + m.d * m.d)); }

// No turn or skew (mirroring allowed): rectangles stay rectangles.
bool isAxisAligned(const Matrix& m) { return std::abs(m.b) < 1e-12 && std::abs(m.c) < 1e-12; }

bool isTranslation(const Matrix& m) {
    return std::abs(m.a - 1) < 1e-9 && std::abs(m.d - 1) < 1e-9 && std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
}

Rect inflated(const Rect& r, double by) {
    if (r.isEmpty) return r;
    return Rect::of(r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by);
}

SDL_Color sdlColor(Color c, double alpha) {
    double a = std::clamp(double(c.a) * alpha, 0.0, 255.0);
    return {c.r, c.g, c.b, uint8_t(std::lround(a))};
}

SDL_FPoint fpoint(Point p) { return {float(p.x), float(p.y)}; }

}  // namespace

// A white rendering of a line (its alpha the glyphs' coverage) turned into the
// text in its colour over copies in the glow colour at the glow's offsets, a
// margin wider on every side: what drawing those copies and then the text
// over an opaque picture leaves, as one picture to draw over it.
SDL_Surface* Renderer::glowingLine(SDL_Surface* white, const GlowLook& look) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(white, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    const int w = src->w, h = src->h, margin = look.margin;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 2 * margin, h + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    // Premultiplied colour and alpha, so layers simply go one over the other.
    struct Ink {
        float r = 0, g = 0, b = 0, a = 0;
    };
    std::vector<Ink> ink(size_t(out->w) * size_t(out->h));
    auto coverage = [src, w, h](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0f;
        const auto* row = static_cast<const uint8_t*>(src->pixels) + size_t(y) * size_t(src->pitch);
        return float(reinterpret_cast<const uint32_t*>(row)[x] >> 24) / 255;
    };
    // A copy shifted by a fraction of a pixel is sampled between pixels, as a
    // filtered texture drawn there would be.
    auto layer = [&](SDL_Color c, SDL_FPoint shift) {
        const float alpha = float(c.a) / 255;
        const int fx = int(std::floor(shift.x)), fy = int(std::floor(shift.y));
        const float tx = shift.x - float(fx), ty = shift.y - float(fy);
        for (int y = 0; y < out->h; ++y)
            for (int x = 0; x < out->w; ++x) {
                const int sx = x - margin - fx, sy = y - margin - fy;
                const float cover = (coverage(sx, sy) * (1 - tx) + coverage(sx - 1, sy) * tx) * (1 - ty) +
                                    (coverage(sx, sy - 1) * (1 - tx) + coverage(sx - 1, sy - 1) * tx) * ty;
                const float a = cover * alpha;
                if (a <= 0) continue;
                Ink& d = ink[size_t(y) * size_t(out->w) + size_t(x)];
                d.r = float(c.r) / 255 * a + d.r * (1 - a);
                d.g = float(c.g) / 255 * a + d.g * (1 - a);
                d.b = float(c.b) / 255 * a + d.b * (1 - a);
                d.a = a + d.a * (1 - a);
            }
    };
    for (SDL_FPoint o : look.offsets) layer(look.glow, o);
    if (look.text.a > 0) layer(look.text, {0, 0});
    for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + size_t(y) * size_t(out->pitch));
        for (int x = 0; x < out->w; ++x) {
            const Ink& d = ink[size_t(y) * size_t(out->w) + size_t(x)];
            auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            const float unmultiply = d.a > 0 ? 1 / d.a : 0;
            row[x] = byte(d.a) << 24 | byte(d.r * unmultiply) << 16 | byte(d.g * unmultiply) << 8 | byte(d.b * unmultiply);
        }
    }
    SDL_FreeSurface(src);
    return out;
}

Renderer::Renderer(SDL_Renderer* target, const TtfTextMeasurer* text) : target_(target), text_(text) {}

Renderer::~Renderer() { clearCache(); }

void Renderer::clearCache() {
    for (auto& [key, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textures_.clear();
}

void Renderer::draw(const platform::Stage& stage, const DrawOptions& options) {
    record(stage, options);
    replay();
}

bool Renderer::Command::operator==(const Command& o) const {
    auto sameColor = [](SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return kind == o.kind && blend == o.blend && sameColor(color, o.color) && rect.x == o.rect.x && rect.y == o.rect.y &&
           rect.w == o.rect.w && rect.h == o.rect.h && clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w &&
           clip.h == o.clip.h && texture == o.texture && first == o.first && count == o.count;
}

bool Renderer::Tape::operator==(const Tape& o) const {
    // Vertices are plain floats and bytes without padding: equal bits, equal drawing.
    static_assert(sizeof(SDL_Vertex) == 2 * sizeof(SDL_FPoint) + sizeof(SDL_Color));
    // Rectangles likewise are four floats.
    static_assert(sizeof(SDL_FRect) == 4 * sizeof(float));
    auto sameBits = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return commands == o.commands && sameBits(vertices, o.vertices) && sameBits(rects, o.rects);
}

void Renderer::replay() {
    if (!target_) return;
    static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
    for (const Command& c : tape_.commands) {
        switch (c.kind) {
        case Command::Kind::FillRect:
            SDL_SetRenderDrawBlendMode(target_, c.blend);
            SDL_SetRenderDrawColor(target_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(target_, &c.rect);
            break;
        case Command::Kind::FillRects:
            SDL_SetRenderDrawBlendMode(target_, c.blend);
            SDL_SetRenderDrawColor(target_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectsF(target_, tape_.rects.data() + c.first, int(c.count));
            break;
        case Command::Kind::Clip: SDL_RenderSetClipRect(target_, &c.clip); break;
        case Command::Kind::NoClip: SDL_RenderSetClipRect(target_, nullptr); break;
        case Command::Kind::Triangles:
            SDL_SetRenderDrawBlendMode(target_, c.blend);
            SDL_RenderGeometry(target_, nullptr, tape_.vertices.data() + c.first, int(c.count), nullptr, 0);
            break;
        case Command::Kind::TexturedQuad:
            SDL_RenderGeometry(target_, c.texture, tape_.vertices.data() + c.first, 4, quad, 6);
            break;
        }
    }
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    std::swap(drawn_, tape_);
    anyDrawn_ = true;
}

void Renderer::fillRect(SDL_FRect r, SDL_Color c, SDL_BlendMode blend) {
    Command cmd;
    cmd.kind = Command::Kind::FillRect;
    cmd.rect = r;
    cmd.color = c;
    cmd.blend = blend;
    tape_.commands.push_back(cmd);
}

bool Renderer::record(const platform::Stage& stage, const DrawOptions& options) {
    tape_.clear();
    if (!target_) return false;
    ++drawCount_;
    stats_ = {};
    float fx = 1, fy = 1;
    SDL_RenderGetScale(target_, &fx, &fy);
    // SDL keeps the scale as a float: 1024 / 800 comes back a hair under
    // 1.28, and the stage's last output column (800 x scale) would fall
    // outside every fill, a thin line of what lies under. Millionths are
    // finer than any window's pixel.
    const double sx = std::round(double(fx) * 1e6) / 1e6, sy = std::round(double(fy) * 1e6) / 1e6;
    outputScale_ = std::max({sx, sy, 0.01});
    scaleX_ = std::max(sx, 0.01);
    scaleY_ = std::max(sy, 0.01);
    collectOverlay_ = options.overlay;
    overlay_.clear();

    if (options.background) {
        const Color& bg = *options.background;
        fillRect({0, 0, float(platform::Stage::Width), float(platform::Stage::Height)}, {bg.r, bg.g, bg.b, bg.a},
                 SDL_BLENDMODE_NONE);
    }

    setMaskRect(std::nullopt);
    if (const Clip* root = stage.root()) drawClip(*root, root->globalMatrix(), 1.0);
    flush();
    setMaskRect(std::nullopt);
    if (collectOverlay_) drawOverlay();
    flush();
    if (drawCount_ % 30 == 0) evictUnused();
    return !anyDrawn_ || !(tape_ == drawn_);
}

void Renderer::setMaskRect(std::optional<SDL_Rect> rect) {
    flush();
    maskRect_ = rect;
    Command cmd;
    cmd.kind = rect ? Command::Kind::Clip : Command::Kind::NoClip;
    if (rect) cmd.clip = *rect;
    tape_.commands.push_back(cmd);
}

Rect Renderer::drawClip(const Clip& clip, const Matrix& m, double parentAlpha) {
    if (!clip.visible || clip.isMask()) return {};
    // Ids and frame labels painted as captions are for the developer: the debug overlay only.
    if (!collectOverlay_ && clip.isDebugText()) return {};
    double alpha = parentAlpha * clip.alpha;
    if (!(alpha > 0)) return {};  // also refuses NaN
    ++stats_.clipsVisited;

    // A masked clip draws only inside its mask's bounds (and inside any mask
    // around it): the output is limited to that rectangle while it draws.
    const std::optional<SDL_Rect> outerMask = maskRect_;
    bool limited = false;
    if (const Clip* mask = clip.mask()) {
        const Rect b = mask->getBounds(nullptr);
        if (b.isEmpty || !std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) ||
            !std::isfinite(b.height))
            return {};
        const double left = std::clamp(std::floor(b.x), -1e6, 1e6), top = std::clamp(std::floor(b.y), -1e6, 1e6);
        const double right = std::clamp(std::ceil(b.right()), -1e6, 1e6);
        const double bottom = std::clamp(std::ceil(b.bottom()), -1e6, 1e6);
        SDL_Rect limit{int(left), int(top), int(right - left), int(bottom - top)};
        if (outerMask && !SDL_IntersectRect(&*outerMask, &limit, &limit)) return {};
        if (limit.w <= 0 || limit.h <= 0) return {};
        setMaskRect(limit);
        limited = true;
    }
    struct RestoreMask {
        Renderer& r;
        bool limited;
        std::optional<SDL_Rect> outer;
        ~RestoreMask() {
            if (limited) r.setMaskRect(outer);
        }
    } restoreMask{*this, limited, outerMask};
    Rect covered;

    // A clip's own drawing lies beneath its children: vector drawing, then the
    // shapes of the current frame, then the text of a text field.
    if (!clip.graphics().empty()) {
        drawGraphics(clip.graphics(), m, alpha);
        if (collectOverlay_) covered = covered.united(m.apply(clip.graphics().bounds()));
    }
    for (const auto& shape : clip.shapes()) {
        if (!shape.frames.contains(clip.currentFrame())) continue;
        drawShape(shape, m, alpha);
        if (collectOverlay_) covered = covered.united(m.apply(shape.bounds()));
    }
    if (clip.isTextField()) {
        drawTextField(clip, m, alpha);
        if (collectOverlay_) covered = covered.united(m.apply(clip.textField()->def.rect));
    }
    const size_t overlaySlot = overlay_.size();  // a parent's label goes before its children's
    for (int i = 0; i < clip.numChildren(); ++i) {
        const Clip* child = clip.childAt(i);
        Rect r = drawClip(*child, m * child->localMatrix(), alpha);
        if (collectOverlay_) covered = covered.united(r);
    }

    if (collectOverlay_ && !clip.name().empty() && visibleOnStage(covered)) {
        std::string label = clip.currentLabel();
        overlay_.insert(overlay_.begin() + long(overlaySlot),
                        {label.empty() ? clip.name() : clip.name() + " [" + label + "]", {covered.x, covered.y}});
    }
    return covered;
}

bool Renderer::visibleOnStage(const Rect& r) const { return stageRect.intersects(r); }

// --- shapes ------------------------------------------------------------------------

void Renderer::drawShape(const platform::ShapeDef& s, const Matrix& m, double alpha) {
    bool fills = s.hasFill && s.fill.a > 0;
    bool strokes = s.strokeWidth > 0 && s.stroke.a > 0;
    if (!fills && !strokes) return;
    double scale = axisScale(m);
    if (!visibleOnStage(inflated(m.apply(s.bounds()), s.strokeWidth * scale))) return;
    double px = scale * outputScale_;  // output pixels per local unit

    Outline outline;
    bool convex = true;
    switch (s.kind) {
    case platform::ShapeKind::Rect:
        // Like the hit test, a rectangle without a positive size covers nothing.
        if (s.rect.isEmpty || !(s.rect.width > 0) || !(s.rect.height > 0)) return;
        if (isAxisAligned(m)) {
            drawUprightBox(s.rect, s.cornerRadius, false, m, fills ? &s.fill : nullptr, strokes ? &s.stroke : nullptr,
                           s.strokeWidth, alpha);
            return;
        }
        if (s.cornerRadius > 0) {
            int corner = std::clamp(int(std::ceil(s.cornerRadius * px / 2)), 2, 32);
            outline = roundRectOutline(s.rect, s.cornerRadius, corner);
        } else {
            const Rect& r = s.rect;
            outline = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
        }
        break;
    case platform::ShapeKind::Ellipse: {
        if (isAxisAligned(m)) {
            if (s.rect.isEmpty || !(s.rect.width > 0) || !(s.rect.height > 0)) return;
            drawUprightBox(s.rect, 0, true, m, fills ? &s.fill : nullptr, strokes ? &s.stroke : nullptr, s.strokeWidth,
                           alpha);
            return;
        }
        double radius = std::max(s.rect.width, s.rect.height) / 2 * px;
        outline = ellipseOutline(s.rect, std::clamp(int(std::ceil(radius * 1.6)), 12, 180));
        break;
    }
    case platform::ShapeKind::Polygon:
        outline = simplifyOutline(s.points);
        convex = false;
        break;
    }
    if (outline.size() < 3) return;
    if (fills) fillOutline(outline, convex, m, s.fill, alpha);
    if (strokes) strokeOutline(outline, true, s.strokeWidth, m, s.stroke, alpha);
}

void Renderer::drawGraphics(const platform::Graphics& g, const Matrix& m, double alpha) {
    double scale = axisScale(m);
    for (const auto& p : g.primitives()) {
        if (!visibleOnStage(inflated(m.apply(p.rect), p.lineWidth * scale))) continue;
        using Kind = platform::GraphicsPrimitive::Kind;
        if (p.kind == Kind::Line) {
            strokeOutline({p.from, p.to}, false, p.lineWidth, m, p.line, alpha);
            continue;
        }
        if (p.kind == Kind::Triangle) {
            fillOutline({p.from, p.to, p.third}, true, m, p.fill, alpha);
            continue;
        }
        if (p.rect.isEmpty || p.rect.width <= 0 || p.rect.height <= 0) continue;
        if (isAxisAligned(m)) {
            drawUprightBox(p.rect, p.kind == Kind::RoundRect ? p.radius : 0, false, m, p.filled ? &p.fill : nullptr,
                           p.lineWidth > 0 ? &p.line : nullptr, p.lineWidth, alpha);
            continue;
        }
        Outline outline;
        if (p.kind == Kind::RoundRect && p.radius > 0) {
            int corner = std::clamp(int(std::ceil(p.radius * scale * outputScale_ / 2)), 2, 32);
            outline = roundRectOutline(p.rect, p.radius, corner);
        } else {
            const Rect& r = p.rect;
            outline = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}};
        }
        if (p.filled) fillOutline(outline, true, m, p.fill, alpha);
        if (p.lineWidth > 0) strokeOutline(outline, true, p.lineWidth, m, p.line, alpha);
    }
}

void Renderer::fillOutline(const Outline& outline, bool convex, const Matrix& m, Color color, double alpha) {
    SDL_Color c = sdlColor(color, alpha);
    if (c.a == 0 || outline.size() < 3) return;
    if (convex) {
        Point first = m.apply(outline[0]);
        Point prev = m.apply(outline[1]);
        for (size_t i = 2; i < outline.size(); ++i) {
            Point cur = m.apply(outline[i]);
            addTriangle(first, prev, cur, c);
            prev = cur;
        }
        return;
    }
    // Ear clipping is done in local coordinates: an affine map keeps it valid.
    std::vector<int> idx = triangulate(outline);
    std::vector<Point> stagePts(outline.size());
    for (size_t i = 0; i < outline.size(); ++i) stagePts[i] = m.apply(outline[i]);
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        addTriangle(stagePts[size_t(idx[i])], stagePts[size_t(idx[i + 1])], stagePts[size_t(idx[i + 2])], c);
}

void Renderer::strokeOutline(const Outline& outline, bool closed, double width, const Matrix& m, Color color,
                             double alpha) {
    SDL_Color c = sdlColor(color, alpha);
    if (c.a == 0) return;
    // Strokes scale with their clip but never get thinner than one output pixel.
    double pixelsPerUnit = axisScale(m) * outputScale_;
    if (pixelsPerUnit <= 0) return;
    width = std::max(width, 1.0 / pixelsPerUnit);
    std::vector<Point> tris = strokeTriangles(outline, width, closed);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) addTriangle(m.apply(tris[i]), m.apply(tris[i + 1]), m.apply(tris[i + 2]), c);
}

void Renderer::drawUprightBox(const Rect& local, double radius, bool ellipse, const Matrix& m, const Color* fill,
                              const Color* stroke, double strokeWidth, double alpha) {
    const Rect box = m.apply(local);
    const double sx = std::abs(m.a), sy = std::abs(m.d);
    const double r = ellipse ? 0 : std::clamp(radius, 0.0, std::min(local.width, local.height) / 2);
    auto radii = [&](const Rect& b, double grow) -> RoundedBox {
        if (ellipse) return {b, b.width / 2, b.height / 2};
        if (r <= 0) return {b, 0, 0};
        return {b, std::max(0.0, r * sx + grow * sx), std::max(0.0, r * sy + grow * sy)};
    };
    if (fill) fillRuns(radii(box, 0), nullptr, *fill, alpha);
    if (!stroke) return;
    // Strokes scale with their clip but never get thinner than one output pixel.
    const double pixelsPerUnit = axisScale(m) * outputScale_;
    if (!(pixelsPerUnit > 0)) return;
    const double half = std::max(strokeWidth, 1.0 / pixelsPerUnit) / 2;
    const double hx = half * sx, hy = half * sy;
    const Rect outer = Rect::of(box.x - hx, box.y - hy, box.width + 2 * hx, box.height + 2 * hy);
    const Rect inner = Rect::of(box.x + hx, box.y + hy, box.width - 2 * hx, box.height - 2 * hy);
    const RoundedBox hole = radii(inner, -half);
    fillRuns(radii(outer, half), inner.width > 0 && inner.height > 0 ? &hole : nullptr, *stroke, alpha);
}

void Renderer::fillRuns(const RoundedBox& outer, const RoundedBox* hole, Color color, double alpha) {
    SDL_Color c = sdlColor(color, alpha);
    if (c.a == 0) return;
    // Cut in output pixels, so a scaled window gets whole rows without gaps.
    auto toOutput = [&](const RoundedBox& b) -> RoundedBox {
        return {Rect::of(b.box.x * scaleX_, b.box.y * scaleY_, b.box.width * scaleX_, b.box.height * scaleY_),
                b.rx * scaleX_, b.ry * scaleY_};
    };
    const RoundedBox outerPx = toOutput(outer);
    const RoundedBox holePx = hole ? toOutput(*hole) : RoundedBox{};
    runs_.clear();
    appendPixelRuns(outerPx, hole ? &holePx : nullptr, int(std::ceil(platform::Stage::Width * scaleX_)),
                    int(std::ceil(platform::Stage::Height * scaleY_)), runs_);
    if (runs_.empty()) return;
    flush();
    Command cmd;
    cmd.kind = Command::Kind::FillRects;
    cmd.color = c;
    cmd.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    cmd.first = tape_.rects.size();
    cmd.count = runs_.size();
    // A quarter pixel inside each edge: the software renderer truncates to
    // whole pixels, and one that samples pixel centres covers the same ones.
    for (const PixelRun& run : runs_)
        tape_.rects.push_back({float((run.x + 0.25) / scaleX_), float((run.y + 0.25) / scaleY_),
                               float((run.width + 0.25) / scaleX_), float((run.height + 0.25) / scaleY_)});
    tape_.commands.push_back(cmd);
    stats_.pixelRuns += int(runs_.size());
}

void Renderer::addTriangle(Point a, Point b, Point c, SDL_Color color) {
    for (Point p : {a, b, c}) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    }
    // Opaque and translucent runs go out separately: opaque ones need no
    // blending, which the software renderer does far more slowly.
    bool opaque = color.a == 255;
    if (batchCount_ != 0 && opaque != batchOpaque_) flush();
    batchOpaque_ = opaque;
    tape_.vertices.push_back({fpoint(a), color, {0, 0}});
    tape_.vertices.push_back({fpoint(b), color, {0, 0}});
    tape_.vertices.push_back({fpoint(c), color, {0, 0}});
    ++batchCount_;
    ++stats_.triangles;
}

void Renderer::flush() {
    if (batchCount_ == 0) return;
    Command cmd;
    cmd.kind = Command::Kind::Triangles;
    cmd.blend = batchOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    cmd.count = batchCount_ * 3;
    cmd.first = tape_.vertices.size() - cmd.count;
    tape_.commands.push_back(cmd);
    batchCount_ = 0;
}

// --- text ----------------------------------------------------------------------------

double Renderer::rasterScale(const Matrix& m) const {
    // Text is rasterised at the size it ends up on screen so a zoomed scene or
    // a large window keeps it sharp; steps of a quarter keep the cache small.
    double s = std::sqrt(std::abs(m.a * m.d - m.b * m.c)) * outputScale_;
    if (!std::isfinite(s) || std::abs(s - 1) < 0.05) return 1;
    return std::clamp(std::round(s * 4) / 4, 0.25, 8.0);
}

void Renderer::drawTextField(const Clip& clip, const Matrix& placed, double alpha) {
    if (clip.textField()->def.text.empty() || !text_ || !text_->ok()) return;
    // At the size the text fits its box at, as Clip::textBounds measures it.
    platform::TextFieldDef d = clip.textField()->def;
    d.size = clip.textField()->fittedSize(*text_);
    // Text is never mirrored: a clip turned to face the other way (a negative
    // scale) still shows its name and captions readable, in the same box.
    Matrix m = placed;
    if (m.a * m.d - m.b * m.c < 0) m = m * Matrix{-1, 0, 0, 1, 2 * d.rect.x + d.rect.width, 0};
    // The same wrap width and text box as Clip::textBounds, so drawing covers
    // exactly what the clip reports.
    TextLayout layout = text_->layout(d, d.text, platform::WrapWidth(d));
    const Rect block = platform::TextBlock(clip.textField()->def, d.size, {layout.width, layout.height});
    const double left = block.x;
    double glowReach = d.glow ? 4 : 0;
    if (!visibleOnStage(inflated(m.apply(block), glowReach * axisScale(m)))) return;

    const int basePx = TtfTextMeasurer::pixelSize(d.size);
    const int rasterPx = TtfTextMeasurer::pixelSize(basePx * rasterScale(m));
    const double toLocal = double(basePx) / rasterPx;  // local units per texture pixel
    const bool snap = rasterPx == basePx && isTranslation(m);
    SDL_Color color = sdlColor(d.color, alpha);

    // A glow is eight copies of the text in its colour around the text, made
    // once into the line's texture with the text over them; the clip's alpha
    // then fades the whole, text and glow together.
    std::optional<GlowLook> glow;
    if (d.glow) {
        GlowLook look;
        look.text = sdlColor(d.color, 1);
        look.glow = sdlColor(d.glow->color, std::clamp(d.glow->strength / 2, 0.2, 1.0));
        const double reach = std::clamp(d.glow->blur / 4, 1.0, 3.0);
        for (int i = 0; i < 8; ++i) {
            const double t = i * 3.14159265358979323846 / 4;
            // Whole local units apart, however many texture pixels that makes.
            const SDL_FPoint o{float(std::round(std::cos(t) * reach) / toLocal), float(std::round(std::sin(t) * reach) / toLocal)};
            look.offsets[size_t(i)] = o;
            look.margin = std::max({look.margin, int(std::ceil(std::abs(o.x))), int(std::ceil(std::abs(o.y)))});
        }
        if (look.glow.a > 0) glow = look;
        color = {255, 255, 255, uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
    }

    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        if (line.text.empty()) continue;
        const CachedText* tex = lineTexture(line.text, rasterPx, d.bold, glow ? &*glow : nullptr);
        if (!tex) continue;
        double x = left;
        if (d.align == platform::TextAlign::Center) x = left + (layout.width - line.width) / 2;
        if (d.align == platform::TextAlign::Right) x = left + layout.width - line.width;
        double y = block.y + double(i) * layout.lineHeight;
        if (snap) {
            // Whole output pixels keep unscaled glyphs crisp.
            x = std::round((m.tx + x) * outputScale_) / outputScale_ - m.tx;
            y = std::round((m.ty + y) * outputScale_) / outputScale_ - m.ty;
        }
        const double margin = tex->margin * toLocal;
        if (color.a > 0)
            drawTexture(*tex, Rect::of(x - margin, y - margin, tex->width * toLocal, tex->height * toLocal), m, color);
    }
}

const Renderer::CachedText* Renderer::lineTexture(const std::string& line, int pixelSize, bool bold,
                                                  const GlowLook* glow) {
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r");
    if (glow) {
        auto add = [&key](int v) { key += ' ' + std::to_string(v); };
        for (SDL_Color c : {glow->text, glow->glow}) add(c.r << 24 | c.g << 16 | c.b << 8 | c.a);
        for (SDL_FPoint o : glow->offsets) add(int(std::lround(o.x * 64)) * 4096 + int(std::lround(o.y * 64)));
    }
    key += '\x1f';
    key += line;
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        CachedText entry;
        TTF_Font* font = text_->font(pixelSize, bold);
        int w = 0, h = 0;
        // A line too long for any texture is not drawn rather than allocated.
        if (font && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0 && w > 0 && w <= maxTextureSide && h <= maxTextureSide) {
            // Rendered white once; the colour is applied per draw, so tints
            // share the texture. A glowing line is made in its colours.
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (surface && glow) {
                SDL_Surface* white = surface;
                surface = glowingLine(white, *glow);
                SDL_FreeSurface(white);
                entry.margin = glow->margin;
            }
            if (surface) {
                entry.texture = SDL_CreateTextureFromSurface(target_, surface);
                entry.width = surface->w;
                entry.height = surface->h;
                SDL_FreeSurface(surface);
                if (entry.texture) {
                    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                    // Drawn at a scale near 1 but rarely exactly 1 in a resized window.
                    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
                    ++stats_.texturesCreated;
                }
            }
        }
        // A line that cannot be rendered is remembered too, so it is not retried every frame.
        it = textures_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = drawCount_;
    return it->second.texture ? &it->second : nullptr;
}

void Renderer::drawTexture(const CachedText& t, Rect r, const Matrix& m, SDL_Color color) {
    flush();  // keep the order of untextured triangles drawn before
    const std::array<Point, 4> corners{Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.right(), r.bottom()},
                                       Point{r.x, r.bottom()}};
    const std::array<SDL_FPoint, 4> uv{SDL_FPoint{0, 0}, SDL_FPoint{1, 0}, SDL_FPoint{1, 1}, SDL_FPoint{0, 1}};
    std::array<SDL_Vertex, 4> v{};
    for (size_t i = 0; i < 4; ++i) {
        Point p = m.apply(corners[i]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        v[i] = {fpoint(p), color, uv[i]};
    }
    Command cmd;
    cmd.kind = Command::Kind::TexturedQuad;
    cmd.texture = t.texture;
    cmd.first = tape_.vertices.size();
    cmd.count = 4;
    tape_.vertices.insert(tape_.vertices.end(), v.begin(), v.end());
    tape_.commands.push_back(cmd);
    ++stats_.textRuns;
}

void Renderer::drawOverlay() {
    if (!text_ || !text_->ok()) return;
    constexpr int px = 10;
    const int lineHeight = int(text_->layout(px, false, "M", 0).lineHeight);
    // Rasterised at the output's scale so labels stay sharp in a large window.
    const int rasterPx = TtfTextMeasurer::pixelSize(px * outputScale_);
    const double toLocal = double(px) / rasterPx;
    // A label that would cover one already written moves down below it.
    std::vector<Rect> placed;
    for (const auto& item : overlay_) {
        const CachedText* tex = lineTexture(item.text, rasterPx, false);
        if (!tex) continue;
        const double w = tex->width * toLocal, h = tex->height * toLocal;
        double x = std::clamp(item.at.x, 0.0, std::max(0.0, platform::Stage::Width - w));
        double y = std::clamp(item.at.y, 0.0, platform::Stage::Height - lineHeight);
        for (int tries = 0; tries < 40; ++tries) {
            Rect here = Rect::of(x, y, w, lineHeight - 1);
            if (std::none_of(placed.begin(), placed.end(), [&](const Rect& r) { return r.intersects(here); })) break;
            y += lineHeight;
        }
        placed.push_back(Rect::of(x, y, w, lineHeight - 1));
        Rect back = Rect::of(x - 1, y, w + 2, h);
        SDL_Color shade{0, 0, 0, 160};
        addTriangle({back.x, back.y}, {back.right(), back.y}, {back.right(), back.bottom()}, shade);
        addTriangle({back.x, back.y}, {back.right(), back.bottom()}, {back.x, back.bottom()}, shade);
        drawTexture(*tex, Rect::of(x, y, w, h), Matrix{}, SDL_Color{255, 230, 80, 255});
    }
}

void Renderer::evictUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (drawCount_ - it->second.lastUsed > textureLifetime) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace backends
