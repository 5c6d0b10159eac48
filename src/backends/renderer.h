#pragma once
// Draws a stage's display tree into any SDL_Renderer: the window's, or a
// software renderer over a surface for snapshots. Shapes become triangles
// (SDL_RenderGeometry) so every transform applies exactly, except rectangles,
// rounded rectangles and ellipses that stay upright, which are filled as runs
// of whole output pixels (the software renderer's triangles are slow); text
// is rendered by SDL_ttf into cached textures drawn the same way.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/tessellate.h"
#include "backends/ttf_text_measurer.h"
#include "platform/stage.h"

namespace backends {

struct DrawOptions {
    bool overlay = false;  // each clip's instance name and current label
    // Painted over the stage area first; none leaves the target as it is.
    std::optional<platform::Color> background = platform::Color{255, 255, 255, 255};
};

// What the last draw did, for tests and benchmarks.
struct DrawStats {
    int clipsVisited = 0;
    int triangles = 0;
    int pixelRuns = 0;       // rectangles of whole pixels filled
    int textRuns = 0;        // line textures drawn
    int texturesCreated = 0;
};

class Renderer {
public:
    // Neither is owned; both must outlive the renderer. Without a usable
    // measurer text is not drawn (everything else is).
    Renderer(SDL_Renderer* target, const TtfTextMeasurer* text);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws every visible clip of the stage, children over their parent's
    // own geometry and higher indexes over lower. Does not present.
    void draw(const platform::Stage& stage, const DrawOptions& options = {});
    // The two halves of draw: record works out what drawing the stage takes
    // and tells whether it differs from what was last drawn (a window need
    // not draw the same picture again); replay draws what was recorded.
    bool record(const platform::Stage& stage, const DrawOptions& options = {});
    void replay();

    const DrawStats& lastStats() const { return stats_; }
    size_t cachedTextures() const { return textures_.size(); }
    void clearCache();

    // Textures not used for this many draws are released.
    static constexpr uint64_t textureLifetime = 90;
    // Lines whose rendering would be wider or taller than this are skipped.
    static constexpr int maxTextureSide = 8192;

private:
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int margin = 0;  // texture pixels around the text's own box (its glow)
        uint64_t lastUsed = 0;
    };
    // The colours of a glowing line and where its eight glow copies lie (texture pixels).
    struct GlowLook {
        SDL_Color text{}, glow{};
        std::array<SDL_FPoint, 8> offsets{};
        int margin = 0;
    };
    struct OverlayItem {
        std::string text;
        platform::Point at;
    };

    platform::Rect drawClip(const platform::Clip& clip, const platform::Matrix& m, double alpha);
    // Sets the rectangle drawing is limited to (none: no limit), flushing what was batched under the old one.
    void setMaskRect(std::optional<SDL_Rect> rect);
    void drawShape(const platform::ShapeDef& shape, const platform::Matrix& m, double alpha);
    void drawGraphics(const platform::Graphics& g, const platform::Matrix& m, double alpha);
    void drawTextField(const platform::Clip& clip, const platform::Matrix& m, double alpha);
    void drawOverlay();

    void fillOutline(const std::vector<platform::Point>& outline, bool convex, const platform::Matrix& m,
                     platform::Color color, double alpha);
    void strokeOutline(const std::vector<platform::Point>& outline, bool closed, double width,
                       const platform::Matrix& m, platform::Color color, double alpha);
    // A rectangle, rounded rectangle (radius) or the ellipse inscribed in local,
    // under a matrix without turn or skew: filled and stroked as pixel runs.
    void drawUprightBox(const platform::Rect& local, double radius, bool ellipse, const platform::Matrix& m,
                        const platform::Color* fill, const platform::Color* stroke, double strokeWidth, double alpha);
    // The output pixels inside outer and outside hole (stage units), in one colour.
    void fillRuns(const RoundedBox& outer, const RoundedBox* hole, platform::Color color, double alpha);
    void addTriangle(platform::Point a, platform::Point b, platform::Point c, SDL_Color color);
    void flush();
    // A rendering of one line at a pixel size, white to be tinted, or in its
    // colours with its glow; nullptr when it cannot be made.
    const CachedText* lineTexture(const std::string& line, int pixelSize, bool bold, const GlowLook* glow = nullptr);
    static SDL_Surface* glowingLine(SDL_Surface* white, const GlowLook& look);
    void drawTexture(const CachedText& t, platform::Rect local, const platform::Matrix& m, SDL_Color color);
    void evictUnused();

    bool visibleOnStage(const platform::Rect& stageRect) const;
    double rasterScale(const platform::Matrix& m) const;

    // What one drawing asks of the SDL renderer, in order.
    struct Command {
        enum class Kind : uint8_t { FillRect, FillRects, Clip, NoClip, Triangles, TexturedQuad };
        Kind kind = Kind::FillRect;
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color color{};
        SDL_FRect rect{};
        SDL_Rect clip{};
        SDL_Texture* texture = nullptr;
        size_t first = 0, count = 0;  // vertices, or rects for FillRects
        bool operator==(const Command& o) const;
    };
    struct Tape {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<SDL_FRect> rects;
        void clear() {
            commands.clear();
            vertices.clear();
            rects.clear();
        }
        bool operator==(const Tape& o) const;
    };
    void fillRect(SDL_FRect r, SDL_Color c, SDL_BlendMode blend);

    SDL_Renderer* target_;
    const TtfTextMeasurer* text_;
    Tape tape_;       // the drawing recorded last
    Tape drawn_;      // the drawing replayed last
    bool anyDrawn_ = false;
    uint64_t drawCount_ = 0;
    double outputScale_ = 1;
    double scaleX_ = 1, scaleY_ = 1;  // output pixels per stage unit
    bool collectOverlay_ = false;
    DrawStats stats_;
    size_t batchCount_ = 0;  // untextured triangles at the tape's end waiting for one command
    bool batchOpaque_ = false;
    std::vector<PixelRun> runs_;  // reused by fillRuns
    // The output rectangle that masks limit drawing to (stage units); none: the whole target.
    std::optional<SDL_Rect> maskRect_;
    std::unordered_map<std::string, CachedText> textures_;
    std::vector<OverlayItem> overlay_;
};

}  // namespace backends
