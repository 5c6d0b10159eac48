#pragma once
// Symbols: the data a clip is made from. The library loads them from JSON;
// every instance of a symbol shares its definition.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace platform {

// What a frame step does. The kinds mirror the contract between the art and
// the engine: start rules keep untouched clips still, end markers tell the
// attached task a segment has ended, walk restarts loop a walking character.
enum class StepKind {
    StartRule,              // stop, unless restoring or a task is attached
    StartRuleRestoreGuard,  // stop, unless restoring
    StartRuleTaskGuard,     // stop, unless a task is attached (also while restoring)
    StopChild,              // stop the sub-clip named by arg, if present
    EndMarker,              // finish the attached task, unless restoring
    EndMarkerThenStop,      // finish the attached task, then stop, unless restoring
    StopThenEndMarker,      // stop, then finish the attached task (also while restoring)
    WalkRestart,            // ask the owner to replay the walk loop arg, unless restoring
    Stop,                   // plain stop
    Play,                   // plain play
    GotoAndPlay,            // jump to the frame number or label in arg and play
    GotoAndStop,            // jump to the frame number or label in arg and stop
    Named,                  // a step registered in code under the name in arg
    Sound,                  // play the library sound named in arg as the clip's own, unless restoring
};

struct Step {
    StepKind kind = StepKind::Stop;
    std::string arg;
    bool operator==(const Step&) const = default;
};

struct FrameLabel {
    std::string name;
    int frame = 1;
    bool operator==(const FrameLabel&) const = default;
};

// A named range of the timeline (the root has "Scene 1", "Scene 2", ...).
struct TimelineScene {
    std::string name;
    int firstFrame = 1;
    int frameCount = 1;
    bool operator==(const TimelineScene&) const = default;
};

// Frames [first, last] in which a placed child or shape exists; last 0 = to the end.
struct FrameRange {
    int first = 1;
    int last = 0;
    bool contains(int frame) const { return frame >= first && (last == 0 || frame <= last); }
    bool isAll() const { return first <= 1 && last == 0; }
    bool operator==(const FrameRange&) const = default;
};

enum class ShapeKind { Rect, Ellipse, Polygon };

struct ShapeDef {
    ShapeKind kind = ShapeKind::Rect;
    Rect rect;                  // Rect and Ellipse: the box; Polygon: derived bounds
    double cornerRadius = 0;    // Rect only
    std::vector<Point> points;  // Polygon only
    Color fill{128, 128, 128, 255};
    bool hasFill = true;
    Color stroke{0, 0, 0, 255};
    double strokeWidth = 0;
    FrameRange frames;

    Rect bounds() const;
    bool contains(Point local) const;
    bool operator==(const ShapeDef&) const = default;
};

enum class TextAlign { Left, Center, Right };
enum class AutoSize { None, Left, Center, Right };

struct Glow {
    Color color{0, 0, 0, 255};
    double blur = 4;
    double strength = 2;
    bool operator==(const Glow&) const = default;
};

struct TextFieldDef {
    Rect rect = Rect::of(0, 0, 100, 20);
    std::string text;
    double size = 12;
    Color color{0, 0, 0, 255};
    TextAlign align = TextAlign::Left;
    AutoSize autoSize = AutoSize::None;
    bool wordWrap = false;
    bool multiline = false;
    bool bold = false;
    std::optional<Glow> glow;
    // A developer's caption (an id, a frame label): drawn only with the debug overlay.
    bool debugOnly = false;
    // The text in the seven languages, Spanish first (empty: one text for all);
    // the field shows the one of the runtime's language.
    std::vector<std::string> languages;
    bool operator==(const TextFieldDef&) const = default;
};

// A child placed on a symbol's timeline: a nested symbol, or a text field.
struct ChildPlacement {
    std::string instanceName;
    std::string symbol;                 // empty for a text field
    std::optional<TextFieldDef> text;   // set for a text field
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    bool visible = true;
    bool mouseEnabled = true;
    bool mouseChildren = true;
    std::optional<bool> keepMouse;
    FrameRange frames;
    bool operator==(const ChildPlacement&) const = default;
};

struct Symbol {
    std::string name;
    std::string sourceFile;  // for error messages
    int frameCount = 1;
    bool autoPlay = true;    // multi-frame timelines play from frame 1 unless stopped
    std::vector<FrameLabel> labels;
    std::vector<TimelineScene> scenes;
    std::map<int, std::vector<Step>> frameSteps;
    std::vector<ShapeDef> shapes;
    std::vector<ChildPlacement> children;

    bool operator==(const Symbol&) const = default;
    const std::vector<Step>* stepsAt(int frame) const {
        auto it = frameSteps.find(frame);
        return it == frameSteps.end() ? nullptr : &it->second;
    }
    bool hasFrameRangedChildren() const {
        for (const auto& c : children)
            if (!c.frames.isAll()) return true;
        return false;
    }
};

}  // namespace platform
