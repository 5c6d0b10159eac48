#pragma once
// The game's files in its private storage: their names, the stored form
// (scrambled text, UTF-8, one zlib stream; the logs plain), whole-file
// reading and writing, the saved-game detection, and the version and settings
// files. Every file read here is outside input: it is checked whole, and a
// damaged one is reported, never trusted and never deleted.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage.h"

class Engine;

namespace save {

inline constexpr std::string_view SlotFileName = "slot1.txt";
// The save before the last, kept beside the slot at every save: continued
// when the slot does not read and it does.
inline constexpr std::string_view SlotCopyFileName = "slot1.txt.bak";
// What a file set aside ends with: bytes that do not read, and a saved game
// the player threw away or finished (kept, never continued again).
inline constexpr std::string_view DamagedEnding = ".bad";
inline constexpr std::string_view RetiredEnding = ".retired";
inline constexpr std::string_view SettingsFileName = "settings.txt";
inline constexpr std::string_view VersionFileName = "game_version.txt";
inline constexpr std::string_view LogFileName = "log.txt";
inline constexpr std::string_view PreviousLogFileName = "log_2.txt";
// The folder on the desktop that holds a test build's game folder.
inline constexpr std::string_view TestBuildFolderName = "Veltogames";

// The largest text a stored file may inflate to; a file claiming more is
// damaged. Each file has a limit fitting what it holds: the settings and the
// version are one short line, the slot a whole late game with room to spare.
inline constexpr std::size_t MaxStoredTextBytes = 64u << 20;
inline constexpr std::size_t MaxSmallFileTextBytes = 4u << 10;
inline constexpr std::size_t MaxSlotTextBytes = 32u << 20;
std::size_t StoredTextLimit(std::string_view name);

// A stored value as the log shows it: at most `max` bytes (cut on a
// character boundary) and a mark when cut, so a damaged file cannot flood the log.
std::string LogExcerpt(std::string_view text, std::size_t max = 80);

// The logs are always written plain.
bool IsPlainFile(std::string_view name);

// "folder/name", or just the name when the folder is the storage root ("").
std::string JoinPath(std::string_view folder, std::string_view name);

// The 16-bit units of a UTF-8 text; a byte that is not valid UTF-8 becomes U+FFFD.
std::u16string Utf8ToUnits(std::string_view text);
// The UTF-8 text of 16-bit units; none when a surrogate stands unpaired.
std::optional<std::string> UnitsToUtf8(std::u16string_view units);

// The bytes of the scrambled and compressed form; the empty text gives no bytes.
// Scrambled units may fall among the surrogates, so their byte form writes an
// unpaired surrogate as its own three-byte sequence and reads it back as such.
std::vector<std::uint8_t> EncodeStoredText(std::string_view text, std::string_view key);
struct DecodedText {
    bool ok = false;
    std::string text;
    std::string error;  // set when !ok
};
// The text of the scrambled and compressed form: the bytes must be exactly one
// complete zlib stream whose content unscrambles to valid UTF-8.
DecodedText DecodeStoredText(std::span<const std::uint8_t> bytes, std::string_view key,
                             std::size_t limit = MaxStoredTextBytes);

// A whole file's text as read.
struct FileText {
    enum class Status {
        Ok,       // text holds the file's text ("" for an empty file)
        Missing,  // no such file: text ""
        Off,      // storage is off: text ""
        Damaged,  // the file exists but does not decode, or cannot be read
    };
    Status status = Status::Missing;
    std::string text;
    std::string error;  // set when Damaged

    bool ok() const { return status == Status::Ok; }
    bool damaged() const { return status == Status::Damaged; }
};

// Reading and writing whole files through the platform storage.
class SaveFiles {
public:
    // enabled: LocalStorageEnabled; compress: the stored form for every file
    // but the logs (off: every file plain); key: the scrambling key setting;
    // singleSlotFile: a saved game is the one file "slot1.txt" (off: each of
    // its packed files a file of its own in the slot folder).
    SaveFiles(platform::Storage& storage, bool enabled, bool compress, std::string key, bool singleSlotFile = true)
        : storage_(storage), enabled_(enabled), compress_(compress), key_(std::move(key)),
          singleSlotFile_(singleSlotFile) {}

