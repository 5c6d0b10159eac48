/*
 * Builds the JSON of whole symbols from a few parameters, through six templates that each pair a
 * parameter table (type, fallback, range) with a build function. A builder takes the parameter
 * object p, reports bad values through the FieldReader and appends its symbols to out. Placed
 * children refer to symbols by name, so a builder emits a symbol for each clip it places, mostly
 * named after the outer one with dots, as in "x.mcFront". The prop and character builders gather
 * their symbols in a Drafts first, because costumes are put into symbols already made; the other
 * builders append straight to out. Lookup goes through one table built on first use.
 */
#include "platform/library_builtins.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

#include "platform/library_parser.h"
#include "platform/stage.h"

namespace platform::library {

namespace {

// --- small makers of symbol JSON ------------------------------------------------

Json box(double x, double y, double w, double h) { return Json::array({x, y, w, h}); }
Json box(const Rect& r) { return box(r.x, r.y, r.width, r.height); }

// The kind ("rect", "ellipse", "polygon") is itself the key that holds the geometry. Alpha is
// written only when it differs from 1.
Json shape(const char* kind, Json geometry, const std::string& fill, double alpha = 1) {
    Json s = Json::object();
    s[kind] = std::move(geometry);
    s["fill"] = fill;
    if (alpha != 1) s["alpha"] = alpha;
    return s;
}
Json rectShape(const Rect& r, const std::string& fill, double alpha = 1) { return shape("rect", box(r), fill, alpha); }
Json ellipseShape(const Rect& r, const std::string& fill, double alpha = 1) { return shape("ellipse", box(r), fill, alpha); }
Json polygonShape(std::initializer_list<Point> pts, const std::string& fill, double alpha = 1) {
    Json list = Json::array();
    for (const auto& p : pts) list.push_back(Json::array({p.x, p.y}));
    return shape("polygon", std::move(list), fill, alpha);
}
// Takes the shape by value and returns the changed one, so these makers nest:
// onFrames(stroked(rectShape(...)), 1, 1).
Json stroked(Json s, const std::string& colour = "#000000", double width = 1) {
    s["stroke"] = colour;
    s["strokeWidth"] = width;
    return s;
}
// Both ends are 1-based and inclusive: a shape for frame 5 alone carries [5, 5].
Json onFrames(Json s, int first, int last) {
    s["frames"] = Json::array({first, last});
    return s;
}

// Coordinates of 0 are left out of the JSON, so a child without x or y sits at its parent's
// origin.
Json place(const std::string& instance, const std::string& symbol, double x = 0, double y = 0) {
    Json c = Json::object();
    c["name"] = instance;
    c["symbol"] = symbol;
    if (x != 0) c["x"] = x;
    if (y != 0) c["y"] = y;
    return c;
}
// Auxiliary clips: hidden and out of pointer input, as the engine keeps them.
Json placeAux(const std::string& instance, const std::string& symbol, double x = 0, double y = 0) {
    Json c = place(instance, symbol, x, y);
    c["visible"] = false;
    c["mouseEnabled"] = false;
    c["mouseChildren"] = false;
    return c;
}

// The child carries a "text" object and no "symbol" key; addCostumes relies on that to see that a
// path cannot lead through it.
Json textChild(const std::string& instance, const Rect& r, const std::string& text, double size, const std::string& colour,
               const char* align = "center", bool glow = true) {
    Json t = Json::object();
    t["rect"] = box(r);
    t["text"] = text;
    t["size"] = size;
    t["color"] = colour;
    t["align"] = align;
    if (glow) t["glow"] = Json{{"color", "#000000"}, {"blur", 2}, {"strength", 2}};
    Json c = Json::object();
    c["name"] = instance;
    c["text"] = std::move(t);
    c["mouseEnabled"] = false;
    return c;
}

Json symbolNamed(const std::string& name) {
    Json s = Json::object();
    s["name"] = name;
    return s;
}

// A one-frame point clip: its origin is what the engine reads. Its small box
// serves bounds and hit tests; it draws nothing, as a guide mark.
Json pointSymbol(const std::string& name) {
    Json s = symbolNamed(name);
    s["shapes"] = Json::array({rectShape(Rect::of(-3, -3, 6, 6), "#FF00FF", 0)});
    return s;
}
Json rectSymbol(const std::string& name, const Rect& r, const std::string& fill, double alpha = 1, bool ellipse = false) {
    Json s = symbolNamed(name);
    s["shapes"] = Json::array({ellipse ? ellipseShape(r, fill, alpha) : rectShape(r, fill, alpha)});
    return s;
}

// The buffer holds exactly '#', six digits and the terminating zero; the mask on rgb is what keeps
// the number to six digits.
std::string hexText(uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(rgb & 0xFFFFFF));
    return buf;
}

// colour moved towards `toward` by t (0..1); an unreadable colour is kept for the checks to report.
std::string blend(const std::string& colour, uint32_t toward, double t) {
    auto c = parseHexColor(colour);
    if (!c) return colour;
    // Each channel is moved on its own and rounded by the added 0.5. A t outside 0..1 could push a
    // channel past a byte and into its neighbour. "#3366CC" towards black by 0.4: 51 becomes 30.6
    // and so 31, 102 becomes 61, 204 becomes 122, which gives "#1F3D7A".
    auto ch = [&](int shift) {
        double a = double((*c >> shift) & 0xff), b = double((toward >> shift) & 0xff);
        return uint32_t(a + (b - a) * t + 0.5) << shift;
    };
    return hexText(ch(16) | ch(8) | ch(0));
}

// A placeholder's caption drawn over its fill: light text with a dark glow on
// dark fills, dark text with a light glow on light ones (white on yellow is
// unreadable). It names the symbol, so only the debug overlay draws it.
Json captionOn(const std::string& fill, const std::string& instance, const Rect& r, const std::string& text,
               double size) {
    auto c = parseHexColor(fill);
    double luminance = 0;
    // The weights are the usual ones for red, green and blue, applied to the channels as they
    // stand. "#FFD000" comes to about 0.80 and gets dark text, "#886644" to about 0.42 and gets
    // white text. An unreadable colour stays at 0 and so counts as dark.
    if (c) {
        auto channel = [&](int shift) { return double((*c >> shift) & 0xff) / 255; };
        luminance = 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
    }
    const bool light = luminance > 0.55;
    Json t = textChild(instance, r, text, size, light ? "#101010" : "#FFFFFF", "center", false);
    // Set after textChild, which was told to add no glow: its own glow is black and would not set
    // off dark text.
    t["text"]["glow"] = Json{{"color", light ? "#FFFFFF" : "#000000"}, {"blur", 2}, {"strength", 2}};
    t["text"]["debug"] = true;
    return t;
}

// A caption from a symbol name: "movPexo_178" -> "Pexo", "mcBaul_Graph_437" -> "Baul".
std::string shortName(std::string n) {
    // The number has to go first, since only then does "_Graph" stand at the end:
    // "mcBaul_Graph_437" becomes "mcBaul_Graph", then "mcBaul", then "Baul". A tail that is empty
    // or not all digits is kept.
    auto us = n.rfind('_');
    if (us != std::string::npos && us + 1 < n.size() &&
        std::all_of(n.begin() + long(us) + 1, n.end(), [](char c) { return c >= '0' && c <= '9'; }))
        n.resize(us);
    if (n.size() > 6 && n.ends_with("_Graph")) n.resize(n.size() - 6);
    // A prefix is cut only before a capital letter, so "movie" stays whole.
    for (std::string_view prefix : {"mov", "mc"})
        if (n.size() > prefix.size() && n.starts_with(prefix) && n[prefix.size()] >= 'A' && n[prefix.size()] <= 'Z')
            return n.substr(prefix.size());
    return n;
}

// "*" asks for a caption made from the symbol's name. An empty caption is passed on as it is, and
// the builders then add no caption child.
std::string captionOf(const Json& p) {
    std::string c = p["caption"].get<std::string>();
    return c == "*" ? shortName(p["name"].get<std::string>()) : c;
}

// Appends value (one step or a list) to steps[key].
void appendSteps(Json& steps, const std::string& key, const Json& value) {
    // A missing key appears here as null and is turned into a list. Steps already under the key
    // survive only if they are a list, which is how the builders write theirs; a single bare step
    // would be replaced.
    Json& list = steps[key];
    if (!list.is_array()) list = Json::array();
    if (value.is_array())
        for (const auto& v : value) list.push_back(v);
    else
        list.push_back(value);
}

// Steps on the same frame are joined, not replaced, and those of extra run later in the list:
// {"1": ["start_rule"]} with {"1": "stop"} gives {"1": ["start_rule", "stop"]}.
Json mergedSteps(Json steps, const Json& extra) {
    for (const auto& [k, v] : extra.items()) appendSteps(steps, k, v);
    return steps;
}

// The limit of six digits keeps std::stoi within int, so it cannot throw here. Signs, blanks and
// an empty key give nullopt.
std::optional<int> frameOf(const std::string& key) {
    if (key.empty() || key.size() > 6 || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(key);
}

// The highest frame a parameter names (objects: values, or keys when keysAreFrames).
int highestFrame(const Json& v, bool keysAreFrames = false) {
    // Searches nested lists and objects: {"Front": 1, "Back": 27} gives 27. With keysAreFrames
    // only the keys of the object count, so {"25": ["Front"]} gives 25 and a key that is no frame
    // number counts as 0. Strings and other values count as 0 as well.
    int top = 0;
    // Clamped before the cast to int, so an absurd frame number can neither overflow nor ask for
    // more than maxFrames frames.
    if (v.is_number_integer()) return int(std::clamp<int64_t>(v.get<int64_t>(), 0, maxFrames));
    if (v.is_array())
        for (const auto& e : v) top = std::max(top, highestFrame(e));
    if (v.is_object())
        for (const auto& [k, e] : v.items())
            top = std::max(top, keysAreFrames ? frameOf(k).value_or(0) : highestFrame(e));
    return top;
}

// --- the symbols one template use is making -------------------------------------------

class Drafts {
public:
    // area: where costumes placed in this symbol go (its box).
    Json& add(Json symbol, Rect area = {}) {
        // The name must be read before the symbol is moved into the list. An empty area is not
        // kept, and area() then answers with its stock box.
        if (!area.isEmpty) areas_[symbol["name"].get<std::string>()] = area;
        list_.push_back(std::move(symbol));
        return list_.back();
    }
    // Finds only symbols made by this one template use; nullptr tells addCostumes that a clip's
    // symbol is made elsewhere and cannot be added to.
    Json* find(const std::string& name) {
        for (auto& j : list_)
            if (j["name"] == name) return &j;
        return nullptr;
    }
    // A symbol without a recorded box gets a 40 by 40 one centred on its origin, so costumes
    // always have an area to be laid out in.
    Rect area(const std::string& name) const {
        auto it = areas_.find(name);
        return it == areas_.end() ? Rect::of(-20, -20, 40, 40) : it->second;
    }
    // Counts the costumes placed in one symbol, from 0, so that each new one gets the next
    // position in addCostumes.
    int nextSlot(const std::string& name) { return slots_[name]++; }
    // Hands the symbols over in the order they were added and leaves emptied entries behind, so it
    // must be the last use of the drafts.
    void moveTo(std::vector<Json>& out) {
        for (auto& j : list_) out.push_back(std::move(j));
    }

private:
    std::deque<Json> list_;  // stable references while growing
    std::map<std::string, Rect> areas_;
    std::map<std::string, int> slots_;
};

// A dot is not allowed, as it separates the segments of a costume path. The refusal of an empty
// name is what catches "a..b" or a trailing dot.
bool isInstanceName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Costume colours, picked by name so a costume keeps its colour everywhere.
const char* costumeColour(std::string_view name) {
    static constexpr const char* palette[] = {"#E0A030", "#30A0E0", "#A0E030", "#E03090", "#9050E0", "#30E0B0", "#E06030", "#C0C0C0"};
    uint32_t h = 2166136261u;  // FNV-1a
    // The arithmetic wraps at 32 bits by the rules of the language, so a name gives the same
    // colour on each platform, which std::hash does not promise. The cast keeps a byte above 127
    // from being sign-extended where char is signed.
    for (char c : name) h = (h ^ uint8_t(c)) * 16777619u;
    return palette[h % std::size(palette)];
}

// Costume sub-clips by path from the template's outer clip ("mcCabeza.mcLentes"):
// each listed clip is hidden; missing clips on the way are made as containers.
void addCostumes(Drafts& d, const std::string& root, const Json& paths, const FieldReader& r) {
    std::set<std::string> listed;
    for (size_t i = 0; i < paths.size(); ++i) {
        // Faults are reported under the entry's index and the loop goes on, so one run reports the
        // bad entries together.
        std::string field = indexField("costumes", i);
        if (!paths[i].is_string()) {
            r.error(field, std::string("expected a path string, got ") + paths[i].type_name());
            continue;
        }
        std::string path = paths[i].get<std::string>();
        std::vector<std::string> segments;
        // Splits at the dots. The last segment is the one without a dot after it, so
        // "mcCabeza.mcLentes" gives two segments and "a." gives "a" and an empty one, which the
        // check below refuses.
        for (size_t at = 0;;) {
            size_t dot = path.find('.', at);
            segments.push_back(path.substr(at, dot == std::string::npos ? std::string::npos : dot - at));
            if (dot == std::string::npos) break;
            at = dot + 1;
        }
        if (!std::all_of(segments.begin(), segments.end(), [](const std::string& s) { return isInstanceName(s); })) {
            r.error(field, "'" + path + "' is not a dotted path of instance names");
            continue;
        }
        // Only the identical path is a duplicate; "a" and "a.b" may both be listed.
        if (!listed.insert(path).second) {
            r.error(field, "'" + path + "' is listed twice");
            continue;
        }
        // Walks down from the outer symbol, with parentName the symbol reached and sofar the path
        // to it. For a character "hero" and "mcCabeza.mcLentes", the first segment finds the head
        // clip and moves on to "hero.mcCabeza"; the second finds nothing there, so a hidden child
        // with the new symbol "hero.mcCabeza.mcLentes" is made.
        std::string parentName = root, sofar;
        for (size_t k = 0; k < segments.size(); ++k) {
            const std::string& seg = segments[k];
            const bool leaf = k + 1 == segments.size();
            sofar += (sofar.empty() ? "" : ".") + seg;
            // Not null: parentName is either the root, which the builder must have added before
            // this call, or a symbol that was just found or added in the drafts.
            Json* parent = d.find(parentName);
            Json& children = (*parent)["children"];
            if (!children.is_array()) children = Json::array();
            Json* existing = nullptr;
            for (auto& c : children)
                if (c["name"] == seg) existing = &c;
            if (existing) {
                // A listed clip that the template already makes keeps its look and is only hidden.
                if (leaf) (*existing)["visible"] = false;
                // Text children have no symbol, and a symbol outside the drafts cannot be changed
                // from here. That is a fault only if the path goes on below the clip; for the last
                // segment the work is already done.
                if (!existing->contains("symbol") || !d.find((*existing)["symbol"].get<std::string>())) {
                    if (!leaf) r.error(field, "'" + sofar + "' is not a sub-clip this template makes");
                    break;
                }
                parentName = (*existing)["symbol"].get<std::string>();
                continue;
            }
            Rect area = d.area(parentName);
            int slot = d.nextSlot(parentName);
            // The costume box takes 35% of the area's width and 25% of its height, within limits
            // that keep it visible in small symbols and modest in large ones. In a 60 by 40 prop
            // it is 21 by 10.
            double cw = std::clamp(area.width * 0.35, 8.0, 40.0), ch = std::clamp(area.height * 0.25, 8.0, 30.0);
            // Slots alternate between 20% and 80% of the width, and each pair goes a row lower, at
            // 30%, 55% and 80% of the height. Slot 6 falls on the place of slot 0 again. In a 60
            // by 40 prop slot 0 is centred at 12, 12.
            double cx = area.x + area.width * (slot % 2 == 0 ? 0.2 : 0.8);
            double cy = area.y + area.height * (0.3 + 0.25 * ((slot / 2) % 3));
            // The whole path goes into the symbol's name, so clips with the same instance name
            // under different parents get symbols of their own.
            std::string symbol = root + "." + sofar;
            Json c = place(seg, symbol, cx, cy);
            // A container made on the way stays visible, else showing the costume inside it would
            // have no effect.
            c["visible"] = !leaf;
            c["mouseEnabled"] = false;
            children.push_back(std::move(c));
            // The box is centred on the origin because the child was placed by its centre. It is
            // also recorded as the symbol's area, so costumes nested in this one are laid out
            // inside it.
            Rect own = Rect::of(-cw / 2, -ch / 2, cw, ch);
            Json costume = symbolNamed(symbol);
            costume["shapes"] = Json::array({stroked(rectShape(own, costumeColour(seg)))});
            d.add(std::move(costume), own);
            parentName = symbol;
        }
    }
}

// Moves the children named in last to the end, keeping order (hit areas and
// hidden aux clips above costumes).
void sendToTop(Json& symbol, std::initializer_list<std::string_view> last) {
    // The order of the names in last plays no part: the children moved keep the order they had
    // among themselves.
    if (!symbol.contains("children")) return;
    Json& kids = symbol["children"];
    Json front = Json::array(), back = Json::array();
    for (auto& c : kids) {
        // The name is copied out first, because the child is moved from just below.
        std::string n = c.value("name", "");
        bool top = std::find(last.begin(), last.end(), n) != last.end();
        (top ? back : front).push_back(std::move(c));
    }
    for (auto& c : back) front.push_back(std::move(c));
    kids = std::move(front);
}

// The optional parameters for points and boxes default to an empty list, which here means "not
// given" and selects the fallback. A value that was given but cannot be read comes back as
// nullopt, and the builder then stops.
std::optional<Point> pointParam(const Json& p, const char* key, const FieldReader& r, Point fallback) {
    if (p[key].empty()) return fallback;
    return r.point(p[key], key);
}
std::optional<Rect> rectParam(const Json& p, const char* key, const FieldReader& r, Rect fallback) {
    if (p[key].empty()) return fallback;
    return r.rect(p[key], key);
}

// --- prop -----------------------------------------------------------------------

constexpr std::string_view propAux[] = {"mcFondo", "mcSombra", "mcBase", "mcDrag", "mcFront", "mcTarget",
                                        "mcPanel", "mcSincro", "mcRoll", "mcYBase", "mcGraphTouch"};

// The outer symbol and its graph go into the drafts first, then a symbol for each auxiliary clip,
// then the costumes, which need the first two in place. The children are reordered last, and out
// is filled only at the very end.
void buildProp(const Json& p, const FieldReader& r, std::vector<Json>& out) {
    const std::string name = p["name"];
    const std::string graph = p["graph"].get<std::string>().empty() ? name + "_Graph" : p["graph"].get<std::string>();
    const double w = p["w"], h = p["h"];
    const int frames = p["frames"];
    const std::string fill = p["fill"];
    Drafts d;

    // A set, so a clip listed twice is made once and the order of the list does not matter.
    // Unknown names are reported and left out while the rest is still built.
    std::set<std::string> aux;
    for (size_t i = 0; i < p["aux"].size(); ++i) {
        const Json& a = p["aux"][i];
        if (!a.is_string() || std::find(std::begin(propAux), std::end(propAux), a.get<std::string>()) == std::end(propAux))
            r.error(indexField("aux", i), "unknown auxiliary clip " + describe(a) + " (mcFondo, mcSombra, mcBase, mcDrag, mcFront, "
                                          "mcTarget, mcPanel, mcSincro, mcRoll, mcYBase or mcGraphTouch)");
        else
            aux.insert(a.get<std::string>());
    }
    // A fifth of the height, at least 6, but not more than the prop itself: 40 high gives 8, 20
    // gives 6 and 4 gives 4.
    const double baseH = std::min(h, std::max(6.0, h * 0.2));
    auto base = rectParam(p, "base", r, Rect::of(0, h - baseH, w, baseH));
    auto drag = rectParam(p, "drag", r, Rect::of(0, 0, w, h));
    auto target = pointParam(p, "target", r, {w / 2, h + 12});
    auto panel = pointParam(p, "panel", r, {w / 2, -12});
    // Nothing has gone into out yet, so an unreadable box or point leaves no half-made prop
    // behind.
    if (!base || !drag || !target || !panel) return;

    // The outer item clip: "Escenary" in the scene, "Inventory" for the inventory copies.
    Json outer = symbolNamed(name);
    const bool inventory = p["inventory"];
    // A stop on each of the two frames holds the clip at the label it was sent to.
    if (inventory) {
        outer["frames"] = 2;
        outer["labels"] = Json{{"Escenary", 1}, {"Inventory", 2}};
        outer["steps"] = Json{{"1", Json::array({"stop"})}, {"2", Json::array({"stop"})}};
    } else {
        outer["labels"] = Json{{"Escenary", 1}};
    }
    Json kids = Json::array();
    auto auxName = [&](const char* a) { return name + "." + a; };
    // Placed first, so it lies beneath the graph. It is made transparent rather than hidden, and
    // unlike the placeAux clips it keeps its mouse settings.
    if (aux.count("mcFondo")) {
        Json c = place("mcFondo", auxName("mcFondo"));
        c["alpha"] = 0;
        kids.push_back(c);
    }
    if (aux.count("mcSombra")) {
        Json c = place("mcSombra", auxName("mcSombra"));
        c["mouseEnabled"] = false;
        kids.push_back(c);
    }
    kids.push_back(place("mcGraph", graph));
    struct AuxClip {
        const char* name;
        Point at;
    };
    // Every prop has its front, listed or not: the depth sort judges by it
    // whether a character stands in front of the prop or behind it.
    aux.insert("mcFront");
    // The table fixes the stacking order of these clips. Only the target, the panel and the roll
    // point are placed away from the origin; the others carry their position in their own shapes.
    for (AuxClip a : {AuxClip{"mcBase", {}}, {"mcDrag", {}}, {"mcFront", {}}, {"mcTarget", *target}, {"mcPanel", *panel},
                      {"mcSincro", {}}, {"mcRoll", {w / 2, -24}}, {"mcYBase", {}}})
        if (aux.count(a.name)) kids.push_back(placeAux(a.name, auxName(a.name), a.at.x, a.at.y));
    // Also transparent instead of hidden, and after the other built clips; its box reaches 10
    // beyond the prop on each side.
    if (aux.count("mcGraphTouch")) {
        Json c = place("mcGraphTouch", auxName("mcGraphTouch"));
        c["alpha"] = 0;
        kids.push_back(c);
    }
    outer["children"] = kids;
    // The drafts get a copy, so later changes must go through find(), not through outer.
    d.add(outer, Rect::of(0, 0, w, h));

    // mcGraph: the look, the animation segments and their end markers.
    Json g = symbolNamed(graph);
    g["frames"] = frames;
    g["autoPlay"] = p["autoPlay"];
    Json labels = Json::object();
    // The graph has a "Normal" label in any case: on frame 1, unless the parameters put it on
    // another frame.
    if (!p["labels"].contains("Normal")) labels["Normal"] = 1;
    for (const auto& [k, v] : p["labels"].items()) labels[k] = v;
    g["labels"] = labels;
    Json steps = Json::object();
    // The start step comes before steps the parameters give for frame 1; "none" leaves it out.
    if (p["start"] != "none") steps["1"] = Json::array({p["start"]});
    g["steps"] = mergedSteps(steps, p["steps"]);
    g["ends"] = p["ends"];
    // The layers from the bottom up are the look, the ticks and the shapes from the parameters.
    // There is one tick shape for each frame, hence the limit on their number. With w 60 and 30
    // frames a tick is 2 wide, and that of frame 5 starts at x 8.
    Json shapes = Json::array();
    Rect look = Rect::of(0, 0, w, h);
    shapes.push_back(stroked(p["shape"] == "ellipse" ? ellipseShape(look, fill) : rectShape(look, fill)));
    // An unknown shape has already been drawn as a rectangle, so the rest is still built and
    // checked after the report.
    if (p["shape"] != "rect" && p["shape"] != "ellipse") r.error("shape", "expected \"rect\" or \"ellipse\", got " + describe(p["shape"]));
    // A tick per frame along the bottom edge shows the animation playing.
    if (frames > 1 && frames <= 400)
        for (int f = 1; f <= frames; ++f)
            shapes.push_back(onFrames(rectShape(Rect::of((f - 1) * w / frames, h - 3, std::max(1.0, w / frames), 3), "#FFFFFF", 0.8), f, f));
    for (const auto& s : p["shapes"]) shapes.push_back(s);
    g["shapes"] = shapes;
    Json gkids = Json::array();
    if (std::string caption = captionOf(p); !caption.empty()) {
        // Kept inside the box: a caption reaching below a low prop would make
        // the picture's bounds reach past its front.
        const double captionH = std::min(16.0, h);
        // Centred in height: a prop 40 high has its caption 16 high from y 12, and one 10 high has
        // it fill the whole height.
        gkids.push_back(captionOn(fill, "txtName", Rect::of(0, (h - captionH) / 2, w, captionH), caption, 10));
    }
    g["children"] = gkids;
    d.add(g, look);

    // Each symbol below is made under the same condition as its placement above. If the two drift
    // apart, a child names a symbol that does not exist, which Library::checkReferences looks for.
    const std::string shadowColour = "#000000";
    if (aux.count("mcFondo")) d.add(rectSymbol(auxName("mcFondo"), look, "#FFFFFF"));
    // Wider than the prop by a tenth on both sides and half below its bottom edge, so it shows
    // around the graph that covers it.
    if (aux.count("mcSombra")) d.add(rectSymbol(auxName("mcSombra"), Rect::of(-0.1 * w, h - 0.1 * h, 1.2 * w, 0.2 * h), shadowColour, 0.3, true));
    if (aux.count("mcBase")) d.add(rectSymbol(auxName("mcBase"), *base, "#40C040", 0.5));
    if (aux.count("mcDrag")) d.add(rectSymbol(auxName("mcDrag"), *drag, "#4040C0", 0.3));
    if (aux.count("mcFront")) {
        // One block inside: a front clip with no child has no block at all,
        // and the character would be behind the prop wherever he stands.
        Json front = symbolNamed(auxName("mcFront"));
        front["children"] = Json::array({place("mcFront1", auxName("mcFront.mcFront1"))});
        d.add(front);
        // The same box as mcBase, so a base given in the parameters moves the front with it.
        d.add(rectSymbol(auxName("mcFront.mcFront1"), *base, "#C04040", 0.5));
    }
    // These symbols are all alike; where the point lies is decided by the placement in the outer
    // clip.
    for (const char* point : {"mcTarget", "mcPanel", "mcSincro", "mcRoll"})
        if (aux.count(point)) d.add(pointSymbol(auxName(point)));
    // A strip 2 high, centred on the prop's bottom edge.
    if (aux.count("mcYBase")) d.add(rectSymbol(auxName("mcYBase"), Rect::of(0, h - 1, w, 2), "#FFFF00"));
    if (aux.count("mcGraphTouch")) d.add(rectSymbol(auxName("mcGraphTouch"), Rect::of(-10, -10, w + 20, h + 20), "#FFFFFF"));

    addCostumes(d, name, p["costumes"], r);
    Json& o = *d.find(name);
    // The costumes were appended after the auxiliary clips and would cover them, so those clips go
    // back to the end.
    sendToTop(o, {"mcBase", "mcDrag", "mcFront", "mcTarget", "mcPanel", "mcSincro", "mcRoll", "mcYBase", "mcGraphTouch"});
    // Added after the reordering, so children from the parameters end up above everything the
    // template makes.
    for (const auto& c : p["children"]) o["children"].push_back(c);
    d.moveTo(out);
}

// --- character ------------------------------------------------------------------

enum class Stance { Walk, Stand, Anim };  // priority on a shared frame
// A label says only "Lateral"; which side that is depends on how the figure is drawn, so facingOf
// settles it before a pose is made.
enum class Facing { Front, Back, Left, Right };

// Compared as a whole to join neighbouring frames that look the same into one span. A field added
// here therefore also decides where spans are cut.
struct Pose {
    Stance stance = Stance::Stand;
    Facing facing = Facing::Front;
    int phase = 0;  // walking legs: 0 apart, 1 together
    bool operator==(const Pose&) const = default;
};

// Text from '@' on is ignored, so "Lateral@2" reads as "Lateral". "Lateral_D" is always right and
// "Lateral_I" always left; plain "Lateral" follows the parameter. "Front" and unknown suffixes
// both count as front.
Facing facingOf(std::string suffix, bool lateralLeft) {
    if (auto at = suffix.find('@'); at != std::string::npos) suffix.resize(at);
    if (suffix == "Back") return Facing::Back;
    if (suffix == "Lateral") return lateralLeft ? Facing::Left : Facing::Right;
    if (suffix == "Lateral_D") return Facing::Right;
    if (suffix == "Lateral_I") return Facing::Left;
    return Facing::Front;
}

struct Figure {
    double W, H;
    std::string fill, headFill;
    bool headOnBody;  // no mcCabeza child: the body draws the head and its face
    double headW, headH;
};

// Shapes of the figure for one pose (origin at the feet, facing as drawn at positive scale).
void poseShapes(const Pose& pose, const Figure& fig, Json& out, int first, int last, bool wholeTimeline) {
    // A pose that lasts for the whole timeline gets shapes without a "frames" entry.
    auto add = [&](Json s) { out.push_back(wholeTimeline ? std::move(s) : onFrames(std::move(s), first, last)); };
    const double W = fig.W, H = fig.H;
    const std::string& fill = fig.fill;
    const std::string& headFill = fig.headFill;
    const std::string legs = blend(fill, 0x000000, 0.4);
    // The feet are at y 0 and up is negative, so the legs fill the lowest 30%. With H 100 they run
    // from -30 to 0, the body from -74 to -30 and the head from -100 to -74.
    const double top = -0.30 * H;
    if (pose.stance == Stance::Walk && pose.phase == 0) {
        add(polygonShape({{-0.15 * W, top}, {0, top}, {-0.25 * W, 0}, {-0.48 * W, 0}}, legs));
        add(polygonShape({{0, top}, {0.15 * W, top}, {0.48 * W, 0}, {0.25 * W, 0}}, legs));
    } else if (pose.stance == Stance::Walk) {
        add(rectShape(Rect::of(-0.22 * W, top, 0.2 * W, -top), legs));
        add(rectShape(Rect::of(0.02 * W, top, 0.2 * W, -top), legs));
    } else {
        add(rectShape(Rect::of(-0.32 * W, top, 0.24 * W, -top), legs));
        add(rectShape(Rect::of(0.08 * W, top, 0.24 * W, -top), legs));
    }
    // Frames of labels that are neither walk nor stand are told apart by two bars beside the head.
    if (pose.stance == Stance::Anim) {
        add(rectShape(Rect::of(-0.64 * W, -0.98 * H, 0.14 * W, 0.30 * H), fill));
        add(rectShape(Rect::of(0.50 * W, -0.98 * H, 0.14 * W, 0.30 * H), fill));
    }
    switch (pose.facing) {
    case Facing::Front:
        add(rectShape(Rect::of(-0.2 * W, -0.68 * H, 0.4 * W, 0.1 * H), "#FFFFFF", 0.6));
        break;
    case Facing::Back:
        add(stroked(rectShape(Rect::of(-0.36 * W, -0.72 * H, 0.72 * W, 0.32 * H), "#202020", 0.6)));
        break;
    case Facing::Left:
    case Facing::Right: {
        // The coordinates are written for a figure facing left; -1 mirrors them. The pointed shape
        // at the head reaches 0.78 W to the side faced, well past the body's edge at 0.5 W.
        const double s = pose.facing == Facing::Left ? 1 : -1;
        add(polygonShape({{s * 0.3 * W, -0.66 * H}, {s * 0.3 * W, -0.42 * H}, {-s * 0.38 * W, -0.54 * H}}, "#FFFFFF", 0.7));
        add(stroked(polygonShape({{-s * 0.3 * W, -0.93 * H}, {-s * 0.78 * W, -0.87 * H}, {-s * 0.3 * W, -0.81 * H}}, headFill)));
        break;
    }
    }
    if (fig.headOnBody) {
        // The face shows the facing too: two eyes, one eye on the side faced, or hair from behind.
        const double ey = -H + 0.3 * fig.headH, e = 0.14 * fig.headW;
        auto eye = [&](double cx) { add(ellipseShape(Rect::of(cx - e / 2, ey, e, 0.2 * fig.headH), "#202020")); };
        if (pose.facing == Facing::Front) {
            eye(-0.2 * fig.headW);
            eye(0.2 * fig.headW);
        } else if (pose.facing == Facing::Back) {
            add(ellipseShape(Rect::of(-0.46 * fig.headW, -H + 0.04 * fig.headH, 0.92 * fig.headW, 0.9 * fig.headH), "#3A2A1A"));
        } else {
            eye((pose.facing == Facing::Left ? -0.25 : 0.25) * fig.headW);
        }
    }
}

// The labels become marks, the marks give each frame a pose, and runs of equal poses become shapes
// with a frame range. The clips around the figure follow as in buildProp: the outer symbol first,
// costumes once the head exists, reordering after that, and out filled last.
void buildCharacter(const Json& p, const FieldReader& r, std::vector<Json>& out) {
    const std::string name = p["name"];
    const double W = p["w"], H = p["h"];
    const std::string fill = p["fill"], headFill = p["headFill"];
    const bool lateralLeft = p["lateralFacing"] == "left";
    if (p["lateralFacing"] != "left" && p["lateralFacing"] != "right")
        r.error("lateralFacing", "expected \"left\" or \"right\", got " + describe(p["lateralFacing"]));

    // Labels: Walk_ and Stand_ sets, then the others.
    struct Mark {
        // The start of a labelled segment; it holds until a mark on a later frame takes over.
        int frame;
        Stance stance;
        Facing facing;
    };
    std::vector<Mark> marks;
    Json labels = Json::object();
    // Walk and stand keys get their prefix, so {"Front": 2} under "walk" becomes the label
    // "Walk_Front"; keys under "labels" are taken as they are. The order walk, stand, others also
    // decides which mark comes first on a shared frame.
    for (auto [key, stance, prefix] : {std::tuple{"walk", Stance::Walk, "Walk_"}, {"stand", Stance::Stand, "Stand_"},
                                       {"labels", Stance::Anim, ""}}) {
        for (const auto& [suffix, v] : p[key].items()) {
            std::string label = prefix + suffix;
            labels[label] = v;
            if (!v.is_number_integer()) continue;  // the label check reports it
            // Free label names say nothing about direction, so those segments are drawn from the
            // front.
            Facing facing = stance == Stance::Anim ? Facing::Front : facingOf(suffix, lateralLeft);
            marks.push_back({int(std::clamp<int64_t>(v.get<int64_t>(), 0, maxFrames)), stance, facing});
        }
    }
    Json steps = Json::object();
    if (p["start"] != "none") steps["1"] = Json::array({p["start"]});
    steps = mergedSteps(steps, p["steps"]);
    // Each view becomes a walk step, added after the start step and the "steps" of that frame. The
    // default entry for frame 25 adds walk steps for Front, Lateral and Front, in that order; a
    // single string works like a list of one.
    for (const auto& [key, views] : p["restarts"].items()) {
        if (!frameOf(key)) {
            r.error(joinField("restarts", key), "expected a frame number as key");
            continue;
        }
        for (const auto& v : views.is_array() ? views : Json::array({views})) appendSteps(steps, key, Json{{"walk", v}});
    }
    int frames = p["frames"];
    // 0 asks for the timeline to be as long as the highest frame that a label, an end, a restart
    // or a step names, and at least 1. The defaults give 27, from the stand label "Back".
    if (frames == 0)
        frames = std::max({1, highestFrame(p["walk"]), highestFrame(p["stand"]), highestFrame(p["labels"]), highestFrame(p["ends"]),
                           highestFrame(p["restarts"], true), highestFrame(p["steps"], true)});

    Json sym = symbolNamed(name);
    sym["frames"] = frames;
    sym["labels"] = labels;
    sym["steps"] = steps;
    sym["ends"] = p["ends"];

    // The figure: per frame the pose of the segment it belongs to.
    std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.frame < b.frame; });
    // The last mark at or before the frame wins, and on a tie of frame and stance the earlier one
    // stays. With the defaults frame 1 stands, frames 2 to 25 walk facing front (Front and Lateral
    // share frame 2), 26 stands sideways and 27 shows the back. The early break needs the marks
    // sorted by frame.
    auto poseAt = [&](int f) {
        const Mark* best = nullptr;
        for (const auto& m : marks) {
            if (m.frame > f) break;
            // On one frame, a walk label wins over a stand label over any other.
            if (!best || m.frame > best->frame || int(m.stance) < int(best->stance)) best = &m;
        }
        // A frame before the first mark keeps the default pose, standing and facing front.
        Pose pose;
        if (best) {
            pose.stance = best->stance;
            pose.facing = best->facing;
            // The legs change every three frames, counted from the label: a walk starting on frame
            // 2 has them apart on 2 to 4 and together on 5 to 7.
            if (pose.stance == Stance::Walk) pose.phase = ((f - best->frame) / 3) % 2;
        }
        return pose;
    };
    Json shapes = Json::array();
    shapes.push_back(stroked(rectShape(Rect::of(-W / 2, -0.74 * H, W, 0.44 * H), fill)));
    // The rounding is held to a quarter of the width, so a figure 8 wide gets a radius of 2.
    shapes.back()["radius"] = std::min(4.0, W / 4);
    const bool head = p["head"];
    const double headW = 0.8 * W, headH = 0.26 * H;
    // Centred on the origin, because the head is a symbol of its own, placed by its middle. With H
    // 100 it is 26 high and placed at y -87, so it meets the body at -74.
    const Rect headBox = Rect::of(-headW / 2, -headH / 2, headW, headH);
    if (!head) shapes.push_back(stroked(ellipseShape(Rect::of(-headW / 2, -H, headW, headH), headFill)));
    const Figure figure{W, H, fill, headFill, !head, headW, headH};
    // Grows each span while the next frame has the same pose, then goes on after it. The default
    // walk yields spans of three frames, so far fewer shapes than one set for each frame.
    for (int first = 1; first <= frames;) {
        Pose pose = poseAt(first);
        int last = first;
        while (last < frames && poseAt(last + 1) == pose) ++last;
        poseShapes(pose, figure, shapes, first, last, first == 1 && last == frames);
        first = last + 1;
    }
    sym["shapes"] = shapes;

