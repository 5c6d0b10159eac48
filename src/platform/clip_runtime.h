#pragma once
// What clips need from their surroundings: the engine's answers for frame
// steps, steps registered in code, text measuring and the log.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/geometry.h"
#include "platform/log.h"
#include "platform/symbol.h"

namespace platform {

class Clip;

// The engine side of the frame steps. The runtime knows nothing of tasks or
// items; it asks through this interface.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Finish the task attached to the clip (links.WaitingTask, known to be set).
    virtual void finishWaitingTask(Clip& clip) = 0;
    // Ask the clip's owner item (links.Padre, known to be set) to replay its walk loop.
    virtual void restartWalk(Clip& clip, std::string_view view) = 0;
    // True while a saved game is being restored: guarded steps are inert then.
    virtual bool restoring() const = 0;
    // Play a sound of the art's own, started by one of the clip's frames.
    virtual void playClipSound(Clip& clip, std::string_view sound) { (void)clip, (void)sound; }
};

// Measures text with the real font so layout gets true widths.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    struct Size {
        double width = 0;
        double height = 0;
    };
    // The size of the laid-out text; wrapWidth > 0 wraps words at that width.
    virtual Size measure(const TextFieldDef& def, std::string_view text, double wrapWidth) const = 0;
};

// A rough fallback when no font is loaded: fixed advance per character.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    Size measure(const TextFieldDef& def, std::string_view text, double wrapWidth) const override;
};

// The size a field's text is drawn at. A box of fixed size (no autoSize) that
// the text would overflow keeps the text inside it: a field that does not wrap
// shrinks its text until the line fits the width; a wrapping one wraps, and
// shrinks while its lines are taller than the box or a single word is wider
// than it. Never below kMinFitScale of the field's own size.
inline constexpr double kMinFitScale = 0.5;
// Sizes tried at most, whatever the field's size (the library keeps sizes to 500).
inline constexpr int kMaxFitSteps = 500;
double FittedTextSize(const TextFieldDef& def, std::string_view text, const TextMeasurer& measurer);
// The width a field wraps its text at (0: it does not wrap).
inline double WrapWidth(const TextFieldDef& def) { return def.wordWrap ? std::max(1.0, def.rect.width - 4) : 0; }
// A line that does not wrap fits its box only with this much room left at
// either side, so a caption never touches its button's edges.
inline constexpr double kFitMargin = 4;
// Where a field's text lies, drawn at SIZE (its fitted size) and laid out to
// LAIDOUT: at its alignment inside the box's 2-pixel gutter; a text shrunk to
// fit is centred in its box both ways instead (never above or left of the
// gutter), so a smaller caption does not sit high in its button.
Rect TextBlock(const TextFieldDef& def, double size, TextMeasurer::Size laidOut);

class ClipRuntime {
public:
    using NamedStep = std::function<void(Clip&)>;

    using ChildFactory = std::function<std::shared_ptr<Clip>(const ChildPlacement&, ClipRuntime&)>;

    ScriptHost* host = nullptr;
    ChildFactory childFactory;  // makes placed children (set by the library)
    const TextMeasurer* measurer = nullptr;
    Log* log = nullptr;

    void registerStep(std::string name, NamedStep step) { namedSteps_[std::move(name)] = std::move(step); }
    const NamedStep* findStep(std::string_view name) const {
        auto it = namedSteps_.find(std::string(name));
        return it == namedSteps_.end() ? nullptr : &it->second;
    }

    // A clip's own state as a text and back, by the same naming
    // ("<symbol>.Save", "<symbol>.Load"): what a minigame's clip keeps in a save.
    using SaveStep = std::function<std::string(Clip&)>;
    using LoadStep = std::function<void(Clip&, std::string_view)>;
    void registerSaveStep(std::string name, SaveStep step) { saveSteps_[std::move(name)] = std::move(step); }
    void registerLoadStep(std::string name, LoadStep step) { loadSteps_[std::move(name)] = std::move(step); }
    const SaveStep* findSaveStep(std::string_view name) const {
        auto it = saveSteps_.find(std::string(name));
        return it == saveSteps_.end() ? nullptr : &it->second;
    }
    const LoadStep* findLoadStep(std::string_view name) const {
        auto it = loadSteps_.find(std::string(name));
        return it == loadSteps_.end() ? nullptr : &it->second;
    }
    bool restoring() const { return host && host->restoring(); }
    void error(std::string_view message) const {
        if (log) log->write(message);
    }
    const TextMeasurer& textMeasurer() const { return measurer ? *measurer : fallback_; }

    // The language number (1 Spanish ... 7 Russian) that text fields with
    // texts in seven languages show; see Clip::putLanguage.
    int languageNumber = 1;

    // Guards against frame steps that jump back and forth without end.
    int stepDepth = 0;
    static constexpr int maxStepDepth = 64;

private:
    std::unordered_map<std::string, NamedStep> namedSteps_;
    std::unordered_map<std::string, SaveStep> saveSteps_;
    std::unordered_map<std::string, LoadStep> loadSteps_;
    ApproximateTextMeasurer fallback_;
};

}  // namespace platform