    bool enabled() const { return enabled_; }
    bool singleSlotFile() const { return singleSlotFile_; }
    platform::Storage& storage() const { return storage_; }

    // Creates or replaces the whole file (atomically). With storage off
    // nothing is written and the result is a failure saying so.
    platform::StorageStatus WriteFile(std::string_view folder, std::string_view name, std::string_view text) const;
    FileText ReadFile(std::string_view folder, std::string_view name) const;

    // Renames a file to name + ending (".bad2", ".bad3"... when that is
    // taken) in the same folder, so it is kept but no longer read.
    struct AsideResult {
        bool ok = false;
        std::string path;   // where the file now is, when ok
        std::string error;  // set when !ok
    };
    AsideResult SetAside(std::string_view folder, std::string_view name,
                         std::string_view ending = DamagedEnding) const;
    // The free name SetAside would move that file to ("" when none is left).
    std::string AsideName(std::string_view folder, std::string_view name,
                          std::string_view ending = DamagedEnding) const;

private:
    platform::Storage& storage_;
    bool enabled_;
    bool compress_;
    std::string key_;
    bool singleSlotFile_;
};

// The game's files as the engine's storage, switches and settings make them.
SaveFiles EngineFiles(const Engine& engine);

// --- the saved game -------------------------------------------------------------------

struct SavedGameDetection {
    int nSavedGames = 0;    // 1 when "slot1.txt" holds a saved game (multi-file mode: the slot folders)
    bool damaged = false;   // the slot exists but cannot be read (counted as a saved game)
    std::string slotText;   // the slot's text when it was read
    std::string error;      // why it is damaged
    std::vector<std::string> names;  // multi-file mode: the slot folders
};
// A missing "slot1.txt" is no saved game, nor is an empty one alone. An
// empty slot beside the copy of the save before it is damage (a new game
// and a finished game retire that copy): the copy may be continued.
SavedGameDetection DetectSavedGames(const SaveFiles& files, std::string_view playerFolder);

// Sets the saved game aside as retired, kept but never continued: the slot
// first unless it is empty, then the copy of the save before it. Once the
// slot has gone no start offers the game (a copy beside no slot is never
// continued), so a run killed between the two never offers it half set
// aside. A failure leaves the rest where it is.
platform::StorageStatus RetireSavedGame(const SaveFiles& files, std::string_view playerFolder);

// A new game chosen over a saved one, or a finished game: the saved game is
// retired and the slot left empty, which is no saved game (in multi-file
// mode the slot folder is set aside whole and an empty one made).
platform::StorageStatus DeleteSavedGame(const SaveFiles& files, std::string_view playerFolder);

// --- the version file -------------------------------------------------------------------

struct VersionRead {
    std::string SavedGameVersion;  // "-1" when missing, empty or damaged; else the text read
    bool damaged = false;
    std::string error;
};
VersionRead ReadGameVersion(const SaveFiles& files, std::string_view gameFolder);
platform::StorageStatus WriteGameVersion(const SaveFiles& files, std::string_view gameFolder, int gameVersion);

// --- the settings file -------------------------------------------------------------------

// The six fields of "settings.txt", in their order.
struct SettingsValues {
    std::string language;
    double volume = 1;  // 0 to 1
    bool musicOn = true;
    bool soundEffectsOn = true;
    bool autoSave = true;  // false only when the file says "false"
    int readingTime = 1;   // 0 short, 1 normal, 2 long
};

// "language;volume;music;effects;autosave;readingtime", one line without an
// end of line; switches "true"/"false", numbers in their shortest form.
std::string FormatSettings(const SettingsValues& values);

struct ParsedSettings {
    SettingsValues values;
    bool volumeRead = false;            // field 2 was a number in range
    std::vector<std::string> problems;  // values out of range, for the log
};
// Parses a non-empty settings text. Every value is range-checked: a missing,
// non-numeric or out-of-range volume or reading time takes its default (1).
ParsedSettings ParseSettings(std::string_view text);

// The shortest decimal form of a number; whole numbers without a point.
std::string ShortestNumber(double value);

}  // namespace save
