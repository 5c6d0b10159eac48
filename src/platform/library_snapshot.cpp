/*
 * Packs loaded symbols and templates into one byte string and unpacks it again, refusing input
 * that is damaged, outdated or unfit by the library's own checks. encodeSnapshot drives the write
 * functions into a Writer; decodeSnapshot drives the matching read functions, which share one
 * Reader and its first error. The bytes carry no field names, so a read function must take fields
 * in exactly the order its write function put them. A decoded result passes checkContents before
 * the caller gets it. The key from snapshotKey ties the bytes to the input files and the running
 * program.
 */
#include "platform/library_snapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <set>
#include <type_traits>

#include "platform/assets_location.h"
#include "platform/library_checks.h"
#include "platform/library_templates.h"
#include "platform/utf8.h"

namespace platform::library {

namespace {

// Raised whenever the layout below changes: an older file is then refused.
constexpr std::uint32_t formatVersion = 1;
// Eight bytes that open the file. After them come the version (4 bytes), the body's length (8) and
// its checksum (8), so the body starts at byte 28.
constexpr std::string_view magic = "PEXOLIB\n";

// FNV-1a, 64 bits: the same bytes give the same sum in every build, which
// std::hash does not promise.
std::uint64_t checksum(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    // Plain char may be signed: a byte 0xE9 would then turn negative and flip the high bits of h
    // in the xor, giving another sum on such platforms.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Appends values to out without padding or type marks. Changing what a method writes needs the
// same change in Reader and a higher formatVersion.
class Writer {
public:
    std::string out;

    // Copies the value in the machine's own byte order, as Reader::raw does on the way back. On a
    // little-endian machine u32(1) becomes 01 00 00 00.
    template <class T>
    void raw(T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        out.append(b, sizeof(T));
    }
    void u32(std::uint32_t v) { raw(v); }
    void i32(std::int32_t v) { raw(v); }
    void f64(double v) { raw(v); }
    void flag(bool v) { raw(std::uint8_t(v ? 1 : 0)); }
    // The length goes first, so the text may hold any byte, zeros and newlines included: "ab"
    // takes 6 bytes and an empty text takes 4.
    void text(std::string_view s) {
        u32(std::uint32_t(s.size()));
        out.append(s);
    }
    void colour(Color c) {
        raw(c.r);
        raw(c.g);
        raw(c.b);
        raw(c.a);
    }
    void rect(const Rect& r) {
        f64(r.x);
        f64(r.y);
        f64(r.width);
        f64(r.height);
        flag(r.isEmpty);
    }
    void frames(const FrameRange& f) {
        i32(f.first);
        i32(f.last);
    }
    // Template values have no fixed shape, so they are stored as CBOR behind a length. That length
    // lets Reader::json cut out one value and decode it by itself.
    void json(const Json& j) {
        const std::vector<std::uint8_t> bytes = Json::to_cbor(j);
        text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
};

// Builds a value as the library's own reader of binary JSON does, but stops
// at values nested deeper than a file may nest them (that reader recurses
// once a level) and at arrays or objects longer than the bytes left (it
// throws for those whatever its settings).
class BoundedValueBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    BoundedValueBuilder(Json& out, size_t bytes) : json_sax_dom_parser(out, /*allow_exceptions=*/false), bytes_(bytes) {}
    // sax_parse is a template on the handler's type, so it calls these methods although the base's
    // are not virtual. The bound is tested before the base builds anything, and returning false
    // stops the parse.
    bool start_object(std::size_t n) { return enter(n) && json_sax_dom_parser::start_object(n); }
    bool start_array(std::size_t n) { return enter(n) && json_sax_dom_parser::start_array(n); }
    bool end_object() { return leave() && json_sax_dom_parser::end_object(); }
    bool end_array() { return leave() && json_sax_dom_parser::end_array(); }

private:
    // n is the declared length; size_t(-1) stands for an indefinite one, which has no number to
    // test. An element takes at least one byte, so an array claiming 1000 elements inside a
    // 20-byte value is refused.
    bool enter(std::size_t n) { return ++depth_ <= maxJsonDepth && (n == std::size_t(-1) || n <= bytes_); }
    bool leave() { return depth_-- > 0; }
    size_t bytes_;
    // Arrays and objects now open; plain values do not count, so [[1]] reaches 2.
    int depth_ = 0;
};

// One template value of the file, or false when it does not decode.
bool decodeValue(std::string_view bytes, Json& out) {
    try {
        BoundedValueBuilder builder(out, bytes.size());
        // Strict parsing also refuses bytes left over after the value, so two values in one text
        // fail.
        const bool ok = Json::sax_parse(bytes.begin(), bytes.end(), &builder, Json::input_format_t::cbor,
                                        /*strict=*/true);
        return ok && !builder.is_errored();
    } catch (const std::exception&) {
        return false;
    }
}

// Every read checks what is left; the first short or impossible value marks
// the whole file bad and later reads return zeros.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool bad() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool atEnd() const { return at_ == in_.size(); }
    // Keeps the first reason, so callers may go on reading and failing after it. The position
    // counts from the start of this Reader's view: a short read reports where the value begins, a
    // value read and then refused reports where it ends.
    void fail(std::string why) {
        if (error_.empty()) error_ = std::move(why) + " at byte " + std::to_string(at_);
    }

    template <class T>
    T raw() {
        T v{};
        // Testing bad() first keeps at_ still after a failure. The subtraction cannot wrap,
        // because at_ never passes the end.
        if (bad() || in_.size() - at_ < sizeof(T)) {
            fail("cut short");
            return v;
        }
        std::memcpy(&v, in_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return v;
    }
    std::uint32_t u32() { return raw<std::uint32_t>(); }
    std::int32_t i32() { return raw<std::int32_t>(); }
    double f64() {
        const double d = raw<double>();
        if (!std::isfinite(d)) fail("a number that is not finite");
        // Drops the refused infinity or NaN as well, so a non-finite number never gets into a
        // result.
        return bad() ? 0 : d;
    }
    bool flag() {
        const auto b = raw<std::uint8_t>();
        if (b > 1) fail("a switch that is neither 0 nor 1");
        return b == 1;
    }
    // A count of things each at least minBytes long: never more than the bytes left.
    size_t count(size_t minBytes = 1) {
        const std::uint32_t n = u32();
        // With 100 bytes left and minBytes 8, a count of 12 passes and 13 fails. Callers resize
        // their vectors by this count, so a false one is stopped before it can ask for a huge
        // allocation.
        if (!bad() && n > (in_.size() - at_) / minBytes) fail("a count larger than the file");
        return bad() ? 0 : n;
    }
    std::string text() {
        const size_t n = count();
        // After a failed count n is 0 and at_ is still within the view, so substr gives an empty
        // text instead of throwing.
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    // last must be the enum's greatest value, since any number from 0 up to it is accepted. An
    // enumerator added behind it is refused until the caller's argument changes too.
    template <class E>
    E choice(E last) {
        const std::uint32_t v = u32();
        if (v > std::uint32_t(last)) fail("an unknown kind");
        return bad() ? E{} : E(v);
    }
    // Braces evaluate from left to right, which function arguments do not promise; the channels
    // depend on that to arrive as r, g, b, a. The glow, point and frame range reads rely on the
    // same rule.
    Color colour() { return {raw<std::uint8_t>(), raw<std::uint8_t>(), raw<std::uint8_t>(), raw<std::uint8_t>()}; }
    Rect rect() {
        Rect r;
        r.x = f64();
        r.y = f64();
        r.width = f64();
        r.height = f64();
        r.isEmpty = flag();
        return r;
    }
    FrameRange frames() {
        FrameRange f{i32(), i32()};
        // Tests the two ends separately: last may be 0 or lie below first here.
        if (f.first < 1 || f.last < 0) fail("a frame range outside the timeline");
        return f;
    }
    Json json() {
        const std::string bytes = text();
        if (bad()) return nullptr;
        Json j;
        if (!decodeValue(bytes, j)) fail("a template value that does not decode or nests deeper than " +
                                        std::to_string(maxJsonDepth) + " levels");
        return j;
    }

private:
    // A view, not a copy: the bytes must outlive the Reader. What text() returns is copied, so
    // results do not point into them.
    std::string_view in_;
    // Next byte to read, never above in_.size(); raw and text move it only after checking what is
    // left.
    size_t at_ = 0;
    std::string error_;
};

void writeText(Writer& w, const TextFieldDef& t) {
    w.rect(t.rect);
    w.text(t.text);
    w.f64(t.size);
    w.colour(t.color);
    w.u32(std::uint32_t(t.align));
    w.u32(std::uint32_t(t.autoSize));
    w.flag(t.wordWrap);
    w.flag(t.multiline);
    w.flag(t.bold);
    // This switch tells readText whether three glow values follow; a text without glow spends just
    // this byte.
    w.flag(t.glow.has_value());
    if (t.glow) {
        w.colour(t.glow->color);
        w.f64(t.glow->blur);
        w.f64(t.glow->strength);
    }
    w.flag(t.debugOnly);
    w.u32(std::uint32_t(t.languages.size()));
    for (const auto& l : t.languages) w.text(l);
}

// Does not stop at a failure: later reads give zeros and later counts give 0, so it runs out
// quickly and the caller tests bad() once at the end.
TextFieldDef readText(Reader& r) {
    TextFieldDef t;
    t.rect = r.rect();
    t.text = r.text();
    t.size = r.f64();
    t.color = r.colour();
    t.align = r.choice(TextAlign::Right);
    t.autoSize = r.choice(AutoSize::Right);
    t.wordWrap = r.flag();
    t.multiline = r.flag();
    t.bold = r.flag();
    if (r.flag()) t.glow = Glow{r.colour(), r.f64(), r.f64()};
    t.debugOnly = r.flag();
    // Four bytes is the length prefix of an empty text, the least a language can take.
    t.languages.resize(r.count(4));
    for (auto& l : t.languages) l = r.text();
    return t;
}

void writeSymbol(Writer& w, const Symbol& s) {
    w.text(s.name);
    w.text(s.sourceFile);
    w.i32(s.frameCount);
    w.flag(s.autoPlay);
    w.u32(std::uint32_t(s.labels.size()));
    for (const auto& l : s.labels) {
        w.text(l.name);
        w.i32(l.frame);
    }
    w.u32(std::uint32_t(s.scenes.size()));
    for (const auto& sc : s.scenes) {
        w.text(sc.name);
        w.i32(sc.firstFrame);
        w.i32(sc.frameCount);
    }
    w.u32(std::uint32_t(s.frameSteps.size()));
    for (const auto& [frame, steps] : s.frameSteps) {
        w.i32(frame);
        w.u32(std::uint32_t(steps.size()));
        for (const auto& st : steps) {
            w.u32(std::uint32_t(st.kind));
            w.text(st.arg);
        }
    }
    w.u32(std::uint32_t(s.shapes.size()));
    for (const auto& sh : s.shapes) {
        w.u32(std::uint32_t(sh.kind));
        w.rect(sh.rect);
        w.f64(sh.cornerRadius);
        w.u32(std::uint32_t(sh.points.size()));
        for (const auto& p : sh.points) {
            w.f64(p.x);
            w.f64(p.y);
        }
        w.colour(sh.fill);
        w.flag(sh.hasFill);
        w.colour(sh.stroke);
        w.f64(sh.strokeWidth);
        w.frames(sh.frames);
    }
    w.u32(std::uint32_t(s.children.size()));
    for (const auto& c : s.children) {
        w.text(c.instanceName);
        w.text(c.symbol);
        w.flag(c.text.has_value());
        if (c.text) writeText(w, *c.text);
        for (double v : {c.x, c.y, c.scaleX, c.scaleY, c.rotation, c.alpha}) w.f64(v);
        w.flag(c.visible);
        w.flag(c.mouseEnabled);
        w.flag(c.mouseChildren);
        // keepMouse has three states: unset is the byte 0, false is 1 then 0, true is 1 then 1.
        w.flag(c.keepMouse.has_value());
        if (c.keepMouse) w.flag(*c.keepMouse);
        w.frames(c.frames);
    }
}

// Takes the fields in writeSymbol's order, then applies the rules that need the whole symbol.
// After a failure the returned symbol is partly filled, and decodeSnapshot throws it away.
Symbol readSymbol(Reader& r) {
    Symbol s;
    s.name = r.text();
    s.sourceFile = r.text();
    s.frameCount = r.i32();
    if (s.frameCount < 1) r.fail("a timeline without frames");
    s.autoPlay = r.flag();
    // A label takes at least 8 bytes: 4 for the length of its name and 4 for its frame. Such a
    // minimum must never exceed the smallest real encoding, or good files would be refused;
    // recheck it when fields are removed.
    s.labels.resize(r.count(8));
    for (auto& l : s.labels) {
        l.name = r.text();
        l.frame = r.i32();
    }
    s.scenes.resize(r.count(12));
    for (auto& sc : s.scenes) {
        sc.name = r.text();
        sc.firstFrame = r.i32();
        sc.frameCount = r.i32();
    }
    const size_t stepFrames = r.count(8);
    for (size_t i = 0; i < stepFrames && !r.bad(); ++i) {
        // A frame listed twice ends up with the later list, as the resize and the loop overwrite
        // the earlier one.
        std::vector<Step>& steps = s.frameSteps[r.i32()];
        steps.resize(r.count(8));
        for (auto& st : steps) {
            st.kind = r.choice(StepKind::Sound);
            st.arg = r.text();
        }
    }
    // The smallest shape takes 74 bytes: kind 4, rect 33, radius 8, point count 4, two colours 8,
    // switch 1, stroke width 8 and frames 8. So 64 stays below it.
    s.shapes.resize(r.count(64));
    for (auto& sh : s.shapes) {
        sh.kind = r.choice(ShapeKind::Polygon);
        sh.rect = r.rect();
        sh.cornerRadius = r.f64();
        sh.points.resize(r.count(16));
        for (auto& p : sh.points) p = {r.f64(), r.f64()};
        sh.fill = r.colour();
        sh.hasFill = r.flag();
        sh.stroke = r.colour();
        sh.strokeWidth = r.f64();
        sh.frames = r.frames();
    }
    // The smallest child takes 69 bytes: two empty texts 8, five switches 5, six numbers 48 and
    // frames 8.
    s.children.resize(r.count(64));
    for (auto& c : s.children) {
        c.instanceName = r.text();
        c.symbol = r.text();
        if (r.flag()) c.text = readText(r);
        // The order must match the list of values in writeSymbol; swapping two entries in one
        // place would mix up numbers without an error.
        for (double* v : {&c.x, &c.y, &c.scaleX, &c.scaleY, &c.rotation, &c.alpha}) *v = r.f64();
        c.visible = r.flag();
        c.mouseEnabled = r.flag();
        c.mouseChildren = r.flag();
        if (r.flag()) c.keepMouse = r.flag();
        c.frames = r.frames();
        // One of the two is enough, and a child with both passes here.
        if (!c.text && c.symbol.empty()) r.fail("a child that is neither clip nor text");
    }
    if (s.name.empty()) r.fail("a symbol without a name");
    // What the clips index by frame stays on the timeline.
    const auto onTimeline = [&](int frame) { return frame >= 1 && frame <= s.frameCount; };
    for (const auto& l : s.labels)
        if (!onTimeline(l.frame)) r.fail("a label off the timeline");
    // On a timeline of 30 frames a scene starting at 21 may have 30 - 21 + 1 = 10 frames.
    // firstFrame is tested first, so the subtraction cannot overflow, as adding two large values
    // from the file could.
    for (const auto& sc : s.scenes)
        if (!onTimeline(sc.firstFrame) || sc.frameCount < 1 || sc.frameCount > s.frameCount - sc.firstFrame + 1)
            r.fail("a scene off the timeline");
    for (const auto& [frame, steps] : s.frameSteps)
        if (!onTimeline(frame)) r.fail("a frame step off the timeline");
    return s;
}

void writeTemplates(Writer& w, const TemplateStore& t) {
    w.text(t.contentKey);
    w.u32(std::uint32_t(t.templates.size()));
    for (const auto& [name, tpl] : t.templates) {
        w.text(name);
        w.text(tpl.sourceFile);
        w.u32(std::uint32_t(tpl.params.size()));
        for (const auto& p : tpl.params) {
            w.text(p.name);
            w.u32(std::uint32_t(p.type));
            w.json(p.fallback);
            w.f64(p.lo);
            w.f64(p.hi);
        }
        w.json(tpl.symbols);
    }
}

std::shared_ptr<TemplateStore> readTemplates(Reader& r) {
    auto t = std::make_shared<TemplateStore>();
    t->contentKey = r.text();
    // A template takes at least 17 bytes: three 4-byte lengths or counts, plus a value with its
    // length and one byte or more. A parameter takes at least 29 in the same way, above the 24
    // used below.
    const size_t n = r.count(16);
    for (size_t i = 0; i < n && !r.bad(); ++i) {
        // try_emplace keeps an entry that is already there, which is how a repeated name shows.
        // The reads that follow then put zeros into that entry, but the whole result is dropped.
        const auto [at, fresh] = t->templates.try_emplace(r.text());
        if (!fresh) r.fail("a template named twice");
        JsonTemplate& tpl = at->second;
        tpl.sourceFile = r.text();
        tpl.params.resize(r.count(24));
        for (auto& p : tpl.params) {
            p.name = r.text();
            p.type = r.choice(ParamType::StringOrObject);
            p.fallback = r.json();
            p.lo = r.f64();
            p.hi = r.f64();
        }
        tpl.symbols = r.json();
        if (!r.bad() && !tpl.symbols.is_array()) r.fail("a template without a symbol list");
    }
    return t;
}

// Every string of a template value is text and no value is raw bytes, as in a JSON file.
bool isFileValue(const Json& v) {
    // CBOR can carry raw byte strings, for which JSON has no form.
    if (v.is_binary()) return false;
    if (v.is_string()) return isUtf8(v.get_ref<const std::string&>());
    // Keys are tested as well as values. The recursion is bounded because decodeValue has already
    // limited the nesting.
    if (v.is_object())
        for (const auto& [key, e] : v.items())
            if (!isUtf8(key) || !isFileValue(e)) return false;
    if (v.is_array())
        for (const auto& e : v)
            if (!isFileValue(e)) return false;
    return true;
}

// Compares position by position, and lists of different length are unequal. The same parameters in
// another order therefore differ.
bool sameParams(const std::vector<ParamSpec>& a, const std::vector<ParamSpec>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ParamSpec& x, const ParamSpec& y) {
        return x.name == y.name && x.type == y.type && x.fallback == y.fallback && x.lo == y.lo && x.hi == y.hi;
    });
}

// Each template as its file wrote it, read again by the files' own reader:
// a template that reader would refuse or read otherwise is reported.
void checkTemplates(const TemplateStore& store, std::vector<std::string>& errors) {
    for (const auto& [name, tpl] : store.templates) {
        Diagnostics d(tpl.sourceFile, errors);
        const std::string context = "template '" + name + "'";
        if (!isFileValue(tpl.symbols) ||
            !std::all_of(tpl.params.begin(), tpl.params.end(), [](const ParamSpec& p) { return isFileValue(p.fallback); })) {
            d.error(context, "", "holds what no JSON file can");
            continue;
        }
        Json params = Json::object();
        // Only names and fallbacks go into the rebuilt definition, so type, lo and hi must come
        // out of the parser equal to the stored ones. Two parameters with one name fall together
        // into one key, and the shorter list is then reported.
        for (const auto& p : tpl.params) params[p.name] = p.fallback;
        Json def = Json::object();
        def["params"] = std::move(params);
        def["symbols"] = tpl.symbols;
        Json defs = Json::object();
        defs[name] = std::move(def);
        std::map<std::string, JsonTemplate> read;
        const size_t before = d.count();
        parseTemplates(defs, nullptr, d, read);
        const auto it = read.find(name);
        // Compares only if the parser added no error of its own, so a template it refused is not
        // reported a second time.
        if (d.count() == before && (it == read.end() || !sameParams(it->second.params, tpl.params)))
            d.error(context, "", "is not what its file would make");
    }
}

// What the files' reader would have refused in a decoded snapshot, by its own checks.
std::vector<std::string> checkContents(const Snapshot& made) {
    std::vector<std::string> errors;
    // Views into the names of made's symbols, which stay alive and unchanged for the whole check.
    std::set<std::string_view> names;
    for (const auto& s : made.symbols) {
        Diagnostics d(s->sourceFile.empty() ? "snapshot" : s->sourceFile, errors);
        FieldReader r(d, "symbol '" + s->name + "'");
        if (!names.insert(s->name).second) r.error("name", "defined twice");
        checkSymbol(*s, r);
    }
    if (made.templates) checkTemplates(*made.templates, errors);
    return errors;
}

}  // namespace

// Writes the length and checksum anew for a body that was changed, so that decodeSnapshot goes on
// to read it. The version stays as it is, and input without the magic or shorter than the header
// comes back unchanged.
std::string resealSnapshot(std::string bytes) {
    const size_t headBytes = magic.size() + 4 + 8 + 8;
    if (bytes.size() < headBytes || !std::string_view(bytes).starts_with(magic)) return bytes;
    const std::string_view body = std::string_view(bytes).substr(headBytes);
    // Both are taken before the header is written; body is a view into bytes, but the two copies
    // touch only bytes 12 to 27, ahead of it.
    const std::uint64_t length = body.size(), sum = checksum(body);
    std::memcpy(bytes.data() + magic.size() + 4, &length, 8);
    std::memcpy(bytes.data() + magic.size() + 12, &sum, 8);
    return bytes;
}

// Gives nothing when the program's file cannot be found or examined, as a key without it could
// match a snapshot from another build.
std::optional<std::string> snapshotKey(const std::vector<std::pair<std::string, std::string>>& filesInOrder) {
    const std::optional<std::filesystem::path> program = runningProgramFile();
    struct stat st {};
    if (!program || ::stat(program->c_str(), &st) != 0) return std::nullopt;
    // A rebuilt program may expand templates differently: its file's identity is part of the key.
    std::string key = "program " + program->string() + " " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) +
                      " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                      std::to_string(st.st_mtim.tv_nsec) + "\n";
    // The order of the files is part of the key: the same files in another order give another key.
    // Contents enter only as size and checksum, which keeps the key short.
    for (const auto& [name, text] : filesInOrder)
        key += name + " " + std::to_string(text.size()) + " " + std::to_string(checksum(text)) + "\n";
    return key;
}

