/*
 * Gives command and check handlers typed access to the words of their line and turns failures into
 * messages. The typed readers record a failure themselves when they return nothing, so a handler
 * can simply stop. The longest path is target(), which goes from word to clip to a point on the
 * stage, and then asks the stage which clip would really take the pointer there. The path helpers
 * at the end word the messages.
 */
#include "scenario/scenario_context.h"

#include <algorithm>

#include "platform/stage.h"
#include "scenario/arguments.h"
#include "scenario/scenario_runner.h"

namespace scenario {

namespace {

// arg() returns a reference, so a missing word needs an object that outlives the call.
const std::string kNoWord;

std::string pointText(platform::Point p) { return numberText(p.x) + "," + numberText(p.y); }

}  // namespace

// Only references and a span are kept, so the runner, the line and its words must outlive the
// Context.
Context::Context(Runner& runner, const Line& line, std::span<const std::string> args)
    : runner_(runner), line_(line), args_(args) {}

platform::Stage& Context::stage() const { return runner_.stage(); }
platform::Log& Context::log() const { return runner_.stage().log(); }

const std::string& Context::arg(size_t i) const { return i < args_.size() ? args_[i] : kNoWord; }

std::string Context::joined(size_t from) const {
    std::string out;
    for (size_t i = from; i < args_.size(); ++i) {
        if (i > from) out += ' ';
        out += args_[i];
    }
    return out;
}

bool Context::fail(std::string message) {
    // Later messages are dropped, so a handler may call fail again after a reader such as
    // integer() has failed, and the more exact first reason stays.
    if (!failed_) failure_ = std::move(message);
    failed_ = true;
    return false;
}

std::optional<int> Context::integer(size_t i) {
    auto v = parseInteger(arg(i));
    if (!v) fail(inQuotes(arg(i)) + " is not a whole number");
    return v;
}

std::optional<double> Context::number(size_t i) {
    auto v = parseNumber(arg(i));
    if (!v) fail(inQuotes(arg(i)) + " is not a number");
    return v;
}

std::optional<bool> Context::boolean(size_t i) {
    auto v = parseBool(arg(i));
    if (!v) fail(inQuotes(arg(i)) + " is not true or false");
    return v;
}

platform::Clip* Context::clip(size_t i) {
    platform::Clip* c = stage().find(arg(i));
    if (!c) fail(describeMissingPath(stage(), arg(i)));
    return c;
}

std::optional<platform::Point> Context::target(size_t i, size_t* used) {
    // A position comes before a path and is returned as given: it is not checked against the stage
    // edges or for a clip beneath it.
    if (auto p = parsePoint(args_, i)) {
        if (used) *used = p->used;
        return p->point;
    }
    if (used) *used = 1;
    platform::Clip* c = clip(i);
    if (!c) return std::nullopt;
    const std::string path = clipPath(*c);
    // One invisible ancestor is enough to hide the clip, so the walk goes up to the root and the
    // message names the clip that is switched off.
    for (const platform::Clip* p = c; p; p = p->parent())
        if (!p->visible) {
            fail(p == c ? path + " is hidden" : path + " is hidden (" + clipPath(*p) + " is not visible)");
            return std::nullopt;
        }
    // What drawing covers; an alpha-0 hit area draws nothing but takes the pointer.
    platform::Rect r = c->visibleBounds();
    if (r.isEmpty) r = c->getBounds();
    if (r.isEmpty) {
        fail(path + " has no geometry to point at");
        return std::nullopt;
    }
    // Only the part on the stage can be pointed at (clips are parked far off it).
    const double left = std::max(r.left(), 0.0), top = std::max(r.top(), 0.0);
    const double right = std::min(r.right(), platform::Stage::Width), bottom = std::min(r.bottom(), platform::Stage::Height);
    // After clamping, left exceeds right for a clip wholly beside the stage. A clip spanning x -40
    // to 60 on a wider stage gives left 0 and right 60, so it is aimed at x 30 and not at its own
    // middle, 10.
    if (left > right || top > bottom) {
        fail(path + " is off the stage (at " + pointText({r.x, r.y}) + ", " + numberText(r.width) + " x " +
             numberText(r.height) + ")");
        return std::nullopt;
    }
    platform::Point centre{(left + right) / 2, (top + bottom) / 2};
    platform::Clip* hit = stage().hitTarget(centre);
    if (!hit) {
        fail(path + " does not take the pointer at " + pointText(centre) + " (nothing there does)");
        return std::nullopt;
    }
    // The target itself or a part of it; or an ancestor that takes its
    // children's pointer, where the target is drawn. An ancestor that gets
    // the pointer because the target takes none, or because the point
    // misses the target, is not the target.
    if (c->contains(hit)) return centre;
    if (hit->contains(c)) {
        bool takesChildren = false;
        // Looks at each clip from the target's parent up to and including hit, and stops there.
        // One of them with mouseChildren off explains why the pointer goes to the ancestor, as
        // with a label inside a button. If none has it off, the target itself does not take the
        // pointer.
        for (const platform::Clip* a = c->parent(); a && !takesChildren; a = a == hit ? nullptr : a->parent())
            takesChildren = !a->mouseChildren;
        if (takesChildren && c->hitTestPoint(centre.x, centre.y, true)) return centre;
        fail(path + " does not take the pointer at " + pointText(centre) + " (it goes to " + clipPath(*hit) + ")");
        return std::nullopt;
    }
    fail(path + " is covered at " + pointText(centre) + " by " + clipPath(*hit));
    return std::nullopt;
}

std::string clipPath(const platform::Clip& clip) {
    if (!clip.parent()) return "the root";
    std::string path;
    // Climbs from the clip and puts each name in front, giving "mcFondo" and then
    // "mcBox1.mcFondo". The topmost clip has no parent and is left out of the path.
    for (const platform::Clip* c = &clip; c && c->parent(); c = c->parent()) {
        std::string name = c->name().empty() ? "(unnamed " + c->symbolName() + ")" : c->name();
        path = path.empty() ? name : name + "." + path;
    }
    return path;
}

std::string describeMissingPath(const platform::Stage& stage, std::string_view path) {
    const platform::Clip* at = stage.root();
    if (!at) return "no clip " + inQuotes(path) + ": the stage has no root yet (load one first)";
    std::string walked;
    // Follows the path one step at a time, with walked holding the part already found. For "a.b.c"
    // where a has no child b, the message names "a.b" and lists the children of a.
    while (true) {
        size_t dot = path.find('.');
        std::string_view step = path.substr(0, dot);
        const platform::Clip* next = at->child(step);
        if (!next) {
            std::string where = walked.empty() ? "the root" : walked;
            std::string msg = "no clip " + inQuotes(walked.empty() ? std::string(step) : walked + "." + std::string(step)) +
                              ": " + where + " has no child " + inQuotes(step);
            std::string names;
            int shown = 0;
            for (int k = 0; k < at->numChildren(); ++k) {
                const std::string& n = at->childAt(k)->name();
                if (n.empty()) continue;
                // Counts named children only. The ninth one adds "..." and ends the list, so a
                // crowded clip does not flood the message.
                if (shown == 8) {
                    names += ", ...";
                    break;
                }
                names += (shown++ ? ", " : "") + n;
            }
            return msg + (names.empty() ? " (it has no named children)" : " (children: " + names + ")");
        }
        if (!walked.empty()) walked += '.';
        walked += step;
        at = next;
        if (dot == std::string_view::npos) return "clip " + inQuotes(path) + " is there";  // not reached by callers
        path.remove_prefix(dot + 1);
    }
}

}  // namespace scenario
