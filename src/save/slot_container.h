#pragma once
// The save container: the packed files of one saved game in one text. Each
// packed file is "_$#|_" + name + "_$|#_" + contents, and a closing "_$#|_"
// follows the last. The first packed file, "Save.txt", names the format, the
// game version and the room data the save was made over.
#include <string>
#include <string_view>
#include <vector>

class Engine;

namespace save {

inline constexpr std::string_view HeaderFileName = "Save.txt";
// Raised whenever the layout of a record or packed file changes.
inline constexpr int SaveFormatVersion = 2;

struct PackedFile {
    std::string name;
    std::string text;
};

struct PackResult {
    std::string text;
    std::string failure;  // a name or a content holds a separator
    bool ok() const { return failure.empty(); }
};
PackResult PackSlot(const std::vector<PackedFile>& files);
// Whether a text holds either separator, which no name or contents may.
bool HoldsSlotSeparator(std::string_view text);

struct ParsedSlot {
    std::vector<PackedFile> files;  // in container order
    int nSlotFiles = 0;             // pieces of the split text: the files plus 2
    std::string failure;            // set when the text is no container
    bool ok() const { return failure.empty(); }
    // The contents of the packed file of that name, or nullptr.
    const std::string* Find(std::string_view name) const;
};
// Every piece between separators must be one name and its contents; names
// must not repeat; the text must end with the closing separator.
ParsedSlot ParseSlotText(std::string_view text);

// What identifies the room data a save belongs to: the sizes of the
// registries and the ids of the rooms, items, flows and tasks (hashed).
std::string DataFingerprint(const Engine& engine);

struct SlotHeader {
    int format = 0;
    int gameVersion = 0;
    std::string fingerprint;
};
// Whether a text has the form DataFingerprint gives: the registry sizes,
// each ended by ","; "|"; the room names, each ended by ";"; "|" and 16
// hexadecimal digits. A damaged one (a part lost) has not.
bool IsDataFingerprint(std::string_view text);
// The fingerprint that a stored fingerprint file holds: its first line
// without the white space around it (a line-ending conversion adds a
// carriage return); "" when that is no fingerprint, as for a missing file.
std::string StoredFingerprint(std::string_view fileText);

std::string WriteHeader(const SlotHeader& header);
// Nothing on a header that does not read (a line missing, a number that is
// not a whole number, a room-data line that is no fingerprint, anything after
// the three lines).
bool ReadHeader(std::string_view text, SlotHeader& header);

}  // namespace save
