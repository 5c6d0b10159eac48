#pragma once
// Reading one file that the program reads back (its own data: the sound
// manifest, the stored walk data, the art library's files and its kept
// snapshot; the desktop's folder list): only a regular file is read, and only
// up to a size limit, so a named pipe or a device in its place (a FIFO,
// /dev/zero) cannot hold the start or fill the memory. The file is opened
// without waiting and looked at again once open, so what is swapped in after
// the first look is seen too.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct DataFileRead {
    bool missing = false;               // nothing is there
    std::string text;
    std::optional<std::string> error;   // something is there but cannot be used
    // What lies there when it is no regular file ("a folder", "a named pipe",
    // "a device", "a socket"); empty otherwise.
    std::string kind;
};

DataFileRead readDataFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

}  // namespace platform