    Drafts d;
    auto sub = [&](const char* n) { return name + "." + n; };
    Json kids = Json::array();
    if (p["shadow"]) {
        Json c = place("mcSombra", sub("mcSombra"));
        c["mouseEnabled"] = false;
        kids.push_back(c);
    }
    if (std::string caption = captionOf(p); !caption.empty())
        kids.push_back(captionOn(fill, "txtName", Rect::of(-W / 2 - 4, -0.56 * H, W + 8, 14), caption, 9));
    if (head) kids.push_back(place("mcCabeza", sub("mcCabeza"), 0, -H + headH / 2));
    // Covers the whole figure but is only transparent, not hidden, and keeps its mouse settings.
    Json hit = place("mcGraph", sub("mcGraph"));
    hit["alpha"] = 0;
    kids.push_back(hit);
    kids.push_back(placeAux("mcBlock", sub("mcBlock")));
    kids.push_back(placeAux("mcBase", sub("mcBase")));
    kids.push_back(placeAux("mcDrag", sub("mcDrag")));
    kids.push_back(placeAux("mcFront", sub("mcFront")));
    kids.push_back(placeAux("mcPanel", sub("mcPanel"), 0, -H - 12));
    kids.push_back(placeAux("mcTarget", sub("mcTarget"), 0.9 * W + 10, 0));
    sym["children"] = kids;
    // Costumes placed directly on the character are laid out over the body and the top of the
    // legs; those for the head use the head's own box.
    d.add(sym, Rect::of(-W / 2, -0.74 * H, W, 0.5 * H));

