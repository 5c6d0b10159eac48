#include "platform/library_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace platform::library {

namespace {

class SymbolChecks {
public:
    SymbolChecks(const Symbol& s, const FieldReader& r) : s_(s), r_(r) {}

    void run() {
        if (s_.name.empty()) r_.error("name", "must not be empty");
        text("name", s_.name);
        if (s_.frameCount < 1 || s_.frameCount > maxFrames)
            r_.error("frames", "must be from 1 to " + std::to_string(maxFrames) + ", got " + std::to_string(s_.frameCount));
        labels();
        scenes();
        steps();
        for (size_t i = 0; i < s_.shapes.size(); ++i) shape(s_.shapes[i], indexField("shapes", i));
        children();
    }

private:
    bool onTimeline(int frame) const { return frame >= 1 && frame <= s_.frameCount; }
    bool hasLabel(std::string_view name) const {
        return std::any_of(s_.labels.begin(), s_.labels.end(), [&](const FrameLabel& l) { return l.name == name; });
    }

    void text(std::string_view field, std::string_view s) const {
        if (!isUtf8(s)) r_.error(field, "not UTF-8 text");
    }
    void range(std::string_view field, double v, double lo, double hi) const {
        if (!(v >= lo && v <= hi))
            r_.error(field, "must be from " + numberText(lo) + " to " + numberText(hi) + ", got " + numberText(v));
    }
    void frame(std::string_view field, int f) const {
        if (!onTimeline(f)) r_.error(field, "frame " + std::to_string(f) + " is outside 1.." + std::to_string(s_.frameCount));
    }
    void frames(std::string_view field, const FrameRange& f) const {
        frame(joinField(field, "first"), f.first);
        if (f.last != 0 && (f.last < f.first || f.last > s_.frameCount))
            r_.error(joinField(field, "last"), "must be 0 or from " + std::to_string(f.first) + " to " +
                                                   std::to_string(s_.frameCount) + ", got " + std::to_string(f.last));
    }
    void rect(std::string_view field, const Rect& r) const {
        if (r.isEmpty) r_.error(field, "an empty box");
        range(indexField(field, 0), r.x, -maxCoordinate, maxCoordinate);
        range(indexField(field, 1), r.y, -maxCoordinate, maxCoordinate);
        range(indexField(field, 2), r.width, 0, maxCoordinate);
        range(indexField(field, 3), r.height, 0, maxCoordinate);
    }

    void labels() const {
        std::set<std::string_view> names;
        for (size_t i = 0; i < s_.labels.size(); ++i) {
            const FrameLabel& l = s_.labels[i];
            const std::string field = joinField("labels", l.name);
            if (l.name.empty()) r_.error(indexField("labels", i), "a label needs a name");
            text(field, l.name);
            if (!names.insert(l.name).second) r_.error(field, "named twice");
            frame(field, l.frame);
            if (i > 0 && l.frame < s_.labels[i - 1].frame) r_.error(field, "labels are kept in frame order");
        }
    }

    void scenes() const {
        std::set<std::string_view> names;
        for (size_t i = 0; i < s_.scenes.size(); ++i) {
            const TimelineScene& sc = s_.scenes[i];
            const std::string field = indexField("scenes", i);
            if (sc.name.empty()) r_.error(joinField(field, "name"), "must not be empty");
            text(joinField(field, "name"), sc.name);
            if (!names.insert(sc.name).second) r_.error(joinField(field, "name"), "scene '" + sc.name + "' is named twice");
            frame(joinField(field, "first"), sc.firstFrame);
            if (onTimeline(sc.firstFrame)) range(joinField(field, "count"), sc.frameCount, 1, s_.frameCount - sc.firstFrame + 1);
        }
    }

