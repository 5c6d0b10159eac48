// Loading the symbol library from JSON files: parse, expand templates, check
// every symbol, and add a file's symbols only when the whole file checks.

#include <algorithm>
#include <functional>
#include <iterator>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/library.h"
#include "platform/data_file.h"
#include "platform/library_json.h"
#include "platform/library_parser.h"
#include "platform/library_snapshot.h"
#include "platform/library_snapshot_file.h"
#include "platform/library_templates.h"

namespace platform {

namespace fs = std::filesystem;
using library::Diagnostics;
using library::Json;
using library::maxJsonDepth;

namespace {

constexpr int maxChildNesting = 64;  // clips inside clips; deeper is surely a mistake
// Clips one instance may build, its children's children included (those of
// every frame): the game's largest, its main timeline, counts about 3,300.
constexpr std::uint64_t maxInstanceClips = 20000;
constexpr std::uintmax_t maxFileBytes = 64u << 20;
constexpr std::string_view templatesFile = "templates.json";

// The document, or nothing (reported) when the text is no JSON or nests too deep.
std::optional<Json> parseDocument(std::string_view text, Diagnostics& d) {
    bool tooDeep = false;
    Json::parser_callback_t limit = [&](int depth, Json::parse_event_t, Json&) {
        if (depth > maxJsonDepth) tooDeep = true;
        return !tooDeep;
    };
    try {
        Json doc = Json::parse(text.data(), text.data() + text.size(), limit, true, /*ignore_comments=*/true);
        if (tooDeep) {
            d.fileError("values nest deeper than " + std::to_string(maxJsonDepth) + " levels");
            return std::nullopt;
        }
        return doc;
    } catch (const Json::parse_error& e) {
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the tag.
        std::string m = e.what();
        if (auto close = m.find("] "); m.starts_with("[json.exception") && close != std::string::npos) m = m.substr(close + 2);
        d.fileError(m);
    }
    return std::nullopt;
}

// Children that contain their own symbol would build clips without end;
// very deep nesting, and a symbol whose instance would build more clips than
// any room needs, are refused too. Walks the graph of this file's symbols
// over the library's, without recursion.
void checkNesting(const std::vector<const Symbol*>& fresh, const Library& lib, Diagnostics& d) {
    std::unordered_map<std::string, const Symbol*> mine;
    for (const Symbol* s : fresh) mine[s->name] = s;
    auto lookup = [&](const std::string& n) -> const Symbol* {
        auto it = mine.find(n);
        return it != mine.end() ? it->second : lib.find(n);
    };
    // Finished symbols: levels of clips below and including them, and the
    // clips one instance builds (counted no further than past the cap).
    struct Size {
        int height = 1;
        std::uint64_t clips = 1;
        void add(const Size& child) {
            height = std::max(height, child.height + 1);
            clips = std::min(clips + child.clips, maxInstanceClips + 1);
        }
    };
    std::unordered_map<std::string, Size> sizes;
    struct Visit {
        const Symbol* symbol;
        size_t next = 0;
        Size size;
    };
    for (const Symbol* rootSymbol : fresh) {
        const Symbol& root = *rootSymbol;
        if (sizes.count(root.name)) continue;
        std::vector<Visit> stack{{&root}};
        std::unordered_set<std::string> onPath{root.name};
        bool cycle = false;
        while (!stack.empty() && !cycle) {
            Visit& top = stack.back();
            if (top.next < top.symbol->children.size()) {
                const ChildPlacement& c = top.symbol->children[top.next++];
                const Symbol* child = c.text ? nullptr : lookup(c.symbol);
                if (c.text) top.size.add(Size{});
                if (!child) continue;
                if (onPath.count(child->name)) {
                    std::string path;
                    bool in = false;
                    for (const auto& v : stack) {
                        in |= v.symbol->name == child->name;
                        if (in) path += v.symbol->name + " > ";
                    }
                    d.error("symbol '" + root.name + "'", "children", "symbols contain each other: " + path + child->name);
                    cycle = true;
                } else if (auto it = sizes.find(child->name); it != sizes.end()) {
                    top.size.add(it->second);
                } else {
                    onPath.insert(child->name);
                    stack.push_back({child});
                }
            } else {
                Visit done = top;
                stack.pop_back();
                onPath.erase(done.symbol->name);
                sizes[done.symbol->name] = done.size;
                if (!stack.empty()) stack.back().size.add(done.size);
            }
        }
        if (cycle) continue;
        if (sizes[root.name].height > maxChildNesting)
            d.error("symbol '" + root.name + "'", "children", "clips nest deeper than " + std::to_string(maxChildNesting) + " levels");
        else if (sizes[root.name].clips > maxInstanceClips)
            d.error("symbol '" + root.name + "'", "children",
                    "an instance would build more than " + std::to_string(maxInstanceClips) + " clips (its children's children included)");
    }
}

// What files that loaded without a fault made: the same text over the same
// templates makes the same symbols, so a process that starts the game again
// (every scenario does) reads and expands each file once. Only the checks
// against the rest of the library run again.
class FileLoadCache {
public:
    static FileLoadCache& instance() {
        static FileLoadCache cache;
        return cache;
    }
    static std::string key(std::string_view file, std::string_view text, const library::TemplateStore* templates) {
        std::string k(file);
        k += '\0';
        if (templates) k += templates->contentKey;
        k += '\0';
        k += text;
        return k;
    }
    std::shared_ptr<const library::FileLoad> find(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = loads_.find(key);
        return it == loads_.end() ? nullptr : it->second;
    }
    void keep(std::string key, std::shared_ptr<const library::FileLoad> load) {
        std::lock_guard lock(mutex_);
        // Texts read from elsewhere (tests, fuzzing) must not pile up without end.
        if (bytes_ + key.size() > maxBytes) {
            loads_.clear();
            bytes_ = 0;
        }
        bytes_ += key.size();
        loads_[std::move(key)] = std::move(load);
    }

private:
    static constexpr size_t maxBytes = 16u << 20;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const library::FileLoad>> loads_;
    size_t bytes_ = 0;
};

std::string storeKey(const library::TemplateStore* before, std::string_view file, std::string_view text) {
    std::string k = before ? before->contentKey : std::string{};
    k += file;
    k += ':';
    k += std::to_string(std::hash<std::string_view>{}(text));
    k += ':';
    k += std::to_string(text.size());
    k += ';';
    return k;
}

}  // namespace

namespace library {
struct FileLoad {
    std::vector<std::shared_ptr<const Symbol>> symbols;
    std::vector<std::string> contexts;  // each symbol's, for its errors
    std::map<std::string, JsonTemplate> templates;
};
}  // namespace library

LoadReport Library::loadText(std::string_view text, std::string_view fileName) {
    LoadReport report;
    const std::string file(fileName);
    Diagnostics d(file, report.errors);
    std::string cacheKey = FileLoadCache::key(file, text, templates_.get());
    if (std::shared_ptr<const library::FileLoad> kept = FileLoadCache::instance().find(cacheKey)) {
        if (addKept(*kept, text, file, d)) report.symbolsLoaded = int(kept->symbols.size());
        return report;
    }
    try {
        auto doc = parseDocument(text, d);
        if (!doc) return report;
        if (!doc->is_object()) {
            d.fileError(std::string("expected an object {\"symbols\": [...]}, got ") + doc->type_name());
            return report;
        }
        for (const auto& [key, v] : doc->items())
            if (key != "symbols" && key != "templates" && !(key.starts_with("_")))
                d.fileError(key + ": unknown field (a file holds \"symbols\" and \"templates\")");

        std::map<std::string, library::JsonTemplate> localTemplates;
        if (doc->contains("templates")) library::parseTemplates((*doc)["templates"], templates_.get(), d, localTemplates);

        std::vector<library::ExpandedEntry> entries;
        if (doc->contains("symbols")) {
            Json& list = (*doc)["symbols"];
            if (!list.is_array()) {
                d.fileError(std::string("symbols: expected an array, got ") + list.type_name());
            } else {
                library::TemplateExpander expander(templates_.get(), localTemplates, d);
                for (size_t i = 0; i < list.size() && !expander.exhausted(); ++i) expander.expand(std::move(list[i]), i, entries);
                if (expander.exhausted()) return report;  // what was made is cut short: checking it tells nothing
            }
        }

        auto load = std::make_shared<library::FileLoad>();
        std::set<std::string> names;
        for (const auto& e : entries) {
            const std::string context = e.context();
            auto s = library::parseSymbol(e.symbol, context, d);
            if (!s) continue;
            if (!names.insert(s->name).second) {
                d.error(context, "name", "defined twice in this file");
                continue;
            }
            s->sourceFile = file;
            load->symbols.push_back(std::make_shared<const Symbol>(std::move(*s)));
            load->contexts.push_back(context);
        }
        if (d.count() != 0) return report;
        load->templates = std::move(localTemplates);
        if (addKept(*load, text, file, d)) {
            report.symbolsLoaded = int(load->symbols.size());
            FileLoadCache::instance().keep(std::move(cacheKey), std::move(load));
        }
    } catch (const std::exception& e) {
        d.fileError(std::string("cannot load: ") + e.what());
    }
    return report;
}

// Adds a file's symbols and templates when none of its symbols is already
// another file's and its clips do not nest without end over the library's.
bool Library::addKept(const library::FileLoad& load, std::string_view text, const std::string& file, Diagnostics& d) {
    for (size_t i = 0; i < load.symbols.size(); ++i)
        if (const Symbol* old = find(load.symbols[i]->name); old && old->sourceFile != file)
            d.error(load.contexts[i], "name",
                    old->sourceFile.empty() ? "already in the library" : "already defined in " + old->sourceFile);
    if (d.count() != 0) return false;
    std::vector<const Symbol*> fresh;
    fresh.reserve(load.symbols.size());
    for (const auto& s : load.symbols) fresh.push_back(s.get());
    checkNesting(fresh, *this, d);
    if (d.count() != 0) return false;
    for (const auto& s : load.symbols) addShared(s);
    if (!load.templates.empty()) {
        auto next = templates_ ? std::make_shared<library::TemplateStore>(*templates_) : std::make_shared<library::TemplateStore>();
        for (const auto& [name, t] : load.templates) next->templates[name] = t;
        next->contentKey = storeKey(templates_.get(), file, text);
        templates_ = std::move(next);
    }
    return true;
}

namespace {

// The text of a library file, or the reason it cannot be read (a named pipe
// or a device in its place is a damaged file, never read).
std::optional<std::string> readLibraryFile(const fs::path& file, std::string& error) {
    DataFileRead read = readDataFile(file, maxFileBytes);
    if (read.missing || read.error) {
        error = "cannot read '" + file.string() + "': " + (read.missing ? std::string("no such file") : *read.error);
        return std::nullopt;
    }
    return std::move(read.text);
}

// Snapshots this process has read or made, by key: a process that starts
// the game again (every scenario does) takes the symbols from here.
class SnapshotMemo {
public:
    static SnapshotMemo& instance() {
        static SnapshotMemo memo;
        return memo;
    }
    std::optional<library::Snapshot> find(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = snapshots_.find(key);
        if (it == snapshots_.end()) return std::nullopt;
        return it->second;
    }
    void keep(const std::string& key, library::Snapshot snapshot) {
        std::lock_guard lock(mutex_);
        if (snapshots_.size() >= 4) snapshots_.clear();  // libraries of other folders (tests) must not pile up
        snapshots_[key] = std::move(snapshot);
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, library::Snapshot> snapshots_;
};

}  // namespace

LoadReport Library::loadFile(const fs::path& file) {
    LoadReport report;
    const std::string name = file.filename().string();
    std::string error;
    std::optional<std::string> text = readLibraryFile(file, error);
    if (!text) {
        report.errors.push_back(name + ": " + error);
        return report;
    }
    return loadText(*text, name);
}

std::optional<std::string> Library::installSnapshot(const library::Snapshot& snapshot, bool checked) {
    for (const auto& s : snapshot.symbols) addShared(s);
    templates_ = snapshot.templates;
    if (checked) return std::nullopt;
    std::vector<std::string> errors;
    Diagnostics d("snapshot", errors);
    std::vector<const Symbol*> all;
    all.reserve(snapshot.symbols.size());
    for (const auto& s : snapshot.symbols) all.push_back(s.get());
    checkNesting(all, *this, d);
    if (errors.empty()) errors = checkReferences().errors;
    if (errors.empty()) return std::nullopt;
    symbols_.clear();
    templates_.reset();
    return "its symbols do not check: " + errors.front();
}

library::DecodedSnapshot Library::readSnapshot(std::string_view bytes, std::string_view key) {
    library::DecodedSnapshot decoded;
    try {
        decoded = library::decodeSnapshot(bytes, key);
    } catch (const std::exception& e) {
        // Outside input never ends the start, whatever a check below it throws.
        decoded.error = std::string("does not decode: ") + e.what();
    }
    if (!decoded.snapshot) return decoded;
    if (!symbols_.empty() || templates_) {
        decoded.snapshot.reset();
        decoded.error = "the library is not empty";
    } else if (std::optional<std::string> failed = installSnapshot(*decoded.snapshot, false)) {
        decoded.snapshot.reset();
        decoded.error = *failed;
    }
    return decoded;
}

LoadReport Library::loadDirectory(const fs::path& dir, const std::optional<fs::path>& snapshotFile,
                                   const std::vector<std::string>& required) {
    LoadReport report;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        report.errors.push_back(dir.string() + ": no such folder");
        return report;
    }
    std::vector<fs::path> files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // Whatever stands under an art file's name but a folder is one of the
        // library's files: one that is no regular file is told as damaged.
        std::error_code fileEc;
        if (!it->is_directory(fileEc) && it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) report.errors.push_back(dir.string() + ": cannot list: " + ec.message());
    // Templates first: the other files use them.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        bool at = a.filename() == templatesFile, bt = b.filename() == templatesFile;
        return at != bt ? at : a.filename() < b.filename();
    });

    // Each file's name and text, or the reason it cannot be read.
    struct Read {
        std::string name;
        std::optional<std::string> text;
        std::string error;
    };
    std::vector<Read> reads;
    bool allRead = report.errors.empty();
    for (const auto& f : files) {
        Read r{f.filename().string(), {}, {}};
        r.text = readLibraryFile(f, r.error);
        allRead &= r.text.has_value();
        reads.push_back(std::move(r));
    }

    // A snapshot stands for loading these files into an empty library.
    std::optional<std::string> key;
    if (snapshotFile && allRead && symbols_.empty() && !templates_) {
        std::vector<std::pair<std::string, std::string>> named;
        for (const auto& r : reads) named.emplace_back(r.name, *r.text);
        key = library::snapshotKey(named);
    }
    if (key) {
        if (std::optional<library::Snapshot> kept = SnapshotMemo::instance().find(*key)) {
            installSnapshot(*kept, true);
            report.symbolsLoaded = kept->symbolsLoaded;
            return report;
        }
        library::removeStaleTemporaries(*snapshotFile);
        library::DecodedSnapshot decoded;
        if (std::optional<std::string> bytes = library::readSnapshotFile(*snapshotFile, maxFileBytes, decoded.error))
            decoded = readSnapshot(*bytes, *key);
        if (decoded.snapshot) {
            // Kept, it would be read at every start and the files after it, never made again.
            const auto missing = std::find_if(required.begin(), required.end(),
                                              [this](const std::string& name) { return !contains(name); });
            if (missing != required.end()) {
                decoded.error = symbols_.empty() ? "it holds no symbols" : "it has no symbol '" + *missing + "'";
                symbols_.clear();
                templates_.reset();
                decoded.snapshot.reset();
            }
        }
        if (decoded.snapshot) {
            report.symbolsLoaded = decoded.snapshot->symbolsLoaded;
            SnapshotMemo::instance().keep(*key, std::move(*decoded.snapshot));
            return report;
        }
        if (!decoded.stale && !decoded.error.empty())
            report.notes.push_back("art library snapshot '" + snapshotFile->string() + "' not used (" + decoded.error +
                                   "): the library is read from its files");
    }

    for (const auto& r : reads) {
        LoadReport one = r.text ? loadText(*r.text, r.name) : LoadReport{{r.name + ": " + r.error}, 0, {}};
        report.symbolsLoaded += one.symbolsLoaded;
        std::move(one.errors.begin(), one.errors.end(), std::back_inserter(report.errors));
    }
    LoadReport refs = checkReferences();
    std::sort(refs.errors.begin(), refs.errors.end());
    std::move(refs.errors.begin(), refs.errors.end(), std::back_inserter(report.errors));

    if (key && report.ok()) {
        library::Snapshot made;
        made.symbolsLoaded = report.symbolsLoaded;
        made.templates = templates_;
        for (const std::string& name : names()) made.symbols.push_back(findShared(name));
        if (std::optional<std::string> failed = library::writeSnapshotFile(*snapshotFile, library::encodeSnapshot(made, *key)))
            report.notes.push_back("art library snapshot not kept: " + *failed);
        SnapshotMemo::instance().keep(*key, std::move(made));
    }
    return report;
}

}  // namespace platform
