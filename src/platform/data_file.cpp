#include "platform/data_file.h"

#include <fstream>
#include <system_error>

namespace platform {

namespace {

std::string sizeText(std::uintmax_t bytes)
{
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

DataFileRead readDataFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    DataFileRead read;
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) {
        read.missing = true;
        return read;
    }
    if (!std::filesystem::is_regular_file(status)) {
        read.error = "not a regular file";
        return read;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        read.error = "cannot be read: " + ec.message();
        return read;
    }
    const std::string tooLarge = "larger than " + sizeText(maxBytes);
    if (size > maxBytes) {
        read.error = tooLarge;
        return read;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        read.error = "cannot be read";
        return read;
    }
    // Read in blocks up to the limit: a file that grew since its size was
    // taken is refused as well.
    read.text.reserve(std::size_t(size));
    char block[16 * 1024];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        read.text.append(block, std::size_t(in.gcount()));
        if (read.text.size() > maxBytes) {
            read.text.clear();
            read.error = tooLarge;
            return read;
        }
    }
    if (in.bad()) {
        read.text.clear();
        read.error = "cannot be read";
    }
    return read;
}

}  // namespace platform
