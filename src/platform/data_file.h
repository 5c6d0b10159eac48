#pragma once
// Reading one file of the game's own data (the sound manifest, the stored
// walk data): only a regular file is opened, and only up to a size limit, so
// a named pipe or a device in its place (a FIFO, /dev/zero) cannot hold the
// start or fill the memory.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct DataFileRead {
    bool missing = false;               // nothing is there
    std::string text;
    std::optional<std::string> error;   // something is there but cannot be used
};

DataFileRead readDataFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace platform
