#pragma once
// The application's private storage: a root folder under which the game keeps
// its files, addressed only by relative paths that the code itself spells
// ("pexo/Player1/slot1.txt"). Every operation reports success or failure as a
// value; nothing throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"

namespace platform {

// Outcome of an operation that returns nothing else.
struct StorageStatus {
    bool ok = false;
    std::string error;  // set when !ok, for the log

    static StorageStatus success() { return {true, {}}; }
    static StorageStatus failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// Outcome of reading a whole file. A missing file is not an error: callers
// treat it as "no saved data".
struct ReadResult {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Failed;
    std::vector<std::uint8_t> bytes;  // the whole file when Ok
    std::string error;                // set when Failed (or a bad path)

    bool ok() const { return status == Status::Ok; }
    bool missing() const { return status == Status::Missing; }
};

// Checks a relative storage path: not empty, not absolute, components joined
// by '/', none of them empty, "." or "..", no backslash, NUL or other control
// character. Returns the reason when the path is refused.
std::optional<std::string> checkStoragePath(std::string_view relativePath);

// The entries of one folder, by name, without "." and "..".
struct FolderListing {
    struct Entry {
        std::string name;
        bool folder = false;  // a folder (a link is never one)
    };
    bool ok = false;
    std::vector<Entry> entries;  // sorted by name
    std::string error;           // set when !ok
};

class Storage {
public:
    // A folder with more entries than this is not one of the game's.
    static constexpr std::size_t maxListedEntries = 4096;

    virtual ~Storage() = default;

    // Where the files live, for the log.
    virtual std::string describeRoot() const = 0;

    // Creates the folder and any missing parents; an existing folder is fine.
    virtual StorageStatus createFolder(std::string_view relativePath) = 0;
    // Deletes the folder with everything in it; a missing folder is fine.
    virtual StorageStatus deleteFolder(std::string_view relativePath) = 0;
    // Deletes one file; a missing file is fine.
    virtual StorageStatus removeFile(std::string_view relativePath) = 0;
    // Renames a file within storage (setting a bad file aside; a folder where
    // a file belongs moves whole); refuses to replace an existing target.
    virtual StorageStatus moveFile(std::string_view fromPath, std::string_view toPath) = 0;

    virtual bool exists(std::string_view relativePath) const = 0;
    virtual bool isFolder(std::string_view relativePath) const = 0;
    // A missing folder lists no entries; a file or too many entries fail.
    virtual FolderListing listFolder(std::string_view relativePath) const = 0;

    virtual ReadResult readFile(std::string_view relativePath) const = 0;
    // Replaces the whole file atomically: readers see the old bytes or the new
    // bytes, never a mixture, and a failed write leaves the old file as it was.
    // Missing parent folders are created.
    virtual StorageStatus writeFile(std::string_view relativePath, std::span<const std::uint8_t> bytes) = 0;

    StorageStatus writeText(std::string_view relativePath, std::string_view text);
};

// The folder the game's storage lives in, in this order: the explicit root
// (the --data-dir option), $PEXO_DATA_DIR, $XDG_DATA_HOME/pexo (only when it
// is an absolute path, as XDG asks), ~/.local/share/pexo. Fails when none of
// them can be formed.
struct DataRootResult {
    std::filesystem::path root;
    std::string error;  // set when root is empty
    std::string source; // which rule gave the root, for the log
    std::vector<std::string> notes;  // variables passed over, and why, for the log
};
DataRootResult resolveDataRoot(const std::optional<std::filesystem::path>& explicitRoot, const EnvLookup& env);

// The user's desktop folder, where a test build keeps its files: an absolute
// $XDG_DESKTOP_DIR, else the XDG_DESKTOP_DIR line of user-dirs.dirs in
// $XDG_CONFIG_HOME (absolute) or ~/.config, else ~/Desktop. Fails without HOME.
DataRootResult resolveDesktopFolder(const EnvLookup& env);
// The desktop that a user-dirs.dirs text names: its last XDG_DESKTOP_DIR line
// whose quoted value is "$HOME/..." or an absolute path; none otherwise.
std::optional<std::filesystem::path> desktopFromUserDirs(std::string_view text, const std::filesystem::path& home);

}  // namespace platform
