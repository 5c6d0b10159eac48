/*
 * Checks an already built Symbol against the library's limits and its own cross-references,
 * reporting problems through a FieldReader and changing nothing. checkSymbol wraps both in a
 * SymbolChecks, whose run goes from the symbol's name and frame count through labels, scenes,
 * steps, shapes and children. A problem does not stop the run, so one pass can report several. The
 * larger checks hand most values to small ones for text, ranges, frames and boxes, which take the
 * field's name as a function and call it only when there is something to report.
 */
#include "platform/library_checks.h"

#include "platform/utf8.h"

#include <algorithm>
#include <cmath>

namespace platform::library {

namespace {

// Field names are made only for what is reported: a sound symbol costs no
// text at all. Each name is given as a function that makes it.
auto named(std::string_view name) {
    return [name] { return std::string(name); };
}
// The prefix is held by reference, so it must outlive the callable returned here. A nested join
// passed straight as an argument is fine, because temporaries last until the full call ends; a
// join of a temporary kept in a variable would dangle.
template <class Name>
auto join(const Name& prefix, std::string_view key) {
    return [&prefix, key] { return joinField(prefix(), key); };
}
template <class Name>
auto index(const Name& prefix, size_t i) {
    return [&prefix, i] { return indexField(prefix(), i); };
}

// Holds only references to the symbol and the reader, so both must outlive it.
class SymbolChecks {
public:
    SymbolChecks(const Symbol& s, const FieldReader& r) : s_(s), r_(r) {}

    void run() const {
        if (s_.name.empty()) r_.error("name", "must not be empty");
        text(named("name"), s_.name);
        // A bad count is reported but the later checks still measure against it: with a frameCount
        // of 0 no frame is on the timeline, so labels and steps are reported as well.
        if (s_.frameCount < 1 || s_.frameCount > maxFrames)
            r_.error("frames", "must be from 1 to " + std::to_string(maxFrames) + ", got " + std::to_string(s_.frameCount));
        labels();
        scenes();
        steps();
        for (size_t i = 0; i < s_.shapes.size(); ++i) shape(s_.shapes[i], [i] { return indexField("shapes", i); });
        children();
    }

private:
    // Frames count from 1, so 0 is off the timeline and frameCount itself is its last frame.
    bool onTimeline(int frame) const { return frame >= 1 && frame <= s_.frameCount; }
    bool hasLabel(std::string_view name) const {
        return std::any_of(s_.labels.begin(), s_.labels.end(), [&](const FrameLabel& l) { return l.name == name; });
    }

    template <class Name>
    void text(const Name& field, std::string_view s) const {
        if (!isUtf8(s)) r_.error(field(), "not UTF-8 text");
    }
    // The test is written as "not inside" because every comparison with NaN is false: v < lo || v
    // > hi would let NaN through, while this form reports it.
    template <class Name>
    void range(const Name& field, double v, double lo, double hi) const {
        if (!(v >= lo && v <= hi))
            r_.error(field(), "must be from " + numberText(lo) + " to " + numberText(hi) + ", got " + numberText(v));
    }
    template <class Name>
    void frame(const Name& field, int f) const {
        if (!onTimeline(f)) r_.error(field(), "frame " + std::to_string(f) + " is outside 1.." + std::to_string(s_.frameCount));
    }
    // A last of 0 means "to the end of the timeline" and passes. Otherwise the range is inclusive
    // and may not run backwards: on 10 frames, 4 to 4 passes, while 4 to 3 and 4 to 11 are
    // reported.
    template <class Name>
    void frames(const Name& field, const FrameRange& f) const {
        frame(join(field, "first"), f.first);
        if (f.last != 0 && (f.last < f.first || f.last > s_.frameCount))
            r_.error(joinField(field(), "last"), "must be 0 or from " + std::to_string(f.first) + " to " +
                                                     std::to_string(s_.frameCount) + ", got " + std::to_string(f.last));
    }
    template <class Name>
    void point(const Name& field, Point p) const {
        range(index(field, 0), p.x, -maxCoordinate, maxCoordinate);
        range(index(field, 1), p.y, -maxCoordinate, maxCoordinate);
    }
    // An isEmpty box is reported, yet its numbers are still checked; a width or height of 0 passes
    // the range.
    template <class Name>
    void rect(const Name& field, const Rect& r) const {
        if (r.isEmpty) r_.error(field(), "an empty box");
        point(field, {r.x, r.y});
        range(index(field, 2), r.width, 0, maxCoordinate);
        range(index(field, 3), r.height, 0, maxCoordinate);
    }

    // Names given twice among a symbol's labels or scenes (a few each).
    template <class T>
    static bool namedBefore(const std::vector<T>& list, size_t i) {
        // Looks only at earlier entries, so the first use of a name passes and each repeat is
        // reported at its own place.
        for (size_t k = 0; k < i; ++k)
            if (list[k].name == list[i].name) return true;
        return false;
    }

