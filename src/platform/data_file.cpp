/*
 * Reads a whole regular file into memory up to a limit and reports trouble in the result's fields.
 * The path is checked first, then the opened descriptor is checked again, and the bytes come from
 * that same descriptor, so the second check holds for what is read. An absent file sets only the
 * missing flag; other failures go through one helper that fills in the error.
 */
#include "platform/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

std::string sizeText(std::uintmax_t bytes)
{
    // Only exact multiples get a larger unit: 2097152 gives "2 MiB", 1536 stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something that is no regular file";
}

// Closes the descriptor when it goes.
struct Descriptor {
    // Negative after a failed open; there is nothing to close then.
    int fd;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

DataFileRead readDataFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    DataFileRead read;
    auto fail = [&read](std::string why) {
        // Drops what was read so far, so a failed read never hands out part of a file.
        read.text.clear();
        read.error = std::move(why);
        return read;
    };
    auto notRegular = [&](mode_t mode) {
        // Set before the call to fail, which returns a copy of the result.
        read.kind = kindOf(mode);
        return fail("not a regular file");
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means that a parent in the path is not a folder, so nothing can lie there
        // either.
        if (errno == ENOENT || errno == ENOTDIR) {
            read.missing = true;
            return read;
        }
        return fail(std::string("cannot be read: ") + std::strerror(errno));
    }
    if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
    // Never waits: a pipe swapped in after the look above opens at once and is seen below.
    Descriptor in{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return notRegular(st.st_mode);
    const std::string tooLarge = "larger than " + sizeText(maxBytes);
    if (std::uintmax_t(st.st_size) > maxBytes) return fail(tooLarge);
    // Read in blocks up to the limit: a file that grew since its size was
    // taken is refused as well.
    read.text.reserve(std::size_t(st.st_size));
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in.fd, block, sizeof block);
        // A signal interrupted the call before it read anything; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
        if (n == 0) break;
        read.text.append(block, std::size_t(n));
        // Tested after each block, so the text passes the limit by one block at most; a file of
        // exactly maxBytes is accepted.
        if (read.text.size() > maxBytes) return fail(tooLarge);
    }
    return read;
}

}  // namespace platform