    if (head) {
        const Json& expressions = p["expressions"];
        Json h = symbolNamed(sub("mcCabeza"));
        // One frame for each expression; an empty list still leaves a head of one frame.
        h["frames"] = std::max<size_t>(1, expressions.size());
        h["autoPlay"] = false;
        Json hl = Json::object(), hs = Json::object();
        Json hshapes = Json::array({stroked(ellipseShape(headBox, headFill))});
        hshapes.push_back(ellipseShape(Rect::of(-0.28 * headW, -0.22 * headH, 0.14 * headW, 0.2 * headH), "#202020"));
        hshapes.push_back(ellipseShape(Rect::of(0.14 * headW, -0.22 * headH, 0.14 * headW, 0.2 * headH), "#202020"));
        for (size_t i = 0; i < expressions.size(); ++i) {
            const Json& e = expressions[i];
            // A bad entry still uses up its frame, so the expressions after it keep the frame that
            // matches their place in the list.
            if (!e.is_string() || e.get<std::string>().empty()) {
                r.error(indexField("expressions", i), "expected a label name, got " + describe(e));
                continue;
            }
            const int f = int(i) + 1;
            hl[e.get<std::string>()] = f;
            // With autoPlay off and a stop on each expression's frame, the head stays on the face
            // it was sent to.
            hs[std::to_string(f)] = Json::array({"stop"});
            // Each expression its own mouth.
            const double mw = headW * (0.45 - 0.1 * double(i % 3)), mh = 2 + 3 * double(i % 4);
            // The widths repeat after three expressions and the heights after four, so the first
            // twelve mouths all differ.
            hshapes.push_back(onFrames(rectShape(Rect::of(-mw / 2, 0.18 * headH, mw, mh), "#802020"), f, f));
        }
        h["labels"] = hl;
        h["steps"] = hs;
        h["shapes"] = hshapes;
        d.add(h, headBox);
    }
    if (p["shadow"]) d.add(rectSymbol(sub("mcSombra"), Rect::of(-0.6 * W, -0.04 * H, 1.2 * W, 0.08 * H), "#000000", 0.3, true));
    d.add(rectSymbol(sub("mcGraph"), Rect::of(-W / 2, -H, W, H), "#FFFFFF"));
    d.add(rectSymbol(sub("mcBlock"), Rect::of(-W / 2, -0.1 * H, W, 0.12 * H), "#C0C040", 0.5));
    d.add(rectSymbol(sub("mcBase"), Rect::of(-W / 2, -0.05 * H, W, 0.1 * H), "#40C040", 0.5, true));
    d.add(rectSymbol(sub("mcDrag"), Rect::of(-W / 2, -H, W, H), "#4040C0", 0.3));
    // As with the prop, the block sits one level down, because a front clip without a child would
    // have no block.
    Json front = symbolNamed(sub("mcFront"));
    front["children"] = Json::array({place("mcFront1", sub("mcFront.mcFront1"))});
    d.add(front);
    d.add(rectSymbol(sub("mcFront.mcFront1"), Rect::of(-W / 2, -2, W, 4), "#C04040", 0.5));
    d.add(pointSymbol(sub("mcPanel")));
    d.add(pointSymbol(sub("mcTarget")));