    void labels() const {
        for (size_t i = 0; i < s_.labels.size(); ++i) {
            const FrameLabel& l = s_.labels[i];
            const auto field = [&] { return joinField("labels", l.name); };
            // Reported by index, since joining an empty name would give just "labels.".
            if (l.name.empty()) r_.error(indexField("labels", i), "a label needs a name");
            text(field, l.name);
            if (namedBefore(s_.labels, i)) r_.error(field(), "named twice");
            frame(field, l.frame);
            // Two labels may share a frame; only a step backwards is reported.
            if (i > 0 && l.frame < s_.labels[i - 1].frame) r_.error(field(), "labels are kept in frame order");
        }
    }

    void scenes() const {
        for (size_t i = 0; i < s_.scenes.size(); ++i) {
            const TimelineScene& sc = s_.scenes[i];
            const auto field = [i] { return indexField("scenes", i); };
            const auto name = join(field, "name");
            if (sc.name.empty()) r_.error(name(), "must not be empty");
            text(name, sc.name);
            if (namedBefore(s_.scenes, i)) r_.error(name(), "scene '" + sc.name + "' is named twice");
            frame(join(field, "first"), sc.firstFrame);
            // The scene must end on the timeline: with 20 frames and a first frame of 11, the
            // count may be 1 to 10. A first frame off the timeline is already reported, and could
            // make the upper bound drop below 1.
            if (onTimeline(sc.firstFrame)) range(join(field, "count"), sc.frameCount, 1, s_.frameCount - sc.firstFrame + 1);
        }
    }

    // A frame number as the parser writes it ("12"), else nothing.
    static std::optional<int> frameDigits(std::string_view s) {
        // At most six digits, so the largest result, 999999, fits an int with no overflow check.
        // Longer digit strings are not taken as frames and go to the label lookup instead.
        if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        int n = 0;
        for (char c : s) n = n * 10 + (c - '0');
        return n;
    }

    template <class Name>
    void step(const Name& field, const Step& st) const {
        text(field, st.arg);
        switch (st.kind) {
        case StepKind::GotoAndPlay:
        case StepKind::GotoAndStop:
            // Digits win over labels: an argument of "12" is a frame even if a label has that
            // name. Turning the number back into text exposes other spellings: "007" gives 7, then
            // "7", which differs from the argument and is reported.
            if (auto n = frameDigits(st.arg)) {
                if (std::to_string(*n) != st.arg) r_.error(field(), "a frame number with leading zeros");
                frame(field, *n);
            } else if (!hasLabel(st.arg)) {
                r_.error(field(), "jumps to unknown label '" + st.arg + "'");
            }
            break;
        case StepKind::WalkRestart:
            if (st.arg != "Front" && st.arg != "Lateral" && st.arg != "Back")
                r_.error(field(), "walk restart view must be Front, Lateral or Back, got '" + st.arg + "'");
            else if (!hasLabel("Walk_" + st.arg))
                r_.error(field(), "walk restart '" + st.arg + "' needs the label 'Walk_" + st.arg + "'");
            break;
        case StepKind::StopChild:
        case StepKind::Named:
        case StepKind::Sound:
            if (st.arg.empty()) r_.error(field(), "needs an argument");
            break;
        default:
            break;  // the other steps ignore their argument
        }
    }

    void steps() const {
        for (const auto& [f, list] : s_.frameSteps) {
            // The init capture gives the lambda its own copy of the frame number; before C++20 a
            // structured binding cannot be captured by name.
            const auto field = [f = f] { return joinField("steps", std::to_string(f)); };
            frame(field, f);
            for (const Step& st : list) step(field, st);
        }
    }

    template <class Name>
    void shape(const ShapeDef& sh, const Name& field) const {
        // A polygon carries its box beside its points, and the two must agree exactly, so code
        // that changes the points has to renew rect too. The other kinds are described by the box
        // alone and may hold no points.
        if (sh.kind == ShapeKind::Polygon) {
            const auto pf = join(field, "polygon");
            if (sh.points.size() < 3) r_.error(pf(), "expected at least 3 points, got " + std::to_string(sh.points.size()));
            for (size_t i = 0; i < sh.points.size(); ++i) point(index(pf, i), sh.points[i]);
            if (!(sh.rect == sh.bounds())) r_.error(pf(), "its box is not the bounds of its points");
        } else {
            rect(join(field, sh.kind == ShapeKind::Rect ? "rect" : "ellipse"), sh.rect);
            if (!sh.points.empty()) r_.error(joinField(field(), "polygon"), "only a polygon has points");
        }
        if (sh.kind == ShapeKind::Rect)
            range(join(field, "radius"), sh.cornerRadius, 0, maxCornerRadius);
        else if (sh.cornerRadius != 0)
            r_.error(joinField(field(), "radius"), "only a rect has corners");
        range(join(field, "strokeWidth"), sh.strokeWidth, 0, maxStrokeWidth);
        frames(join(field, "frames"), sh.frames);
    }

