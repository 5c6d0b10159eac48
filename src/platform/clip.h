#pragma once
// Clip: one node of the display tree, with a timeline, frame steps, pointer
// listeners, geometry (shapes, a text field, vector drawing) and the engine's
// back-links.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clip_links.h"
#include "platform/geometry.h"
#include "platform/graphics.h"
#include "platform/pointer_event.h"
#include "platform/symbol.h"

namespace platform {

class ClipRuntime;
class TextMeasurer;

// A text field's live state (a clip that is a text field carries one).
struct TextField {
    TextFieldDef def;
    Rect bounds() const { return def.rect; }
    // The size the text is drawn at (FittedTextSize), kept until the text,
    // the box, the size or the measurer change.
    double fittedSize(const TextMeasurer& measurer) const;

private:
    mutable struct {
        const TextMeasurer* measurer = nullptr;
        std::string text;
        Rect rect;
        double size = 0;
        bool wordWrap = false;
        double fitted = 0;
    } fit_;
};

class Clip : public std::enable_shared_from_this<Clip> {
public:
    using Ptr = std::shared_ptr<Clip>;
    using FrameScript = std::function<void(Clip&)>;

    // Makes a bare clip (no symbol): one frame, no geometry.
    static Ptr create(std::string instanceName = {}, ClipRuntime* runtime = nullptr);
    // Makes a clip of a symbol; children are made by the library.
    static Ptr create(std::shared_ptr<const Symbol> symbol, std::string instanceName, ClipRuntime* runtime);
    static Ptr createTextField(std::string instanceName, const TextFieldDef& def, ClipRuntime* runtime);

    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    ~Clip();

    // --- identity -----------------------------------------------------------
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& symbolName() const;
    const Symbol* symbol() const { return symbol_.get(); }
    bool isTextField() const { return textField_ != nullptr; }
    ClipRuntime* runtime() const { return runtime_; }
    void setRuntime(ClipRuntime* r) { runtime_ = r; }

    // --- tree ---------------------------------------------------------------
    Clip* parent() const { return parent_; }
    int numChildren() const { return int(children_.size()); }
    Clip* childAt(int index) const;
    Clip* child(std::string_view instanceName) const;
    // "a.b.c": each segment a child of the previous; empty path = this.
    Clip* findPath(std::string_view dottedPath) const;
    int childIndex(const Clip* c) const;  // -1 when not a child
    Clip* addChild(Ptr c);
    Clip* addChildAt(Ptr c, int index);
    Ptr removeChild(Clip* c);
    Ptr removeChildAt(int index);
    void removeFromParent();
    bool setChildIndex(Clip* c, int index);
    bool swapChildren(Clip* a, Clip* b);
    bool swapChildrenAt(int i, int j);
    void bringToFront(Clip* c) { setChildIndex(c, numChildren() - 1); }
    void sendToBack(Clip* c) { setChildIndex(c, 0); }
    bool contains(const Clip* descendant) const;  // this or below
    Clip* root();
    template <class F> void forEachDescendant(F&& f);

    // --- display properties -------------------------------------------------
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;  // a negative scale mirrors
    double rotation = 0;            // degrees
    double alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    bool mouseChildren = true;
    bool buttonMode = false;        // shows the hand cursor
    ClipLinks links;

    // Scaled size in the parent's coordinates; setting rescales, keeping the sign.
    double width() const;
    double height() const;
    // Both in one walk of the tree.
    Rect boundsInParent() const { return boundsIn(localMatrix(), false); }
    void setWidth(double w);
    void setHeight(double h);

    // --- timeline -----------------------------------------------------------
    int totalFrames() const;
    int currentFrame() const { return currentFrame_; }
    bool isPlaying() const { return playing_; }
    // Playing clips in this subtree, this clip included: the stage's frame
    // cycle skips subtrees where nothing plays.
    int playingInSubtree() const { return playingInSubtree_; }
    // The last label at or before the current frame, or "" (like a timeline's current label).
    std::string currentLabel() const;
    bool hasLabel(std::string_view label) const;
    std::optional<int> frameOfLabel(std::string_view label, std::string_view scene = {}) const;
    void play();
    void stop();
    // Jumps run the target frame's steps before returning. A jump to a label
    // the clip lacks, or to an unknown scene, returns false and changes nothing;
    // a frame number outside the timeline is clamped.
    bool gotoAndPlay(int frame);
    bool gotoAndStop(int frame);
    bool gotoAndPlay(std::string_view label, std::string_view scene = {});
    bool gotoAndStop(std::string_view label, std::string_view scene = {});
    void stopAll();  // stops this clip and every descendant
    // A script of this instance, run after the symbol's steps of that frame.
    void addFrameScript(int frame, FrameScript script);
    // The timeline scene holding the current frame, or "".
    std::string currentSceneName() const;