    addCostumes(d, name, p["costumes"], r);
    Json& s = *d.find(name);
    // The shadow, the caption and the head are not named here, so costumes stay above them.
    sendToTop(s, {"mcGraph", "mcBlock", "mcBase", "mcDrag", "mcFront", "mcPanel", "mcTarget"});
    for (const auto& c : p["children"]) s["children"].push_back(c);
    d.moveTo(out);
}

// --- exit arrow, marker -----------------------------------------------------------

void buildArrow(const Json& p, const FieldReader& r, std::vector<Json>& out) {
    const std::string name = p["name"];
    const std::string graph = p["graph"].get<std::string>().empty() ? name + "_Graph" : p["graph"].get<std::string>();
    const double w = p["w"], h = p["h"];
    const std::string dir = p["direction"];
    // Checked before anything is appended, so an unknown direction yields no symbol at all.
    if (dir != "left" && dir != "right" && dir != "up" && dir != "down") {
        r.error("direction", "expected left, right, up or down, got '" + dir + "'");
        return;
    }
    auto target = pointParam(p, "target", r, {w / 2, h + 12});
    if (!target) return;
    // The arrow pointing right in a unit box, then turned.
    auto at = [&](double u, double v) -> Point {
        // u runs along the arrow and v across it. The tip at (1, 0.5) lands at (0, h/2) for left,
        // (w/2, h) for down and (w/2, 0) for up.
        if (dir == "left") return {(1 - u) * w, v * h};
        if (dir == "down") return {v * w, u * h};
        if (dir == "up") return {v * w, (1 - u) * h};
        return {u * w, v * h};
    };
    Json outer = symbolNamed(name);
    outer["labels"] = Json{{"Escenary", 1}};
    // The front along the arrow's bottom edge: a character below it stands in front of the arrow.
    outer["children"] = Json::array({place("mcGraph", graph), placeAux("mcFront", name + ".mcFront"),
                                     placeAux("mcTarget", name + ".mcTarget", target->x, target->y)});
    out.push_back(outer);
    Json front = symbolNamed(name + ".mcFront");
    front["children"] = Json::array({place("mcFront1", name + ".mcFront.mcFront1")});
    out.push_back(front);
    // The same rule as the prop's base: a fifth of the height, at least 6, at most the arrow's own
    // height.
    const double frontH = std::min(h, std::max(6.0, h * 0.2));
    out.push_back(rectSymbol(name + ".mcFront.mcFront1", Rect::of(0, h - frontH, w, frontH), "#C04040", 0.5));
    Json g = symbolNamed(graph);
    g["shapes"] = Json::array({stroked(polygonShape({at(0, 0.3), at(0.55, 0.3), at(0.55, 0), at(1, 0.5), at(0.55, 1), at(0.55, 0.7), at(0, 0.7)},
                                                     p["fill"].get<std::string>()))});
    // The caption parameter is empty by default, so an arrow is labelled only on request, with "*"
    // or a text.
    if (std::string caption = captionOf(p); !caption.empty())
        g["children"] = Json::array({captionOn(p["fill"].get<std::string>(), "txtName", Rect::of(0, h / 2 - 7, w, 14), caption, 9)});
    out.push_back(g);
    out.push_back(pointSymbol(name + ".mcTarget"));
}