// The body is built first because the header in front of it needs its length and checksum. The key
// opens the body, so decoding can turn away an outdated snapshot before reading any symbol.
std::string encodeSnapshot(const Snapshot& snapshot, std::string_view key) {
    Writer body;
    body.text(key);
    body.i32(snapshot.symbolsLoaded);
    body.flag(snapshot.templates != nullptr);
    if (snapshot.templates) writeTemplates(body, *snapshot.templates);
    body.u32(std::uint32_t(snapshot.symbols.size()));
    for (const auto& s : snapshot.symbols) writeSymbol(body, *s);

    Writer file;
    file.out = magic;
    file.u32(formatVersion);
    file.raw(std::uint64_t(body.out.size()));
    file.raw(checksum(body.out));
    file.out += body.out;
    return file.out;
}

// Goes from the cheapest test to the dearest and stops at the first failure with error filled in.
// stale is set only for a whole header of another version or a readable key that differs; damage
// leaves it alone.
DecodedSnapshot decodeSnapshot(std::string_view bytes, std::string_view key) {
    DecodedSnapshot out;
    if (!bytes.starts_with(magic)) {
        out.error = "not an art library snapshot";
        return out;
    }
    // Starts behind the magic, so positions in its errors count from there; those of the body's
    // Reader count from the body.
    Reader head(bytes.substr(magic.size()));
    const std::uint32_t version = head.u32();
    const auto length = head.raw<std::uint64_t>();
    const auto sum = head.raw<std::uint64_t>();
    const size_t headBytes = magic.size() + 4 + 8 + 8;
    if (head.bad()) {
        out.error = "header " + head.error();
        return out;
    }
    // Comes before the length and checksum tests, so a file of another version is called stale
    // whatever its body holds.
    if (version != formatVersion) {
        out.stale = true;
        out.error = "made by another version (" + std::to_string(version) + ")";
        return out;
    }
    const std::string_view body = bytes.substr(headBytes);
    if (body.size() != length || checksum(body) != sum) {
        out.error = "damaged: its length or checksum does not match";
        return out;
    }
    Reader r(body);
    // A short key also compares unequal as a rule, so r.bad() separates a body that does not
    // decode from one made for other input.
    if (r.text() != key) {
        out.stale = !r.bad();
        out.error = r.bad() ? "does not decode: " + r.error() : "made from other files or by another build";
        return out;
    }
    Snapshot made;
    made.symbolsLoaded = r.i32();
    if (r.flag()) made.templates = readTemplates(r);
    const size_t n = r.count(32);
    made.symbols.reserve(n);
    for (size_t i = 0; i < n && !r.bad(); ++i) made.symbols.push_back(std::make_shared<const Symbol>(readSymbol(r)));
    // Leftover bytes mean that the reading and writing sides disagree on the layout, even if each
    // value looked possible.
    if (!r.bad() && !r.atEnd()) r.fail("bytes after the last symbol");
    if (r.bad()) {
        out.error = "does not decode: " + r.error();
        return out;
    }
    // A body can decode well and still break the library's rules. The message quotes the first
    // error and counts the rest: three errors give "(and 2 more)".
    if (const std::vector<std::string> errors = checkContents(made); !errors.empty()) {
        out.error = "its contents do not check: " + errors.front();
        if (errors.size() > 1) out.error += " (and " + std::to_string(errors.size() - 1) + " more)";
        return out;
    }
    out.snapshot = std::move(made);
    return out;
}

std::optional<std::filesystem::path> defaultSnapshotFile(const EnvLookup& env) {
    std::filesystem::path dir;
    // A relative XDG_CACHE_HOME counts as unset and HOME is tried next, since a relative path
    // would move with the working directory.
    if (auto xdg = nonEmptyVariable(env, "XDG_CACHE_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        dir = std::filesystem::path(*xdg) / "pexo";
    else if (auto home = nonEmptyVariable(env, "HOME"))
        dir = std::filesystem::path(*home) / ".cache" / "pexo";
    else
        return std::nullopt;
    const std::optional<std::filesystem::path> program = runningProgramFile();
    if (!program) return std::nullopt;
    char name[40];
    // The name comes from the program's path, so copies in different places normally keep separate
    // files, while a rebuild in place uses the same one again. It takes 8 + 16 + 4 = 28 characters
    // and a closing zero, within the 40.
    std::snprintf(name, sizeof name, "library-%016llx.bin", static_cast<unsigned long long>(checksum(program->string())));
    return dir / name;
}

}  // namespace platform::library