    template <class Name>
    void textField(const Name& field, const TextFieldDef& t) const {
        rect(join(field, "rect"), t.rect);
        text(join(field, "text"), t.text);
        range(join(field, "size"), t.size, minTextSize, maxTextSize);
        if (t.glow) {
            range(join(field, "glow.blur"), t.glow->blur, 0, maxGlow);
            range(join(field, "glow.strength"), t.glow->strength, 0, maxGlow);
        }
        const auto tf = join(field, "translations");
        // An empty list means one text for all languages. Otherwise there must be one entry per
        // language, with the first equal to text; the size test comes first, so a list of the
        // wrong length gives only that one report here.
        if (!t.languages.empty() && t.languages.size() != languageCount)
            r_.error(tf(), "a text in " + std::to_string(t.languages.size()) + " languages, not " + std::to_string(languageCount));
        else if (!t.languages.empty() && t.languages[0] != t.text)
            r_.error(tf(), "the first language is not the field's text");
        for (size_t i = 0; i < t.languages.size(); ++i) text(index(tf, i), t.languages[i]);
    }

    template <class Name>
    void child(const ChildPlacement& c, const Name& field) const {
        const auto name = join(field, "name");
        if (c.instanceName.empty()) r_.error(name(), "must not be empty");
        if (c.instanceName.find('.') != std::string::npos)
            r_.error(name(), "an instance name cannot hold '.' (it separates path segments)");
        text(name, c.instanceName);
        text(join(field, "symbol"), c.symbol);
        // The two sides are equal exactly when both or neither are given: text with a symbol is
        // true == true, and no text with no symbol is false == false.
        if (c.text.has_value() == !c.symbol.empty()) r_.error(field(), "needs exactly one of symbol, text");
        if (c.text) textField(join(field, "text"), *c.text);
        range(join(field, "x"), c.x, -maxCoordinate, maxCoordinate);
        range(join(field, "y"), c.y, -maxCoordinate, maxCoordinate);
        range(join(field, "rotation"), c.rotation, -maxCoordinate, maxCoordinate);
        range(join(field, "scaleX"), c.scaleX, -maxScale, maxScale);
        range(join(field, "scaleY"), c.scaleY, -maxScale, maxScale);
        range(join(field, "alpha"), c.alpha, 0, 1);
        frames(join(field, "frames"), c.frames);
    }

    // Instance names are unique among the children present on any one frame:
    // the children in order of name, and each against those of its name before it.
    void children() const {
        const auto& list = s_.children;
        for (size_t i = 0; i < list.size(); ++i) child(list[i], [i] { return indexField("children", i); });
        // Sorts indices rather than the children, so that reports can still give each child's
        // place in the list. The stable sort keeps children of one name in list order, so a clash
        // is reported on the later child and names the earlier one.
        std::vector<size_t> byName(list.size());
        for (size_t i = 0; i < byName.size(); ++i) byName[i] = i;
        std::stable_sort(byName.begin(), byName.end(),
                         [&](size_t a, size_t b) { return list[a].instanceName < list[b].instanceName; });
        // Turns the open end 0 into a real frame number, without which the overlap test would take
        // it as ending before frame 1.
        auto last = [&](const FrameRange& r) { return r.last == 0 ? s_.frameCount : r.last; };
        for (size_t k = 0, group = 0; k < byName.size(); ++k) {
            // group marks where the current run of equal names starts, so the inner loop compares
            // a child only with earlier ones of its own name.
            if (list[byName[k]].instanceName != list[byName[group]].instanceName) group = k;
            const ChildPlacement& c = list[byName[k]];
            for (size_t j = group; j < k; ++j) {
                const ChildPlacement& o = list[byName[j]];
                // Inclusive ranges overlap when each starts no later than the other ends. On 10
                // frames, 1-5 and 5-0 clash, as 5 <= 5 and 1 <= 10; 1-4 and 5-0 do not, as 5 > 4,
                // so a name can be reused once its former holder is gone.
                if (c.frames.first <= last(o.frames) && o.frames.first <= last(c.frames)) {
                    r_.error(joinField(indexField("children", byName[k]), "name"),
                             "instance name '" + c.instanceName + "' is already placed on frames " +
                                 std::to_string(o.frames.first) + "-" + std::to_string(last(o.frames)) + " by " +
                                 indexField("children", byName[j]));
                    // One clash per child is enough.
                    break;
                }
            }
        }
    }

    const Symbol& s_;
    const FieldReader& r_;
};

}  // namespace

void checkSymbol(const Symbol& s, const FieldReader& r) { SymbolChecks(s, r).run(); }

}  // namespace platform::library