// A point the engine reads (a guide, a walk target): its dot is its box for
// bounds and hit tests, drawn only for a marker meant to be seen.
void buildMarker(const Json& p, const FieldReader&, std::vector<Json>& out) {
    const double s = p["size"];
    Json m = symbolNamed(p["name"]);
    const Rect dot = Rect::of(-s / 2, -s / 2, s, s);
    const std::string fill = p["fill"].get<std::string>();
    m["shapes"] = Json::array({p["shown"] ? stroked(ellipseShape(dot, fill)) : ellipseShape(dot, fill, 0)});
    out.push_back(m);
}

// --- screen, button -----------------------------------------------------------------

constexpr const char* languages[] = {"Spanish", "English", "Portugues", "Frances", "Aleman", "Italiano", "Ruso"};

// With "languages" on, frame i + 1 belongs to entry i of the language list, so the order of that
// list fixes both the labels and the frames on which the titles show.
void buildScreen(const Json& p, const FieldReader& r, std::vector<Json>& out) {
    const double w = p["w"], h = p["h"];
    const bool byLanguage = p["languages"];
    int frames = p["frames"];
    // A larger frame count is kept; a smaller one is raised so that each language has its frame.
    if (byLanguage) frames = std::max(frames, int(std::size(languages)));
    Json s = symbolNamed(p["name"]);
    s["frames"] = frames;
    s["autoPlay"] = p["autoPlay"];
    Json labels = Json::object(), steps = Json::object();
    if (byLanguage)
        for (int i = 0; i < int(std::size(languages)); ++i) {
            labels[languages[i]] = i + 1;
            steps[std::to_string(i + 1)] = Json::array({"stop"});
        }
    // Labels from the parameters come after the language labels and replace those of the same
    // name.
    for (const auto& [k, v] : p["labels"].items()) labels[k] = v;
    s["labels"] = labels;
    s["steps"] = mergedSteps(steps, p["steps"]);
    s["shapes"] = Json::array({stroked(rectShape(Rect::of(0, 0, w, h), p["fill"], p["alpha"]), "#FFFFFF", 2)});
    Json kids = Json::array();
    const Rect titleBox = Rect::of(0, 24, w, p["titleSize"].get<double>() * 1.4 + 8);
    const std::string titleColour = p["titleColor"];
    const Json& title = p["title"];
    // A plain string gives one title for all frames, and an empty one gives no title child.
    if (title.is_string()) {
        if (!title.get<std::string>().empty())
            kids.push_back(textChild("txtTitle", titleBox, title, p["titleSize"], titleColour));
    } else if (!byLanguage) {
        r.error("title", "titles by language need \"languages\": true");
    } else {
        // The keys are checked in a pass of their own, since the loop that builds the titles looks
        // up only known languages and would pass over a misspelt one.
        for (const auto& [k, v] : title.items()) {
            if (std::find(std::begin(languages), std::end(languages), k) == std::end(languages))
                r.error(joinField("title", k), "not a language label (Spanish, English, Portugues, Frances, Aleman, Italiano, Ruso)");
            else if (!v.is_string())
                r.error(joinField("title", k), std::string("expected a string, got ") + v.type_name());
        }
        for (int i = 0; i < int(std::size(languages)); ++i) {
            // Falls back to English and then to an empty title, so a txtTitle exists on each
            // language's frame. {"English": "Options", "Spanish": "Opciones"} shows "Opciones" on
            // frame 1 and "Options" on the others. The expression yields a temporary, whose life
            // the reference extends.
            const Json& t = title.contains(languages[i]) ? title[languages[i]] : title.contains("English") ? title["English"] : Json("");
            Json c = textChild("txtTitle", titleBox, t.is_string() ? t.get<std::string>() : "", p["titleSize"], titleColour);
            c["frames"] = Json::array({i + 1, i + 1});
            kids.push_back(c);
        }
    }
    for (const auto& c : p["children"]) kids.push_back(c);
    s["children"] = kids;
    out.push_back(s);
}

