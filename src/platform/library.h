#pragma once
// The symbol library: symbols loaded from JSON files, and new instances of a
// symbol by name.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/clip.h"
#include "platform/clip_runtime.h"
#include "platform/symbol.h"

namespace platform {

namespace library {
struct TemplateStore;
struct FileLoad;
struct Snapshot;
struct DecodedSnapshot;
class Diagnostics;
}

struct LoadReport {
    std::vector<std::string> errors;  // each names the file, the symbol and the field
    int symbolsLoaded = 0;
    // What a maintainer may want to know that is no fault of the files
    // (a snapshot that could not be kept or was refused).
    std::vector<std::string> notes;
    bool ok() const { return errors.empty(); }
};

class Library {
public:
    // Makes this library the one that builds placed children for clips of the runtime.
    void attach(ClipRuntime& runtime);

    // Adds or replaces a symbol (the loader and tests use it).
    void add(Symbol symbol);
    const Symbol* find(std::string_view name) const;
    std::shared_ptr<const Symbol> findShared(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    size_t size() const { return symbols_.size(); }
    std::vector<std::string> names() const;

    // A new instance of a symbol, with its placed children; nullptr (and a log
    // line) when the library has no such symbol.
    Clip::Ptr instantiate(std::string_view symbolName, std::string instanceName, ClipRuntime& runtime) const;
    Clip::Ptr instantiate(const ChildPlacement& placement, ClipRuntime& runtime) const;

    // JSON loading: one file, or every *.json file of a folder. A broken or
    // missing file is reported, never thrown; the symbols of a file are added
    // only when the whole file checks.
    LoadReport loadFile(const std::filesystem::path& file);
    // With snapshotFile, a folder loaded without a fault into an empty
    // library is kept there, and the next load of the same files by the same
    // program reads that file instead (a damaged or stale one is passed over
    // with a note, and made again). A snapshot without every symbol named in
    // required is passed over the same way: a load of the files would have
    // made them, so it cannot stand for that load.
    LoadReport loadDirectory(const std::filesystem::path& dir,
                             const std::optional<std::filesystem::path>& snapshotFile = std::nullopt,
                             const std::vector<std::string>& required = {});
    LoadReport loadText(std::string_view json, std::string_view fileName);
    // Checks that every placed child names a known symbol.
    LoadReport checkReferences() const;
    // Reads a kept snapshot's bytes, made under key, into this empty library:
    // its symbols and templates are added when it decodes and they all check
    // as a load of its files would (else the library is left empty and the
    // answer says why).
    library::DecodedSnapshot readSnapshot(std::string_view bytes, std::string_view key);

private:
    void addShared(std::shared_ptr<const Symbol> symbol);
    // Adds a snapshot's symbols; unless already checked, only when they nest
    // and refer soundly (else the library is left empty and the reason given).
    std::optional<std::string> installSnapshot(const library::Snapshot& snapshot, bool checked);
    bool addKept(const library::FileLoad& load, std::string_view text, const std::string& file, library::Diagnostics& d);

    // Looked up by any string view, without making a string of it.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, std::shared_ptr<const Symbol>, NameHash, std::equal_to<>> symbols_;
    // JSON templates of the files loaded so far (copied on change, so copies of a library stay apart).
    std::shared_ptr<const library::TemplateStore> templates_;
};

}  // namespace platform