    // Used by the stage's frame cycle.
    bool advance();  // one frame of playing; true when the frame changed
    void runFrameSteps();
    unsigned frameSerial() const { return frameSerial_; }

    // --- geometry -----------------------------------------------------------
    std::vector<ShapeDef>& shapes() { return shapes_; }
    const std::vector<ShapeDef>& shapes() const { return shapes_; }
    TextField* textField() { return textField_.get(); }
    const TextField* textField() const { return textField_.get(); }
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Matrix localMatrix() const { return Matrix::of(x, y, scaleX, scaleY, rotation); }
    Matrix globalMatrix() const;  // to the stage (the root sits at identity)
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }
    // Bounds of this clip's geometry and every descendant's (hidden ones too),
    // in targetSpace's coordinates (nullptr: the stage).
    Rect getBounds(const Clip* targetSpace = nullptr) const;
    // What drawing would paint: visible descendants with alpha above 0 only.
    Rect visibleBounds(const Clip* targetSpace = nullptr) const;
    // A stage point against the bounds, or against the shapes themselves.
    // Both work on hidden and alpha-0 clips.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;
    bool hitTestObject(const Clip& other) const;
    // Own geometry only (no children), in local coordinates.
    Rect ownBounds() const;
    bool ownGeometryContains(Point local) const;
    bool ownGeometryPaints() const;
    // A text field clip's glyph box, measured with the real font (at the
    // size the text fits its box at).
    Rect textBounds() const;
    // A developer's caption (IsDebugCaption): drawn only with the debug overlay.
    bool isDebugText() const;
    // Every text field here and below that holds seven languages shows the
    // text of the language number (1 Spanish ... 7 Russian).
    void putLanguage(int languageNumber);

    // --- mask ---------------------------------------------------------------
    // A clip given a mask is drawn only inside the mask's bounds on the stage;
    // a clip that masks another is not drawn itself. Both links are weak: a
    // clip that goes away stops masking. A clip masks one clip at a time
    // (giving it to a second takes it from the first); none clears the mask.
    Clip* mask() const { return mask_.lock().get(); }
    void setMask(Clip* maskClip);
    bool isMask() const;

    // --- text ---------------------------------------------------------------
    const std::string& text() const;
    void setText(std::string text);

    // --- pointer listeners --------------------------------------------------
    // A listener is keyed by a name: adding the same key twice keeps one.
    void addListener(PointerEventType type, std::string key, PointerHandler handler);
    void removeListener(PointerEventType type, std::string_view key);
    bool hasListener(PointerEventType type, std::string_view key) const;
    void dispatch(PointerEvent& e);  // runs this clip's listeners of e.type

private:
    Clip(std::string instanceName, ClipRuntime* runtime);
    void afterFrameChange();
    void syncPlacedChildren();
    bool jump(int frame, bool play);
    std::optional<int> resolveFrame(std::string_view label, std::string_view scene) const;
    void runStep(const Step& step);
    Rect boundsIn(const Matrix& toTarget, bool visibleOnly) const;
    bool shapeHit(const Matrix& toLocalFromStage, Point stage) const;
    void applyAutoSize();
    void setPlaying(bool playing);
    void addToPlayingCounts(int delta);

    std::string name_;
    std::shared_ptr<const Symbol> symbol_;
    ClipRuntime* runtime_ = nullptr;
    Clip* parent_ = nullptr;
    std::vector<Ptr> children_;
    std::vector<std::weak_ptr<Clip>> placed_;  // instances of symbol_->children, by index
    int currentFrame_ = 1;
    int syncedFrame_ = 0;  // the frame placed children were last matched to
    bool playing_ = false;
    int playingInSubtree_ = 0;
    unsigned frameSerial_ = 0;
    std::vector<ShapeDef> shapes_;
    std::unique_ptr<TextField> textField_;
    Graphics graphics_;
    struct Listener {
        PointerEventType type;
        std::string key;
        PointerHandler handler;
    };
    std::vector<Listener> listeners_;
    std::vector<std::pair<int, FrameScript>> frameScripts_;
    std::weak_ptr<Clip> mask_;    // the clip that masks this one
    std::weak_ptr<Clip> maskOf_;  // the clip this one masks
};

// A developer's caption (drawn only with the debug overlay): a field marked
// so, a placeholder scene's id caption txtSceneName or a character's
// frame-label caption txtPose.
bool IsDebugCaption(std::string_view instanceName, const TextFieldDef& def);

template <class F> void Clip::forEachDescendant(F&& f) {
    for (size_t i = 0; i < children_.size(); ++i) {
        Ptr keep = children_[i];
        f(*keep);
        keep->forEachDescendant(f);
    }
}

}  // namespace platform
