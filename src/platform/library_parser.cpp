/*
 * Turns one entry of a file's "symbols" list into a Symbol, or reports its errors and returns
 * nothing. parseSymbol() binds the entry's context to a FieldReader and hands both to a
 * SymbolParser, which fills a single Symbol one group of fields after another. Wrong values become
 * lines in the shared Diagnostics and reading mostly goes on, so one load can show several errors;
 * comparing the error count before and after decides whether a result stands. The order of reading
 * matters: the frame count bounds the frame numbers after it, and jumps in steps look up labels
 * read earlier. checkSymbol() sees the symbol last, and only when its fields raised no error.
 */
#include "platform/library_parser.h"

#include <algorithm>

namespace platform::library {

namespace {

// Ties a word of the file format to its StepKind. The JSON form picks the table, a bare string or
// a one-key object, so a word belongs in one table only.
struct StepWord {
    std::string_view word;
    StepKind kind;
};

// Steps written as a bare word.
constexpr StepWord plainSteps[] = {
    {"start_rule", StepKind::StartRule},
    {"start_rule_restore_only", StepKind::StartRuleRestoreGuard},
    {"start_rule_task_only", StepKind::StartRuleTaskGuard},
    {"end", StepKind::EndMarker},
    {"end_then_stop", StepKind::EndMarkerThenStop},
    {"stop_then_end", StepKind::StopThenEndMarker},
    {"stop", StepKind::Stop},
    {"play", StepKind::Play},
};

// Steps written as {"word": argument}.
constexpr StepWord argSteps[] = {
    {"stop_child", StepKind::StopChild}, {"walk", StepKind::WalkRestart}, {"goto_play", StepKind::GotoAndPlay},
    {"goto_stop", StepKind::GotoAndStop}, {"script", StepKind::Named}, {"sound", StepKind::Sound},
};

// Returns a pointer into the table, which is static and so stays valid, or null when the word is
// not there. step() also searches the table of the other form, to tell a misused word from an
// unknown one.
template <size_t N> const StepWord* findWord(const StepWord (&table)[N], std::string_view w) {
    for (const auto& s : table)
        if (s.word == w) return &s;
    return nullptr;
}

// Reads a plain run of digits: "12" goes 0, 1, 12, and "007" gives 7. Empty text, signs and spaces
// give nothing. Zero is returned like any other number, so callers check the range themselves.
std::optional<int> parseDigits(std::string_view s) {
    // Six digits at most keep n at 999999 or below, so the sum cannot overflow an int. Longer
    // digit strings count as no number at all.
    if (s.empty() || s.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Parser for a single entry, good for one run() because that moves the Symbol out. The void parse
// methods write into s_; the const ones build a value and hand it back, and their caller stores
// it.
class SymbolParser {
public:
    // Both arguments are kept by reference and must outlive the parser.
    SymbolParser(const Json& entry, const FieldReader& reader) : j_(entry), r_(reader) {}

    std::optional<Symbol> run() {
        // The diagnostics are shared by the whole file, so only the difference counts: with 2
        // errors from earlier symbols, this one fails when the count is no longer 2.
        const size_t before = r_.diagnostics().count();
        // The lookups below need an object, so anything else ends here with one error.
        if (!r_.isObject(j_, "")) return std::nullopt;
        r_.checkKeys(j_, "", {"name", "frames", "autoPlay", "labels", "scenes", "steps", "ends", "shapes", "children"});
        if (!j_.contains("name"))
            r_.error("name", "missing");
        else if (auto n = r_.string(j_["name"], "name", true))
            s_.name = *n;
        // Read ahead of labels, scenes, steps, shapes and children, since their frame numbers are
        // checked against frameCount. Without the field, the default from Symbol stands.
        if (j_.contains("frames")) {
            auto f = r_.integer(j_["frames"], "frames", 1, maxFrames);
            // Keep checking the rest against the widest timeline.
            s_.frameCount = f ? *f : maxFrames;
        }
        if (j_.contains("autoPlay"))
            if (auto b = r_.boolean(j_["autoPlay"], "autoPlay")) s_.autoPlay = *b;
        // Labels must come before steps: goto and walk steps are refused when their label is not
        // yet in s_.labels. Ends come after steps because they append to the same lists.
        parseLabels();
        parseScenes();
        parseSteps();
        parseEnds();
        parseShapes();
        parseChildren();
        // Runs on a symbol whose fields all read well, so it never judges placeholder values such
        // as the maxFrames put in for a wrong frame count.
        if (r_.diagnostics().count() == before) checkSymbol(s_, r_);
        // Counted again because checkSymbol() may have added errors of its own.
        if (r_.diagnostics().count() != before) return std::nullopt;
        // s_ is a member, so without the explicit move the whole symbol would be copied.
        return std::move(s_);
    }

private:
    // Sees only the labels parsed so far, which is why it is of use from parseSteps() on.
    bool hasLabel(std::string_view name) const {
        return std::any_of(s_.labels.begin(), s_.labels.end(), [&](const FrameLabel& l) { return l.name == name; });
    }

    // Message for frame numbers that came as text and went through parseDigits(), for example
    // "frame 12 is outside 1..10". Numbers in JSON form are checked by frameNumber() instead.
    std::string outside(int frame) const {
        return "frame " + std::to_string(frame) + " is outside 1.." + std::to_string(s_.frameCount);
    }

    // Frames count from 1, and the last one, frameCount, is included.
    std::optional<int> frameNumber(const Json& v, const std::string& field) const {
        return r_.integer(v, field, 1, s_.frameCount);
    }

    void parseLabels() {
        if (!j_.contains("labels") || !r_.isObject(j_["labels"], "labels")) return;
        for (const auto& [name, v] : j_["labels"].items()) {
            std::string field = joinField("labels", name);
            if (name.empty()) {
                r_.error(field, "a label needs a name");
                continue;
            }
            if (auto f = frameNumber(v, field)) s_.labels.push_back({name, *f});
        }
        // Sorts by frame, and stable so that labels on one frame keep their file order: b at 5, a
        // at 1, c at 5 becomes a, b, c.
        std::stable_sort(s_.labels.begin(), s_.labels.end(),
                         [](const FrameLabel& a, const FrameLabel& b) { return a.frame < b.frame; });
    }

    // Scenes keep their file order. A missing "first" or "count" leaves the default of
    // TimelineScene, while a wrong one drops the scene.
    void parseScenes() {
        if (!j_.contains("scenes") || !r_.isArray(j_["scenes"], "scenes")) return;
        const Json& list = j_["scenes"];
        for (size_t i = 0; i < list.size(); ++i) {
            std::string field = indexField("scenes", i);
            const Json& sc = list[i];
            if (!r_.isObject(sc, field)) continue;
            r_.checkKeys(sc, field, {"name", "first", "count"});
            TimelineScene t;
            // Tracks this scene alone, so that its remaining fields are still checked after the
            // first error.
            bool ok = true;
            if (!sc.contains("name")) {
                r_.error(joinField(field, "name"), "missing");
                ok = false;
            } else if (auto n = r_.string(sc["name"], joinField(field, "name"), true)) {
                t.name = *n;
                // Compares with the scenes accepted so far; one dropped for an error is not among
                // them.
                for (const auto& other : s_.scenes)
                    if (other.name == t.name) {
                        r_.error(joinField(field, "name"), "scene '" + t.name + "' is named twice");
                        ok = false;
                    }
            } else {
                ok = false;
            }
            // Has to precede "count", whose upper limit depends on firstFrame.
            if (sc.contains("first")) {
                if (auto f = frameNumber(sc["first"], joinField(field, "first")))
                    t.firstFrame = *f;
                else
                    ok = false;
            }
            if (sc.contains("count")) {
                // The scene must end within the timeline: with 100 frames and first at 91, count
                // may be at most 100 - 91 + 1 = 10.
                if (auto c = r_.integer(sc["count"], joinField(field, "count"), 1, s_.frameCount - t.firstFrame + 1))
                    t.frameCount = *c;
                else
                    ok = false;
            }
            if (ok) s_.scenes.push_back(t);
        }
    }

    // Resolves the target of a goto step. A frame is stored as its plain decimal text, so 12, "12"
    // and "012" all become "12"; a label is stored by name and must exist on this symbol.
    std::optional<Step> frameTarget(StepKind kind, const Json& arg, const std::string& field) const {
        std::optional<int> frame;
        // A fraction such as 2.5 is a number but no integer, so it falls through to the type error
        // at the end.
        if (arg.is_number_integer()) {
            frame = frameNumber(arg, field);
            if (!frame) return std::nullopt;
        } else if (arg.is_string()) {
            std::string s = arg.get<std::string>();
            // Digits are tried before labels, so "12" means frame 12 even if a label has that
            // name. A string of seven digits or more can only be a label.
            if (auto n = parseDigits(s)) {
                if (*n < 1 || *n > s_.frameCount) {
                    r_.error(field, outside(*n));
                    return std::nullopt;
                }
                frame = n;
            } else if (!hasLabel(s)) {
                r_.error(field, "jumps to unknown label '" + s + "'");
                return std::nullopt;
            } else {
                return Step{kind, s};
            }
        } else {
            r_.error(field, std::string("expected a frame number or label, got ") + arg.type_name());
            return std::nullopt;
        }
        return Step{kind, std::to_string(*frame)};
    }

    // Reads one step in either form: "stop" as a bare word, or {"sound": "name"} with an argument.
    // A word used in the wrong form gets its own message.
    std::optional<Step> step(const Json& v, const std::string& field) const {
        if (v.is_string()) {
            std::string w = v.get<std::string>();
            if (const StepWord* s = findWord(plainSteps, w)) return Step{s->kind, {}};
            if (findWord(argSteps, w)) {
                r_.error(field, "step '" + w + "' needs an argument: {\"" + w + "\": ...}");
                return std::nullopt;
            }
            r_.error(field, "unknown step '" + w + "'");
            return std::nullopt;
        }
        // Exactly one key, because begin() below takes the first entry: an empty object has none,
        // and a second key would be silently lost.
        if (!v.is_object() || v.size() != 1) {
            r_.error(field, "expected a step word or a one-key object, got " + describe(v));
            return std::nullopt;
        }
        const std::string& w = v.begin().key();
        const Json& arg = v.begin().value();
        const StepWord* s = findWord(argSteps, w);
        if (!s) {
            r_.error(field, findWord(plainSteps, w) ? "step '" + w + "' takes no argument" : "unknown step '" + w + "'");
            return std::nullopt;
        }
        // Picks how the argument is checked. A new word in argSteps lands in the default case,
        // which takes a non-empty string, unless it gets a case here.
        switch (s->kind) {
        case StepKind::GotoAndPlay:
        case StepKind::GotoAndStop:
            return frameTarget(s->kind, arg, field);
        case StepKind::WalkRestart: {
            auto view = r_.string(arg, field);
            if (!view) return std::nullopt;
            if (*view != "Front" && *view != "Lateral" && *view != "Back") {
                r_.error(field, "walk restart view must be Front, Lateral or Back, got '" + *view + "'");
                return std::nullopt;
            }
            // The step stores just the view, yet it depends on a label: "Front" needs "Walk_Front"
            // on this symbol.
            if (!hasLabel("Walk_" + *view)) {
                r_.error(field, "walk restart '" + *view + "' needs the label 'Walk_" + *view + "'");
                return std::nullopt;
            }
            return Step{s->kind, *view};
        }
        // stop_child, script and sound arrive here. Their names are not looked up at this point;
        // they need only be non-empty strings.
        default: {
            auto name = r_.string(arg, field, true);
            if (!name) return std::nullopt;
            return Step{s->kind, *name};
        }
        }
    }

    void parseSteps() {
        if (!j_.contains("steps") || !r_.isObject(j_["steps"], "steps")) return;
        // Keys are JSON strings, so the frame number is read from text. "1" and "01" are different
        // keys for the same frame, and their steps join one list in file order.
        for (const auto& [key, v] : j_["steps"].items()) {
            std::string field = joinField("steps", key);
            auto frame = parseDigits(key);
            if (!frame) {
                r_.error(field, "expected a frame number as key");
                continue;
            }
            if (*frame < 1 || *frame > s_.frameCount) {
                r_.error(field, outside(*frame));
                continue;
            }
            // Creates the frame's list even if no step follows, so an empty array leaves an empty
            // list for that frame.
            auto& list = s_.frameSteps[*frame];
            if (v.is_array()) {
                for (const auto& one : v)
                    if (auto st = step(one, field)) list.push_back(*st);
            } else if (auto st = step(v, field)) {
                list.push_back(*st);
            }
        }
    }

    // "ends" is a short way to put an end marker on many frames. The marker goes behind the steps
    // already there: "stop" on frame 5 with 5 in ends gives Stop, then EndMarker. A frame listed
    // twice gets two markers.
    void parseEnds() {
        if (!j_.contains("ends") || !r_.isArray(j_["ends"], "ends")) return;
        const Json& list = j_["ends"];
        for (size_t i = 0; i < list.size(); ++i)
            if (auto f = frameNumber(list[i], indexField("ends", i)))
                s_.frameSteps[*f].push_back({StepKind::EndMarker, {}});
    }

    // Accepts 7 as the range 7 to 7, or a pair such as [3, 9]. Both ends must lie within the
    // timeline and may be equal.
    std::optional<FrameRange> frameRange(const Json& v, const std::string& field) const {
        // Takes fractions in too, so that frameNumber() reports them as wrong integers.
        if (v.is_number()) {
            auto f = frameNumber(v, field);
            if (!f) return std::nullopt;
            return FrameRange{*f, *f};
        }
        if (!v.is_array() || v.size() != 2) {
            r_.error(field, "expected [first, last] or a frame number, got " + describe(v));
            return std::nullopt;
        }
        auto first = frameNumber(v[0], indexField(field, 0));
        if (!first) return std::nullopt;
        // A last frame of 0 is let through and stored as 0, so code that uses a FrameRange must
        // expect last below first. Any other last frame smaller than first is an error.
        if (v[1].is_number_integer() && v[1].get<int64_t>() == 0) return FrameRange{*first, 0};
        auto last = r_.integer(v[1], indexField(field, 1), *first, s_.frameCount);
        if (!last) return std::nullopt;
        return FrameRange{*first, *last};
    }

    // Reads one shape and gives nothing if any of its values was wrong.
    std::optional<ShapeDef> shape(const Json& v, const std::string& field) const {
        if (!r_.isObject(v, field)) return std::nullopt;
        r_.checkKeys(v, field, {"rect", "ellipse", "polygon", "fill", "alpha", "radius", "stroke", "strokeWidth", "frames"});
        // Taken after checkKeys(), so an unknown key alone does not drop the shape here; the count
        // in run() still refuses the symbol. text() and child() work the same way.
        const size_t before = r_.diagnostics().count();
        ShapeDef s;
        int kinds = int(v.contains("rect")) + int(v.contains("ellipse")) + int(v.contains("polygon"));
        // Stops early, since the branches below rely on one kind being present: looking up an
        // absent key with [] on a const Json is undefined.
        if (kinds != 1) {
            r_.error(field, "needs exactly one of rect, ellipse, polygon");
            return std::nullopt;
        }
        if (v.contains("rect")) {
            s.kind = ShapeKind::Rect;
            if (auto r = r_.rect(v["rect"], joinField(field, "rect"))) s.rect = *r;
        } else if (v.contains("ellipse")) {
            s.kind = ShapeKind::Ellipse;
            if (auto r = r_.rect(v["ellipse"], joinField(field, "ellipse"))) s.rect = *r;
        } else {
            s.kind = ShapeKind::Polygon;
            std::string pf = joinField(field, "polygon");
            const Json& pts = v["polygon"];
            if (!pts.is_array() || pts.size() < 3) {
                r_.error(pf, "expected at least 3 points [[x, y], ...], got " + describe(pts));
            } else {
                // A bad point is left out of the list, but its error discards the whole shape
                // further down, so a polygon never survives with points missing.
                for (size_t i = 0; i < pts.size(); ++i)
                    if (auto p = r_.point(pts[i], indexField(pf, i))) s.points.push_back(*p);
                // The file gives no rect for a polygon, so it is derived here, after the points
                // have been read.
                s.rect = s.bounds();
            }
        }
        // Alpha is read ahead of the fill because the colour is built with it. It stays 1 when
        // absent or wrong.
        double alpha = 1;
        if (v.contains("alpha"))
            if (auto a = r_.number(v["alpha"], joinField(field, "alpha"), 0, 1)) alpha = *a;
        // Puts the alpha on the default fill too, so a shape with "alpha" but no "fill" still gets
        // it.
        s.fill = Color::rgb(s.fill.hex(), alpha);
        if (v.contains("fill")) {
            // "none" has to be caught before color() reads the value as a colour. The shape then
            // keeps its fill colour but has hasFill off.
            if (v["fill"] == "none")
                s.hasFill = false;
            else if (auto c = r_.color(v["fill"], joinField(field, "fill"), alpha))
                s.fill = *c;
        }
        if (v.contains("radius")) {
            if (s.kind != ShapeKind::Rect)
                r_.error(joinField(field, "radius"), "only a rect has corners");
            else if (auto r = r_.number(v["radius"], joinField(field, "radius"), 0, maxCornerRadius))
                s.cornerRadius = *r;
        }
        if (v.contains("stroke")) {
            // No alpha is passed, so the shape's "alpha" affects the fill and not the stroke.
            if (auto c = r_.color(v["stroke"], joinField(field, "stroke"))) s.stroke = *c;
            // A stroke without a width is 1 wide. "strokeWidth" is read afterwards and so can
            // override this, also with 0.
            s.strokeWidth = 1;
        }
        if (v.contains("strokeWidth"))
            if (auto w = r_.number(v["strokeWidth"], joinField(field, "strokeWidth"), 0, maxStrokeWidth)) s.strokeWidth = *w;
        if (v.contains("frames"))
            if (auto fr = frameRange(v["frames"], joinField(field, "frames"))) s.frames = *fr;
        if (r_.diagnostics().count() != before) return std::nullopt;
        return s;
    }

    void parseShapes() {
        if (!j_.contains("shapes") || !r_.isArray(j_["shapes"], "shapes")) return;
        const Json& list = j_["shapes"];
        for (size_t i = 0; i < list.size(); ++i)
            if (auto s = shape(list[i], indexField("shapes", i))) s_.shapes.push_back(std::move(*s));
    }

    // Maps a word to an enum value through a small table. The names gathered on the way serve the
    // error alone: "top" for align gives "expected one of left, center, right, got 'top'".
    template <class E, size_t N>
    std::optional<E> choice(const Json& v, const std::string& field, const std::pair<std::string_view, E> (&options)[N]) const {
        auto s = r_.string(v, field);
        if (!s) return std::nullopt;
        std::string names;
        for (const auto& [word, value] : options) {
            if (word == *s) return value;
            names += names.empty() ? std::string(word) : ", " + std::string(word);
        }
        r_.error(field, "expected one of " + names + ", got '" + *s + "'");
        return std::nullopt;
    }

    // Reads the text field of a child. Absent keys keep the defaults of TextFieldDef.
    std::optional<TextFieldDef> text(const Json& v, const std::string& field) const {
        if (!r_.isObject(v, field)) return std::nullopt;
        r_.checkKeys(v, field, {"rect", "text", "size", "color", "align", "autoSize", "wordWrap", "multiline", "bold", "glow",
                                "debug", "translations"});
        const size_t before = r_.diagnostics().count();
        TextFieldDef t;
        auto f = [&](std::string_view k) { return joinField(field, k); };
        if (v.contains("rect"))
            if (auto r = r_.rect(v["rect"], f("rect"))) t.rect = *r;
        if (v.contains("text"))
            if (auto s = r_.string(v["text"], f("text"))) t.text = *s;
        if (v.contains("size"))
            if (auto s = r_.number(v["size"], f("size"), minTextSize, maxTextSize)) t.size = *s;
        if (v.contains("color"))
            if (auto c = r_.color(v["color"], f("color"))) t.color = *c;
        static constexpr std::pair<std::string_view, TextAlign> aligns[] = {
            {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
        static constexpr std::pair<std::string_view, AutoSize> autoSizes[] = {
            {"none", AutoSize::None}, {"left", AutoSize::Left}, {"center", AutoSize::Center}, {"right", AutoSize::Right}};
        if (v.contains("align"))
            if (auto a = choice(v["align"], f("align"), aligns)) t.align = *a;
        if (v.contains("autoSize"))
            if (auto a = choice(v["autoSize"], f("autoSize"), autoSizes)) t.autoSize = *a;
        // Each key is paired with the address of the flag it sets, so one loop body serves them
        // all. The first entry names std::pair to fix the type for the others.
        for (auto [key, target] : {std::pair{"wordWrap", &t.wordWrap}, {"multiline", &t.multiline}, {"bold", &t.bold},
                                   {"debug", &t.debugOnly}})
            if (v.contains(key))
                if (auto b = r_.boolean(v[key], f(key))) *target = *b;
        if (v.contains("glow")) {
            const Json& g = v["glow"];
            std::string gf = f("glow");
            if (r_.isObject(g, gf)) {
                r_.checkKeys(g, gf, {"color", "blur", "strength"});
                // Starts from the defaults, so an empty "glow" object still turns the glow on with
                // them.
                Glow glow;
                if (g.contains("color"))
                    if (auto c = r_.color(g["color"], joinField(gf, "color"))) glow.color = *c;
                if (g.contains("blur"))
                    if (auto b = r_.number(g["blur"], joinField(gf, "blur"), 0, maxGlow)) glow.blur = *b;
                if (g.contains("strength"))
                    if (auto s = r_.number(g["strength"], joinField(gf, "strength"), 0, maxGlow)) glow.strength = *s;
                t.glow = glow;
            }
        }
        // The Spanish text, then its six translations in the languages' order.
        if (v.contains("translations")) {
            const Json& list = v["translations"];
            const std::string tf = f("translations");
            // All translations or none: a shorter list would shift or lack languages, since they
            // are told apart by position only.
            if (!list.is_array() || list.size() != languageCount - 1) {
                r_.error(tf, "expected the 6 translations (English, Portuguese, French, German, Italian, Russian)");
            } else {
                // Entry 0 is the field's own text, so "text" must have been read before this.
                // Without "translations" the list stays empty.
                t.languages.push_back(t.text);
                for (size_t i = 0; i < list.size(); ++i)
                    if (auto s = r_.string(list[i], indexField(tf, i))) t.languages.push_back(*s);
            }
        }
        if (r_.diagnostics().count() != before) return std::nullopt;
        return t;
    }

    // Reads one placement of a symbol or text field inside this symbol. The named symbol is not
    // looked up here; the loader's checkNesting() does that later among the file's and the
    // library's symbols.
    std::optional<ChildPlacement> child(const Json& v, const std::string& field) const {
        if (!r_.isObject(v, field)) return std::nullopt;
        r_.checkKeys(v, field, {"name", "symbol", "text", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible",
                                "mouseEnabled", "mouseChildren", "keepMouse", "frames"});
        const size_t before = r_.diagnostics().count();
        auto f = [&](std::string_view k) { return joinField(field, k); };
        ChildPlacement c;
        if (!v.contains("name")) {
            r_.error(f("name"), "missing");
        } else if (auto n = r_.string(v["name"], f("name"), true)) {
            if (n->find('.') != std::string::npos)
                r_.error(f("name"), "an instance name cannot hold '.' (it separates path segments)");
            c.instanceName = *n;
        }
        // Equal means both or neither are there, and both cases are refused.
        if (v.contains("symbol") == v.contains("text")) {
            r_.error(field, "needs exactly one of symbol, text");
        } else if (v.contains("symbol")) {
            if (auto s = r_.string(v["symbol"], f("symbol"), true)) c.symbol = *s;
        } else {
            // If text() fails, c.text stays empty, but the errors it reported discard this child
            // below.
            c.text = text(v["text"], f("text"));
        }
        // Position and rotation have no range limit here, unlike the scales below, which may be
        // negative down to -maxScale.
        for (auto [key, target] : {std::pair{"x", &c.x}, {"y", &c.y}, {"rotation", &c.rotation}})
            if (v.contains(key))
                if (auto d = r_.number(v[key], f(key))) *target = *d;
        for (auto [key, target] : {std::pair{"scaleX", &c.scaleX}, {"scaleY", &c.scaleY}})
            if (v.contains(key))
                if (auto d = r_.number(v[key], f(key), -maxScale, maxScale)) *target = *d;
        if (v.contains("alpha"))
            if (auto a = r_.number(v["alpha"], f("alpha"), 0, 1)) c.alpha = *a;
        for (auto [key, target] :
             {std::pair{"visible", &c.visible}, {"mouseEnabled", &c.mouseEnabled}, {"mouseChildren", &c.mouseChildren}})
            if (v.contains(key))
                if (auto b = r_.boolean(v[key], f(key))) *target = *b;
        if (v.contains("keepMouse"))
            if (auto b = r_.boolean(v["keepMouse"], f("keepMouse"))) c.keepMouse = *b;
        if (v.contains("frames"))
            if (auto fr = frameRange(v["frames"], f("frames"))) c.frames = *fr;
        if (r_.diagnostics().count() != before) return std::nullopt;
        return c;
    }

    // Children keep their file order. A refused one is skipped, yet its error refuses the whole
    // symbol, so no symbol comes out with a child missing.
    void parseChildren() {
        if (!j_.contains("children") || !r_.isArray(j_["children"], "children")) return;
        const Json& list = j_["children"];
        for (size_t i = 0; i < list.size(); ++i)
            if (auto c = child(list[i], indexField("children", i))) s_.children.push_back(std::move(*c));
    }

    const Json& j_;
    const FieldReader& r_;
    // Filled step by step and also read meanwhile: frameCount, labels and scenes parsed earlier
    // are used to check what follows.
    Symbol s_;
};

}  // namespace

// Names an entry for error messages before it is parsed: "symbol 'door'" when it has a usable
// name, otherwise its position, such as "symbols[3]".
std::string symbolContext(const Json& entry, size_t index) {
    // The order of the tests matters: the entry may be any JSON value, and its name is read as a
    // string only once it is known to be one.
    if (entry.is_object() && entry.contains("name") && entry["name"].is_string() && !entry["name"].get<std::string>().empty())
        return "symbol '" + entry["name"].get<std::string>() + "'";
    return indexField("symbols", index);
}

// The reader lives until run() has returned, which the parser's reference to it needs. An empty
// result means at least one error was added to diag.
std::optional<Symbol> parseSymbol(const Json& entry, const std::string& context, Diagnostics& diag) {
    FieldReader reader(diag, context);
    return SymbolParser(entry, reader).run();
}

}  // namespace platform::library
