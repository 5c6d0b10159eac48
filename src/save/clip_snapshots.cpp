/*
 * Turns the clip state of a game into lines of text and finds the way back from those lines to
 * live clips. The writers walk clip trees or the engine's lists and join fields with separators,
 * so a name holding a separator is replaced by a signature or, for links, refused. The checkers
 * split the text in the same order, resolve each clip and fill a list, giving an empty text on
 * success and a message otherwise. For scene trees and links, an apply step here then stores what
 * the checker collected, so writer, checker and applier must agree on field order.
 */
#include "save/clip_snapshots.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

#include "engine/engine.h"
#include "platform/stage.h"
#include "save/record_fields.h"
#include "save/save_files.h"
#include "scene/escena.h"
#include "scene/terrain_runs.h"

namespace save {

using platform::Clip;
using platform::Rect;

namespace {

constexpr std::string_view kDegree = save_format::SignatureSeparator;
constexpr std::string_view kCRLF = save_format::CRLF;

// Splits at every occurrence of the separator.
std::vector<std::string_view> split(std::string_view text, std::string_view sep) {
    // Gives at least one piece: an empty text yields one empty piece, and a text that ends in the
    // separator yields an empty last piece, which callers use to tell a finished line from a cut
    // one. The pieces are views into the text, so it must outlive them. The separator must not be
    // empty, or the search would never advance.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

// An empty piece is refused before conversion, so a missing value is not taken for a number. The
// output may be overwritten even when the result is false.
bool readNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    out = TextNumber(text);
    return std::isfinite(out);
}

// Both limits are inclusive, and the range is tested before the cast because converting a double
// that does not fit an int is undefined. With limits 0 and 1, "1" passes while "2" and "0.5" are
// refused.
bool readInt(std::string_view text, int& out, int low, int high) {
    double d = 0;
    if (!readNumber(text, d) || d != std::floor(d) || d < low || d > high) return false;
    out = int(d);
    return true;
}

// A name that can stand in a line of its own: not empty and free of every
// separator the files use.
bool writableName(const std::string& name) {
    // The dot counts as a separator because the link lines join names with it; the other
    // characters divide the fields and rows of the snapshot, path and link texts.
    return !name.empty() && name.find_first_of("%$|@.\r\n") == std::string::npos &&
           name.find(kDegree) == std::string::npos;
}

std::string levelName(const Clip& clip) { return writableName(clip.name()) ? clip.name() : ClipSignature(clip); }

// Needs exactly three numbers: total frames, x and y. Positions match within 0.01, since they have
// been through text, and the first child that fits wins. A child that has moved since the
// signature was written is not found.
Clip* findChildBySignature(Clip& parent, std::string_view signature) {
    const auto parts = split(signature, kDegree);
    double frames = 0, x = 0, y = 0;
    if (parts.size() != 3 || !readNumber(parts[0], frames) || !readNumber(parts[1], x) || !readNumber(parts[2], y))
        return nullptr;
    for (int i = 0; i < parent.numChildren(); ++i) {
        Clip* c = parent.childAt(i);
        if (c && !c->isTextField() && c->totalFrames() == frames && std::fabs(c->x - x) < 0.01 &&
            std::fabs(c->y - y) < 0.01)
            return c;
    }
    return nullptr;
}

// The order of the tests matters: the only-child mark and signatures are told apart from names
// first, which works because a writable name cannot hold the signature separator. The only-child
// mark fails as soon as the parent has more than one child.
Clip* findLevel(Clip& parent, std::string_view piece) {
    if (piece == "UNIQUE_CHILD") return parent.numChildren() == 1 ? parent.childAt(0) : nullptr;
    if (piece.find(kDegree) != std::string_view::npos) return findChildBySignature(parent, piece);
    return parent.child(piece);
}

bool startsWith(const std::string& name, std::string_view prefix) { return name.rfind(prefix, 0) == 0; }

// Buttons and the clips the editor named carry no state of their own.
bool hasStatePart(const Clip& c) {
    return !c.isTextField() && !startsWith(c.name(), "btn") && !startsWith(c.name(), "instance");
}

void appendInt(std::string& text, int n) {
    // Sixteen characters hold any 32-bit int, the longest being the eleven of -2147483648. The
    // length comes from the returned pointer because to_chars writes no terminator.
    char digits[16];
    text.append(digits, size_t(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

// The reader refuses a number that is not finite, so none is written: a clip
// whose place or fade became NaN is saved at 0 rather than the save refused.
double savable(double n) { return std::isfinite(n) ? n : 0; }

// Puts the "$" before each number, so the list continues a line that already holds a value.
void appendNumbers(std::string& text, std::initializer_list<double> numbers) {
    for (double n : numbers) {
        text += '$';
        AppendNumberText(text, savable(n));
    }
}

// Writes each child before its own children, from the highest index down, so a line's parent is
// the nearest earlier line of one depth less. The count covers depth 0 only, whatever the nesting.
void writeTree(const Clip& container, int depth, std::string& text, int& directChildren) {
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        const Clip* c = container.childAt(i);
        if (!c) continue;
        appendInt(text, depth);
        text += '%';
        // A scene's own graph goes by its signature: its frame is the item's to restore.
        if (depth == 0 && c->name() == "mcGraph") text += ClipSignature(*c);
        else if (writableName(c->name())) text += c->name();
        else text += ClipSignature(*c);
        text += '%';
        appendInt(text, i);
        text += c->isTextField() ? "%T" : "%M";
        // Without a state part the line has four fields; with one it has five. A nested clip on
        // frame 5 that is visible gets "5$1$" and then its alpha.
        if (hasStatePart(*c)) {
            text += '%';
            appendInt(text, c->currentFrame());
            text += c->visible ? "$1$" : "$0$";
            AppendNumberText(text, savable(c->alpha));
            // Only direct children carry geometry, which brings their state to ten values: frame,
            // visibility, alpha, height, rotation, the two scales, width, x and y. The checker
            // counts on these positions.
            if (depth == 0) {
                const Rect size = c->boundsInParent();
                appendNumbers(text, {size.height, c->rotation, c->scaleX, c->scaleY, size.width, c->x, c->y});
            }
        }
        text += kCRLF;
        if (depth == 0) ++directChildren;
        writeTree(*c, depth + 1, text, directChildren);
    }
}

// The engine's links on a clip, as one record.
FieldList linkFields(platform::ClipLinks& l) {
    // The order here is the order in the file: the checker compares each key with the field at the
    // same position, so moving, adding or removing an entry makes earlier link lines unreadable. A
    // new entry also needs a test in defaultLinks, or a clip where only that field is set would
    // not be written.
    return {Bind("WaitingTask", l.WaitingTask), Bind("Padre", l.Padre),           Bind("OwnerItem", l.OwnerItem),
            Bind("IsAnimating", l.IsAnimating), Bind("IsMoving", l.IsMoving),      Bind("ClipBaseXScale", l.ClipBaseXScale),
            Bind("ClipBaseYScale", l.ClipBaseYScale), Bind("KeepMouse", l.KeepMouse), Bind("Expresion", l.Expresion),
            Bind("LastPosition", l.LastPosition), Bind("Position", l.Position),    Bind("Source", l.Source),
            Bind("OverFrame", l.OverFrame),     Bind("OutFrame", l.OutFrame),      Bind("OptionNumber", l.OptionNumber)};
}

// Clips that pass this test get no line. Fields whose starting value is set by the type are
// compared with a fresh object instead of a constant, so a change to those defaults is followed
// here.
bool defaultLinks(const platform::ClipLinks& l) {
    static const platform::ClipLinks d;
    return !l.WaitingTask && !l.Padre && !l.OwnerItem && l.IsAnimating == d.IsAnimating && l.IsMoving == d.IsMoving &&
           l.ClipBaseXScale == d.ClipBaseXScale && l.ClipBaseYScale == d.ClipBaseYScale && !l.KeepMouse &&
           l.Expresion.empty() && l.LastPosition.empty() && l.Position.empty() && l.Source.empty() &&
           l.OverFrame == 0 && l.OutFrame == 0 && l.OptionNumber == 0;
}

// `path` holds the container's path on entry and again on return.
void writeLinks(const SaveSerializer& codec, Clip& container, std::string& path, std::string& text,
                std::string& failure) {
    // The length on entry marks where this container's path ends. Each child's name is appended
    // after it, and the path is cut back to it before the next sibling, so one string serves the
    // whole recursion.
    const size_t prefix = path.size();
    for (int i = container.numChildren() - 1; i >= 0 && failure.empty(); --i) {
        Clip* c = container.childAt(i);
        if (!c) continue;
        // The scene's own clip adds no piece, so a direct child's path starts with its name and
        // not with a dot.
        if (prefix > 0) path += '.';
        path += c->name();
        if (!defaultLinks(c->links)) {
            // A link line finds its clip by name and has no signature to fall back on, so the
            // write stops with a failure here.
            if (!writableName(c->name())) {
                failure = "un clip con vínculos no tiene un nombre que se pueda guardar: " + path;
                return;
            }
            const size_t start = text.size();
            text += path;
            text += '@';
            for (const Field& f : linkFields(c->links)) {
                text += f.key;
                text += '%';
                const size_t value = text.size();
                // As in the records: a value the reader would refuse is written unset.
                const SaveValue saved = f.get(f);
                codec.AppendValue(text, f.check(f, saved).empty() ? saved : SaveValue(Unset{}), f.key);
                // The search starts at the value just added, because the path and the earlier
                // fields already hold these separators. On a hit the whole line is dropped, so no
                // half line stays in the text.
                if (text.find_first_of("|@", value) != std::string::npos) {
                    text.resize(start);
                    failure = "un valor de " + path + " contiene un separador";
                    return;
                }
                // The bar also follows the last field; the checker takes the empty piece after it
                // as proof that the line is complete.
                text += '|';
            }
            text += kCRLF;
        }
        writeLinks(codec, *c, path, text, failure);
        path.resize(prefix);
    }
}

}  // namespace

// The only-child mark is preferred because it still fits after the clip has moved. Otherwise the
// frames and position are joined: a clip of 12 frames at x 30 and y 45 gives 12, 30 and 45 with
// the separator between them.
std::string ClipSignature(const Clip& clip) {
    if (clip.parent() && clip.parent()->numChildren() == 1) return "UNIQUE_CHILD";
    return std::to_string(clip.totalFrames()) + std::string(kDegree) + NumberText(clip.x) + std::string(kDegree) +
           NumberText(clip.y);
}

// Climbs from the clip and puts each level in front. The topmost clip has no parent and adds
// nothing, so "lamp" inside "hall" below the root gives "hall|lamp|", and the root itself gives an
// empty path.
std::string GetSavePath(const Clip& clip) {
    std::string path;
    for (const Clip* c = &clip; c && c->parent(); c = c->parent()) path = levelName(*c) + "|" + path;
    return path;
}

// The reverse of GetSavePath, going down one level per piece. It stops with nullptr at the first
// level that is not found; an empty path also gives nullptr and does not stand for the root.
Clip* ResolveSavePath(Clip* root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    auto pieces = split(path, "|");
    if (!pieces.back().empty()) return nullptr;  // every piece ends with "|"
    pieces.pop_back();
    Clip* at = root;
    for (std::string_view piece : pieces) {
        at = findLevel(*at, piece);
        if (!at) return nullptr;
    }
    return at;
}

// --- scene trees -------------------------------------------------------------------------------------

std::string WriteSceneSnapshot(const Escena& scene) {
    // A scene without a clip gets a count of 000 and a scene line with neutral values: visible,
    // alpha 1, scales 1, and size and position 0.
    if (!scene.Movie) return "000-1%1$1$0$1$1$0$0$0";
    std::string lines;
    int direct = 0;
    // The children are written to a separate text first, because the count that must stand in
    // front of them is known only afterwards.
    writeTree(*scene.Movie, 0, lines, direct);
    std::string count = std::to_string(direct);
    // Pads to the three digits the checker asks for: 7 becomes "007", while 1000 keeps its four.
    if (count.size() < 3) count.insert(0, 3 - count.size(), '0');
    const Clip& m = *scene.Movie;
    const Rect size = m.boundsInParent();
    // The scene's line has eight values, with no frame and no rotation. No line break follows it,
    // since the checker refuses any row after this one, even an empty one.
    std::string text = count + lines + "-1%" + (m.visible ? "1" : "0") + "$" + NumberText(savable(m.alpha));
    appendNumbers(text, {size.height, m.scaleX, m.scaleY, size.width, m.x, m.y});
    return text;
}

std::string CheckSceneSnapshot(Escena& scene, std::string_view text, SceneSnapshot& out) {
    out = {};
    out.scene = &scene;
    const std::string where = "escena " + scene.Name + ": ";
    if (!scene.Movie) return where + "no tiene clip";
    // The count (three digits or more) runs straight into the first line,
    // which begins with the depth 0 of a child or the "-1" of the scene's own.
    size_t end = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    // The digits of the count run into the depth of the first child: in "0070%" the scan takes
    // "0070", and the "%" shows that the last 0 is the depth, so the count is "007". In "000-1%"
    // the minus sign ends the scan and nothing is given back.
    if (end < text.size() && text[end] == '%') --end;
    int saved = 0;
    if (end < 3 || end >= text.size() || !readInt(text.substr(0, end), saved, 0, 1 << 20))
        return where + "falta la cantidad de clips";
    // A different number of direct children means the indexes saved cannot be relied on, so the
    // snapshot is refused whole. The notes carry both counts for the log.
    if (saved != scene.Movie->numChildren()) {
        out.notes = {"Cantidad grabado movies=" + std::to_string(saved),
                     "Cantidad actual numChildren=" + std::to_string(scene.Movie->numChildren())};
        return "La cantidad grabada de Movies de la escena :" + scene.Name +
               " no coincide con la cantidad de Movies de la escena en el juego actual" + std::string(46, '!');
    }
    const auto rows = split(text.substr(end), kCRLF);
    bool sawScene = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::string_view row = rows[r];
        const std::string bad = where + "línea " + std::to_string(r + 1) + " ilegible";
        if (sawScene) return bad;  // nothing follows the scene's own line
        const auto fields = split(row, "%");
        SnapshotLine l;
        if (fields.empty() || !readInt(fields[0], l.depth, -1, 4096)) return bad;
        if (l.depth == -1) {
            const auto v = fields.size() == 2 ? split(fields[1], "$") : std::vector<std::string_view>{};
            int visible = 0;
            double ignored = 0;
            // Height and width must be readable numbers but are not kept; the scales are what gets
            // restored.
            if (v.size() != 8 || !readInt(v[0], visible, 0, 1) || !readNumber(v[1], l.alpha) ||
                !readNumber(v[2], ignored) || !readNumber(v[3], l.scaleX) || !readNumber(v[4], l.scaleY) ||
                !readNumber(v[5], ignored) || !readNumber(v[6], l.x) || !readNumber(v[7], l.y))
                return bad;
            l.visible = visible == 1;
            l.clip = scene.Movie;
            l.hasState = true;
            l.geometry = true;
            out.lines.push_back(l);
            // An empty name keeps the names in step with the lines, because applying reads both
            // with the same index.
            out.names.emplace_back();
            sawScene = true;
            continue;
        }
        if (fields.size() != 4 && fields.size() != 5) return bad;
        const std::string name(fields[1]);
        if (name.empty() || !readInt(fields[2], l.index, 0, 1 << 20) || (fields[3] != "M" && fields[3] != "T"))
            return bad;
        if (fields.size() == 5) {
            const auto v = split(fields[4], "$");
            int visible = 0;
            // Three values are a nested clip's state and ten a direct child's; the longer form is
            // refused below depth 0. Height, rotation and width are checked and then dropped.
            if ((v.size() != 3 && v.size() != 10) || !readInt(v[0], l.frame, 1, 1 << 20) ||
                !readInt(v[1], visible, 0, 1) || !readNumber(v[2], l.alpha))
                return bad;
            l.visible = visible == 1;
            l.hasState = true;
            if (v.size() == 10) {
                double ignored = 0;
                if (l.depth != 0 || !readNumber(v[3], ignored) || !readNumber(v[4], ignored) ||
                    !readNumber(v[5], l.scaleX) || !readNumber(v[6], l.scaleY) || !readNumber(v[7], ignored) ||
                    !readNumber(v[8], l.x) || !readNumber(v[9], l.y))
                    return bad;
                l.geometry = true;
            }
        }
        if (l.depth == 0) {
            // A direct child named in the save must be in the scene.
            l.clip = findLevel(*scene.Movie, name);
            // A missing name fails the check, but a missing signature or only-child mark is just
            // noted. A signature holds a position, so it may stop fitting when the clip moves.
            if (!l.clip && name.find(kDegree) == std::string::npos && name != "UNIQUE_CHILD")
                return where + "no existe el clip " + LogExcerpt(name);
            if (!l.clip) out.notes.push_back("No se encontró el movie: " + LogExcerpt(name) + " en " + scene.Name);
        }
        // Deeper lines are found while applying, below the parent the line before set.
        out.lines.push_back(l);
        out.names.push_back(name);
    }
    // The scene's line is the last one written, so its absence shows a text that was cut short.
    if (!sawScene) return where + "falta la línea de la escena";
    return "";
}

void ApplySceneSnapshot(const SceneSnapshot& s, const std::function<void(const std::string&)>& log) {
    // Entry d is the container for lines of depth d, starting with the scene's clip. For depths 0,
    // 1, 1, 0 the list grows to two entries, then three, has its third replaced, and falls back to
    // two.
    std::vector<Clip*> parents{s.scene->Movie};
    const SnapshotLine* pending = nullptr;
    Clip* pendingClip = nullptr;
    // A direct child's position and scales wait until the lines of its descendants are done. They
    // are set when the next direct child or the scene's line arrives, or at the end. The pointer
    // refers into the snapshot, which stays unchanged meanwhile.
    auto applyPending = [&] {
        if (pending && pendingClip) {
            pendingClip->x = pending->x;
            pendingClip->y = pending->y;
            pendingClip->scaleX = pending->scaleX;
            pendingClip->scaleY = pending->scaleY;
        }
        pending = nullptr;
        pendingClip = nullptr;
    };
    for (size_t k = 0; k < s.lines.size(); ++k) {
        const SnapshotLine& l = s.lines[k];
        if (l.depth == -1) {
            applyPending();
            Clip& m = *s.scene->Movie;
            m.visible = l.visible;
            m.alpha = l.alpha;
            m.scaleX = l.scaleX;
            m.scaleY = l.scaleY;
            m.x = l.x;
            m.y = l.y;
            continue;
        }
        // A clip that was not found leaves a null entry, so its children are skipped here, and
        // deeper lines are skipped because the list has not grown to their depth.
        if (size_t(l.depth) >= parents.size() || !parents[size_t(l.depth)]) continue;
        Clip* parent = parents[size_t(l.depth)];
        const std::string& name = s.names[k];
        Clip* c = nullptr;
        if (l.depth == 0) {
            applyPending();
            c = l.clip;
            // Only a child found without a position signature is put back at its saved index.
            if (c && name.find(kDegree) == std::string::npos) parent->setChildIndex(c, l.index);
        } else if (name.find(kDegree) != std::string::npos) {
            c = findChildBySignature(*parent, name);
        } else {
            // Nested clips go by index alone; the saved name is not compared. This relies on the
            // parent already standing on its saved frame.
            c = parent->childAt(l.index);
            if (!c) log("ChilNotFound=true");
        }
        // Cutting the list first drops the previous sibling and its branch. The clip is pushed
        // even when null, so later lines cannot attach to the wrong parent.
        parents.resize(size_t(l.depth) + 1);
        parents.push_back(c);
        if (!c) continue;
        // A clip identified by its position signature gets no frame, visibility or alpha, but its
        // children are still visited.
        if (l.hasState && !c->isTextField() && name.find(kDegree) == std::string::npos) {
            // The frame must be set before the lines that follow, since their indexes refer to the
            // children shown on it.
            c->gotoAndStop(l.frame);
            c->visible = l.visible;
            c->alpha = l.alpha;
            if (l.geometry) {
                pending = &l;
                pendingClip = c;
            }
        }
    }
    applyPending();
}

// --- links -------------------------------------------------------------------------------------------

std::string WriteSceneLinks(const SaveSerializer& codec, const Escena& scene) {
    if (!scene.Movie) return "";
    std::string text, failure, path;
    writeLinks(codec, *scene.Movie, path, text, failure);
    // The leading \x01 marks the text as a failure message, so the caller must test for it before
    // storing the result.
    if (!failure.empty()) return "\x01" + failure;  // the caller reports it
    if (!defaultLinks(scene.Movie->links)) {
        // The scene's own clip has no name within its tree, so its links go under the fixed word
        // SCENE, after those of its descendants.
        std::string line = "SCENE@";
        for (const Field& f : linkFields(scene.Movie->links))
            line += std::string(f.key) + "%" + codec.EncodeValue(f.get(f), f.key) + "|";
        text += line + std::string(kCRLF);
    }
    return text;
}

// Adds to the list row by row and changes no links. When it returns a message the list may already
// hold earlier rows, so it must not be applied.
std::string CheckSceneLinks(const SaveSerializer& codec, Escena& scene, std::string_view text,
                            std::vector<ClipLinksRead>& out) {
    const std::string where = "vínculos de la escena " + scene.Name + ": ";
    if (text.empty()) return "";
    if (!scene.Movie) return where + "no tiene clip";
    for (std::string_view row : split(text, kCRLF)) {
        if (row.empty()) continue;
        const size_t at = row.find('@');
        if (at == std::string_view::npos) return where + "línea ilegible";
        const std::string_view path = row.substr(0, at);
        ClipLinksRead read;
        if (path == "SCENE") {
            read.clip = scene.Movie;
        } else {
            const SaveSerializer::Resolved r = codec.ResolveDottedPath(scene.Movie, path);
            if (!r.clip) return where + "no existe el clip " + LogExcerpt(path);
            read.clip = r.clip;
        }
        FieldList fields = linkFields(read.clip->links);
        auto entries = split(row.substr(at + 1), "|");
        if (entries.empty() || !entries.back().empty()) return where + "línea incompleta en " + LogExcerpt(path);
        entries.pop_back();
        // Every field must be present, including those at their default, because values are
        // matched to fields by position.
        if (entries.size() != fields.size()) return where + "línea incompleta en " + LogExcerpt(path);
        std::string record;
        for (size_t k = 0; k < entries.size(); ++k) {
            // Cuts at the first "%", so any later one stays part of the value.
            const size_t pct = entries[k].find('%');
            if (pct == std::string_view::npos || entries[k].substr(0, pct) != fields[k].key)
                return where + "campo inesperado en " + LogExcerpt(path);
            // The bare values are put one per line, in field order, to form the record that
            // ReadFields takes.
            record += std::string(entries[k].substr(pct + 1)) + std::string(kCRLF);
        }
        ReadRecord r = ReadFields(codec, record, fields);
        if (!r.ok()) return where + std::string(path) + ": " + r.failure;
        read.values = std::move(r.values);
        out.push_back(std::move(read));
    }
    return "";
}

void ApplySceneLinks(const std::vector<ClipLinksRead>& links) {
    // The fields are bound anew to each clip in the same order as in the check, so value k lands
    // in field k.
    for (const ClipLinksRead& l : links) StoreFields(linkFields(l.clip->links), l.values);
}

// --- frozen clips and masks -----------------------------------------------------------------------

std::string WritePlayingMovies(const Engine& e) {
    std::string text;
    // The engine's lists count from 1, and the frame sits at the same index as its clip. Empty
    // slots are left out. A row looks like "hall|lamp|%7".
    for (int k = 1; k <= e.nPlayingMovies(); ++k)
        if (Clip* c = e.PlayingMovies[k])
            text += GetSavePath(*c) + "%" + std::to_string(e.PlayingMoviesFrame[k]) + std::string(kCRLF);
    return text;
}

// Compares each level with its siblings on the way up. For a bulb in a lamp in the scene's clip,
// it looks for a second bulb in the lamp and then a second lamp in the scene. Counting stops at
// two, which is enough to know.
std::string SharedNameOnPlayingPath(const Clip& clip) {
    const Clip* below = &clip;
    for (const Clip* level = clip.parent(); level; below = level, level = level->parent()) {
        const std::string& name = below->name();
        if (writableName(name)) {
            int named = 0;
            for (int i = 0; i < level->numChildren() && named < 2; ++i)
                if (const Clip* c = level->childAt(i); c && c->name() == name) ++named;
            if (named > 1) return GetSavePath(*below);
        }
        // The walk ends at the scene's clip: the levels above it are the document's own screens.
        if (level->name().find("mcCuarto") != std::string::npos) break;
    }
    return "";
}

std::string CheckPlayingMovies(Engine& e, std::string_view text, std::vector<PlayingRead>& out) {
    for (std::string_view row : split(text, kCRLF)) {
        // Each written row ends in a line break, so the split leaves an empty last row that is not
        // an error.
        if (row.empty()) continue;
        const size_t at = row.rfind('%');
        PlayingRead p;
        if (at == std::string_view::npos || !readInt(row.substr(at + 1), p.frame, 1, 1 << 20))
            return "playing.txt: línea ilegible";
        p.clip = ResolveSavePath(e.services.stage.root(), row.substr(0, at));
        if (!p.clip) return "playing.txt: no existe el clip " + std::string(row.substr(0, at));
        out.push_back(p);
    }
    return "";
}

std::string WriteMaskedMovies(const Engine& e) {
    std::string text;
    for (int k = 1; k <= e.nMaskedMovies(); ++k) {
        Clip* c = e.MaskedMovies[k];
        Clip* m = e.MaskMovies[k];
        // A pair is written only when both the clip and its mask are there; the two lists share
        // one index.
        if (c && m) text += GetSavePath(*c) + "%" + GetSavePath(*m) + std::string(kCRLF);
    }
    return text;
}

std::string CheckMaskedMovies(Engine& e, std::string_view text, std::vector<MaskRead>& out) {
    for (std::string_view row : split(text, kCRLF)) {
        if (row.empty()) continue;
        const auto parts = split(row, "%");
        // Writable names hold no "%", so a good row splits into exactly two paths.
        if (parts.size() != 2) return "mask.txt: línea ilegible";
        MaskRead m{ResolveSavePath(e.services.stage.root(), parts[0]), ResolveSavePath(e.services.stage.root(), parts[1])};
        if (!m.clip || !m.mask) return "mask.txt: no existe el clip " + std::string(row);
        out.push_back(m);
    }
    return "";
}

// --- walk grids -------------------------------------------------------------------------------------

std::string WriteTerrainMaps(const Engine& e, bool masks) {
    std::string text;
    for (int n = 1; n <= e.nScenes(); ++n) {
        // The break goes between scenes and not after the last, so the number of rows equals the
        // number of scenes and row n - 1 belongs to scene n.
        if (n > 1) text += kCRLF;
        const Escena* s = e.Scenes[n];
        const WalkGrid& grid = masks ? s->TerrainMask : s->TerrainMap;
        // An empty grid still needs its row, written as "-1", or the later scenes would move up by
        // one.
        text += grid.empty() ? std::string("-1") : RunListText(EncodeRunList(grid));
    }
    return text;
}

std::string CheckTerrainMaps(Engine& e, std::string_view text, std::vector<std::vector<int>>& out,
                             std::string_view fileName) {
    const std::string file(fileName);
    const auto rows = split(text, kCRLF);
    if (int(rows.size()) != e.nScenes()) return file + ": hay " + std::to_string(rows.size()) + " escenas";
    for (int n = 1; n <= e.nScenes(); ++n) {
        Escena* s = e.Scenes[n];
        RunListParse p = ParseRunListText(rows[size_t(n - 1)]);
        if (!p.ok()) return file + ": escena " + s->Name + ": " + *p.error;
        // The run list is checked against the size of the scene's walk grid, also when the rows
        // are masks. A scene that has terrain bounds but no grid yet therefore gets InitMap first,
        // which acts on the scene during the check.
        if (s->TerrainMap.empty() && !s->BoundsTerreno.isEmpty) s->InitMap();
        if (s->TerrainMap.empty()) {
            // A scene that still has no grid accepts only the single -1 that the writer gives for
            // an empty one.
            if (p.runs != std::vector<int>{-1}) return file + ": la escena " + s->Name + " no tiene rejilla";
        } else if (auto why = CheckRunList(p.runs, s->TerrainMap.nRows(), s->TerrainMap.nCols())) {
            return file + ": escena " + s->Name + ": " + *why;
        }
        out.push_back(std::move(p.runs));
    }
    return "";
}

}  // namespace save