    // A frame number as the parser writes it ("12"), else nothing.
    static std::optional<int> frameDigits(std::string_view s) {
        if (s.empty() || s.size() > 6 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        return std::stoi(std::string(s));
    }

    void step(std::string_view field, const Step& st) const {
        text(field, st.arg);
        switch (st.kind) {
        case StepKind::GotoAndPlay:
        case StepKind::GotoAndStop:
            if (auto n = frameDigits(st.arg)) {
                if (std::to_string(*n) != st.arg) r_.error(field, "a frame number with leading zeros");
                frame(field, *n);
            } else if (!hasLabel(st.arg)) {
                r_.error(field, "jumps to unknown label '" + st.arg + "'");
            }
            break;
        case StepKind::WalkRestart:
            if (st.arg != "Front" && st.arg != "Lateral" && st.arg != "Back")
                r_.error(field, "walk restart view must be Front, Lateral or Back, got '" + st.arg + "'");
            else if (!hasLabel("Walk_" + st.arg))
                r_.error(field, "walk restart '" + st.arg + "' needs the label 'Walk_" + st.arg + "'");
            break;
        case StepKind::StopChild:
        case StepKind::Named:
        case StepKind::Sound:
            if (st.arg.empty()) r_.error(field, "needs an argument");
            break;
        default:
            break;  // the other steps ignore their argument
        }
    }

    void steps() const {
        for (const auto& [f, list] : s_.frameSteps) {
            const std::string field = joinField("steps", std::to_string(f));
            frame(field, f);
            for (const Step& st : list) step(field, st);
        }
    }

    void shape(const ShapeDef& sh, const std::string& field) const {
        if (sh.kind == ShapeKind::Polygon) {
            const std::string pf = joinField(field, "polygon");
            if (sh.points.size() < 3) r_.error(pf, "expected at least 3 points, got " + std::to_string(sh.points.size()));
            for (size_t i = 0; i < sh.points.size(); ++i) {
                range(indexField(indexField(pf, i), 0), sh.points[i].x, -maxCoordinate, maxCoordinate);
                range(indexField(indexField(pf, i), 1), sh.points[i].y, -maxCoordinate, maxCoordinate);
            }
            if (!(sh.rect == sh.bounds())) r_.error(pf, "its box is not the bounds of its points");
        } else {
            rect(joinField(field, sh.kind == ShapeKind::Rect ? "rect" : "ellipse"), sh.rect);
            if (!sh.points.empty()) r_.error(joinField(field, "polygon"), "only a polygon has points");
        }
        if (sh.kind == ShapeKind::Rect)
            range(joinField(field, "radius"), sh.cornerRadius, 0, maxCornerRadius);
        else if (sh.cornerRadius != 0)
            r_.error(joinField(field, "radius"), "only a rect has corners");
        range(joinField(field, "strokeWidth"), sh.strokeWidth, 0, maxStrokeWidth);
        frames(joinField(field, "frames"), sh.frames);
    }

    void textField(const std::string& field, const TextFieldDef& t) const {
        rect(joinField(field, "rect"), t.rect);
        text(joinField(field, "text"), t.text);
        range(joinField(field, "size"), t.size, minTextSize, maxTextSize);
        if (t.glow) {
            range(joinField(field, "glow.blur"), t.glow->blur, 0, maxGlow);
            range(joinField(field, "glow.strength"), t.glow->strength, 0, maxGlow);
        }
        const std::string tf = joinField(field, "translations");
        if (!t.languages.empty() && t.languages.size() != languageCount)
            r_.error(tf, "a text in " + std::to_string(t.languages.size()) + " languages, not " + std::to_string(languageCount));
        else if (!t.languages.empty() && t.languages[0] != t.text)
            r_.error(tf, "the first language is not the field's text");
        for (size_t i = 0; i < t.languages.size(); ++i) text(indexField(tf, i), t.languages[i]);
    }

    void child(const ChildPlacement& c, const std::string& field) const {
        auto f = [&](std::string_view k) { return joinField(field, k); };
        if (c.instanceName.empty()) r_.error(f("name"), "must not be empty");
        if (c.instanceName.find('.') != std::string::npos)
            r_.error(f("name"), "an instance name cannot hold '.' (it separates path segments)");
        text(f("name"), c.instanceName);
        text(f("symbol"), c.symbol);
        if (c.text.has_value() == !c.symbol.empty()) r_.error(field, "needs exactly one of symbol, text");
        if (c.text) textField(f("text"), *c.text);
        for (auto [key, v] : {std::pair{"x", c.x}, {"y", c.y}, {"rotation", c.rotation}})
            range(f(key), v, -maxCoordinate, maxCoordinate);
        for (auto [key, v] : {std::pair{"scaleX", c.scaleX}, {"scaleY", c.scaleY}}) range(f(key), v, -maxScale, maxScale);
        range(f("alpha"), c.alpha, 0, 1);
        frames(f("frames"), c.frames);
    }

    // Instance names are unique among the children present on any one frame.
    void children() const {
        std::map<std::string_view, std::vector<size_t>> byName;
        auto last = [&](const FrameRange& r) { return r.last == 0 ? s_.frameCount : r.last; };
        for (size_t i = 0; i < s_.children.size(); ++i) {
            const ChildPlacement& c = s_.children[i];
            const std::string field = indexField("children", i);
            child(c, field);
            for (size_t other : byName[c.instanceName]) {
                const ChildPlacement& o = s_.children[other];
                if (c.frames.first <= last(o.frames) && o.frames.first <= last(c.frames)) {
                    r_.error(joinField(field, "name"), "instance name '" + c.instanceName + "' is already placed on frames " +
                                                           std::to_string(o.frames.first) + "-" + std::to_string(last(o.frames)) +
                                                           " by " + indexField("children", other));
                    break;
                }
            }
            byName[c.instanceName].push_back(i);
        }
    }

    const Symbol& s_;
    const FieldReader& r_;
};

}  // namespace

void checkSymbol(const Symbol& s, const FieldReader& r) { SymbolChecks(s, r).run(); }

bool isUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t more;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= more) return false;
        for (size_t k = 1; k <= more; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are no UTF-8.
        static constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += more + 1;
    }
    return true;
}

}  // namespace platform::library