void buildButton(const Json& p, const FieldReader&, std::vector<Json>& out) {
    const double w = p["w"], h = p["h"], size = p["size"];
    const std::string fill = p["fill"];
    Json b = symbolNamed(p["name"]);
    const bool states = p["states"];
    Json shapes = Json::array();
    // The three states share this maker, so they differ in colour only.
    auto face = [&](const std::string& colour) {
        Json s = stroked(rectShape(Rect::of(0, 0, w, h), colour));
        s["radius"] = p["radius"];
        return s;
    };
    if (states) {
        b["frames"] = 3;
        // The button does not run through its states by itself: it starts on "Up" and each frame
        // stops.
        b["autoPlay"] = false;
        b["labels"] = Json{{"Up", 1}, {"Over", 2}, {"Down", 3}};
        b["steps"] = Json{{"1", Json::array({"stop"})}, {"2", Json::array({"stop"})}, {"3", Json::array({"stop"})}};
        shapes.push_back(onFrames(face(fill), 1, 1));
        // Over is 30% lighter and Down 35% darker than the fill: "#446688" gives "#7C94AC" and
        // "#2C4258".
        shapes.push_back(onFrames(face(blend(fill, 0xFFFFFF, 0.3)), 2, 2));
        shapes.push_back(onFrames(face(blend(fill, 0x000000, 0.35)), 3, 3));
    } else {
        // Without states the button is a single frame and has none of the labels Up, Over and
        // Down.
        shapes.push_back(face(fill));
    }
    b["shapes"] = shapes;
    Json kids = Json::array();
    // Translations hang on the caption's text, so without a caption they are not written either.
    if (std::string caption = p["caption"]; !caption.empty()) {
        // The line height follows the text size: size 16 gives 24, which in a button 36 high
        // leaves 6 above and below.
        const double lineH = size * 1.25 + 4;
        kids.push_back(textChild(p["captionName"], Rect::of(0, (h - lineH) / 2, w, lineH), caption, size, p["textColor"], "center", false));
        if (!p["translations"].empty()) kids.back()["text"]["translations"] = p["translations"];
    }
    b["children"] = kids;
    out.push_back(b);
}

