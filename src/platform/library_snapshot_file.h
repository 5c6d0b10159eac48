#pragma once
// The kept art library's file in the cache folder. Anything that can write
// the user's cache can put anything there: only a regular file of bounded
// size is read, the file is written through a temporary that is created
// afresh (never a link, pipe or file that lies at its name), and what killed
// writers left behind is cleared away.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::library {

// The file's bytes; nothing when it is not there (error empty) or cannot be
// used (error says why: "a named pipe", "a folder", "larger than 64 MiB"...).
std::optional<std::string> readSnapshotFile(const std::filesystem::path& file, std::uintmax_t maxBytes, std::string& error);

// Writes bytes to file through "FILE.<pid>.part" and a rename, so that a
// reader never sees half a snapshot; the reason when it could not.
std::optional<std::string> writeSnapshotFile(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporaries of snapshots in file's folder that no live writer
// holds: their process is gone, or they are older than any write takes.
void removeStaleTemporaries(const std::filesystem::path& file);

}  // namespace platform::library