// The only one of these makers that leaves the fallback null; the others always carry a value,
// even if it is an empty one.
ParamSpec required(const char* name, ParamType t = ParamType::String) { return {name, t, nullptr}; }
ParamSpec number(const char* name, double fallback, double lo, double hi) { return {name, ParamType::Number, fallback, lo, hi}; }
ParamSpec integer(const char* name, int fallback, double lo, double hi) { return {name, ParamType::Integer, fallback, lo, hi}; }
ParamSpec text(const char* name, const char* fallback) { return {name, ParamType::String, fallback}; }
ParamSpec flag(const char* name, bool fallback) { return {name, ParamType::Bool, fallback}; }
// An empty list is also how rectParam and pointParam recognise a box or point that was not given.
ParamSpec list(const char* name, Json fallback = Json::array()) { return {name, ParamType::Array, std::move(fallback)}; }
ParamSpec object(const char* name, Json fallback = Json::object()) { return {name, ParamType::Object, std::move(fallback)}; }

// A builder reads its parameters with operator[] on a const object, which must not be asked for a
// missing key. A key used in a builder therefore needs its entry in the table here, under the same
// name and with a matching type.
std::vector<BuiltinTemplate> makeBuiltins() {
    const double maxSize = 10000;
    std::vector<BuiltinTemplate> t;
    t.push_back({"prop",
                 {required("name"), text("graph", ""), number("w", 60, 1, maxSize), number("h", 40, 1, maxSize),
                  text("fill", "#886644"), text("shape", "rect"), integer("frames", 1, 1, maxFrames), flag("autoPlay", true),
                  object("labels"), list("ends"), text("start", "start_rule"), object("steps"), flag("inventory", true),
                  list("aux", Json::array({"mcFondo", "mcBase", "mcDrag", "mcTarget", "mcPanel"})), list("base"), list("drag"),
                  list("target"), list("panel"), list("costumes"), text("caption", "*"), list("shapes"), list("children")},
                 buildProp});
    // A frame count of 0 is allowed here alone and has buildCharacter work out the length. The
    // default walk, stand and restarts belong together: the walk runs from frame 2 and starts
    // again on 25, just before the standing frames 26 and 27.
    t.push_back({"character",
                 {required("name"), number("w", 40, 4, maxSize), number("h", 100, 4, maxSize), text("fill", "#3366CC"),
                  text("headFill", "#F0C8A0"), integer("frames", 0, 0, maxFrames), object("walk", Json{{"Front", 2}, {"Lateral", 2}}),
                  object("stand", Json{{"Front", 1}, {"Lateral", 26}, {"Back", 27}}),
                  object("restarts", Json{{"25", Json::array({"Front", "Lateral", "Front"})}}), object("labels"), list("ends"),
                  text("start", "start_rule"), object("steps"), text("lateralFacing", "left"), flag("head", true),
                  list("expressions", Json::array({"Normal"})), flag("shadow", true), list("costumes"), text("caption", "*"),
                  list("children")},
                 buildCharacter});
    t.push_back({"arrow",
                 {required("name"), text("graph", ""), text("direction", "right"), number("w", 50, 1, maxSize),
                  number("h", 36, 1, maxSize), text("fill", "#FFD000"), list("target"), text("caption", "")},
                 buildArrow});
    t.push_back({"marker", {required("name"), number("size", 8, 1, maxSize), text("fill", "#FF00FF"), flag("shown", false)},
                 buildMarker});
    // The title's entry is written out in full, as no maker above covers a value that may be a
    // string or an object by language.
    t.push_back({"screen",
                 {required("name"), {"title", ParamType::StringOrObject, ""}, number("w", Stage::Width, 1, maxSize),
                  number("h", Stage::Height, 1, maxSize), text("fill", "#101018"), number("alpha", 0.92, 0, 1),
                  flag("languages", false), integer("frames", 1, 1, maxFrames), flag("autoPlay", false), object("labels"),
                  object("steps"), number("titleSize", 28, 1, 500), text("titleColor", "#FFFFFF"), list("children")},
                 buildScreen});
    t.push_back({"button",
                 {required("name"), number("w", 120, 1, maxSize), number("h", 36, 1, maxSize), text("caption", ""),
                  text("captionName", "txtCaption"), list("translations"), text("fill", "#446688"), text("textColor", "#FFFFFF"),
                  number("size", 16, 1, 500), number("radius", 6, 0, maxSize), flag("states", true)},
                 buildButton});
    return t;
}

}  // namespace

// Built on the first call, which the language makes safe between threads, and not changed
// afterwards. References and pointers into the table hold until the program ends.
const std::vector<BuiltinTemplate>& builtinTemplates() {
    static const std::vector<BuiltinTemplate> all = makeBuiltins();
    return all;
}

// Matches the exact name and gives nullptr for an unknown one. The pointer leads into the shared
// table, so the caller must not free it.
const BuiltinTemplate* findBuiltinTemplate(std::string_view name) {
    for (const auto& t : builtinTemplates())
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace platform::library
