/*
 * Carries out storage operations on relative paths under one root folder and reports failures as
 * values with a text. Each operation that takes a relative path passes it through
 * platform::checkStoragePath before resolve joins it to the root. A write runs from writeFile
 * through writeTemporary to the rename and ends with syncFolder. The name pattern writeFile gives
 * its temporary files is the one isStaleTemporary parses for prepare, so the two must change
 * together.
 */
#include "backends/file_storage.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace backends {

namespace fs = std::filesystem;
using platform::ReadResult;
using platform::StorageStatus;

namespace {

// "cannot write /x/y: No space left on device". Reads errno before anything
// else can change it.
std::string errnoText(const char* what, const fs::path& path, int error = errno)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Closes a descriptor once, and reports the close's own error (a full disk on
// some file systems shows up only here).
class Descriptor {
public:
    // Takes over the descriptor. A negative one, from a failed open, is allowed and is never
    // closed.
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(); }
    int get() const { return fd_; }
    int close()
    {
        if (fd_ < 0) return 0;
        int rc = ::close(fd_);
        // Forgotten even when the close failed: the system may already have given the number to
        // another file, which a second close would hit.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

void syncFolder(const fs::path& folder)
{
    // Makes the rename itself durable. A failure here leaves the new file in
    // place, so it is not reported.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

WriteSteps WriteSteps::system()
{
    return {
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
}

FileStorage::FileStorage(fs::path root, WriteSteps steps) : root_(std::move(root)), steps_(std::move(steps)) {}

// Example: ".save.txt.tmp-1234-0" has its marker at 9 and leaves "1234-0", so the process id is
// 1234. The search runs from the end, so a file name that itself contains ".tmp-" still parses.
bool FileStorage::isStaleTemporary(const std::string& name, long ownPid)
{
    // "." + a file name + ".tmp-" + a process id + "-" + a counter.
    const std::size_t tmp = name.rfind(".tmp-");
    // A marker before position 2 leaves no file name between the leading dot and it, as in
    // ".tmp-1-0".
    if (name.size() < 2 || name[0] != '.' || tmp == std::string::npos || tmp < 2) return false;
    const std::string rest = name.substr(tmp + 5);
    const std::size_t dash = rest.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == rest.size()) return false;
    // A second dash fails here too, so "12-3-4" is not ours. What passes is digits only, as
    // std::stol below needs.
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) return false;
    // This also keeps std::stol from overflowing, since at most nine digits reach it.
    if (dash > 9) return true;  // no process has such an id
    const long pid = std::stol(rest.substr(0, dash));
    // A file with our own id may belong to a write of this run. For others, signal 0 sends nothing
    // and only asks whether the process exists: ESRCH means it is gone, while a refusal for lack
    // of rights means it lives and the file stays. An id of 0 is not asked about, because kill
    // would take it as our own process group.
    if (pid == ownPid) return false;
    // Another run's file: stale unless that process still lives.
    return pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno == ESRCH);
}

StorageStatus FileStorage::prepare()
{
    std::error_code ec;
    fs::create_directories(root_, ec);
    if (ec) return StorageStatus::failure("cannot create storage folder " + root_.string() + ": " + ec.message());
    if (!fs::is_directory(root_, ec)) return StorageStatus::failure("storage root is not a folder: " + root_.string());
    // A folder the player may not write would take every save and lose it.
    if (::access(root_.c_str(), W_OK | X_OK) != 0) return StorageStatus::failure(errnoText("cannot write in", root_));
    // A run killed while writing leaves its temporary file behind; the old
    // file it was to replace is still whole, so the temporary can go.
    const long own = long(::getpid());
    // The clean-up is best effort: an error while scanning or removing does not make prepare fail.
    fs::recursive_directory_iterator it(root_, fs::directory_options::skip_permission_denied, ec);
    // The limit on entries keeps a huge folder from holding up the start; leftovers beyond it stay
    // where they are.
    for (int seen = 0; !ec && it != fs::recursive_directory_iterator() && seen < 10000; it.increment(ec), ++seen) {
        // Entries directly in the root have depth 0, so files down to depth 5 are looked at and
        // folders at that depth are not entered.
        if (it.depth() > 4) it.disable_recursion_pending();
        std::error_code typeError;
        // is_regular_file follows links, so links need their own test to be left alone.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (isStaleTemporary(it->path().filename().string(), own)) {
            std::error_code removeError;
            fs::remove(it->path(), removeError);
        }
    }
    return StorageStatus::success();
}

StorageStatus FileStorage::createFolder(std::string_view relativePath)
{
    if (auto error = platform::checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    fs::path folder = resolve(relativePath);
    std::error_code ec;
    // A folder that already exists is no error, so the call can be repeated.
    fs::create_directories(folder, ec);
    if (ec) return StorageStatus::failure("cannot create folder " + folder.string() + ": " + ec.message());
    if (!fs::is_directory(folder, ec)) return StorageStatus::failure("not a folder: " + folder.string());
    return StorageStatus::success();
}

StorageStatus FileStorage::deleteFolder(std::string_view relativePath)
{
    if (auto error = platform::checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    fs::path folder = resolve(relativePath);
    std::error_code ec;
    // The link itself is examined, not its target: a link to a folder is refused below and stays.
    auto status = fs::symlink_status(folder, ec);
    // A folder that is already gone counts as deleted.
    if (status.type() == fs::file_type::not_found) return StorageStatus::success();
    if (status.type() != fs::file_type::directory) return StorageStatus::failure("not a folder: " + folder.string());
    fs::remove_all(folder, ec);
    if (ec) return StorageStatus::failure("cannot delete folder " + folder.string() + ": " + ec.message());
    return StorageStatus::success();
}

StorageStatus FileStorage::removeFile(std::string_view relativePath)
{
    if (auto error = platform::checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    fs::path file = resolve(relativePath);
    // A missing file counts as deleted. For a link, unlink removes the link and leaves its target.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        return StorageStatus::failure(errnoText("cannot delete", file));
    }
    return StorageStatus::success();
}

StorageStatus FileStorage::moveFile(std::string_view fromPath, std::string_view toPath)
{
    if (auto error = platform::checkStoragePath(fromPath)) return StorageStatus::failure(*error);
    if (auto error = platform::checkStoragePath(toPath)) return StorageStatus::failure(*error);
    fs::path from = resolve(fromPath);
    fs::path to = resolve(toPath);
    std::error_code ec;
    // Only the name moves, so anything can be set aside: a named pipe, a link
    // to a device or a whole folder where a file belongs.
    const fs::file_status fromStatus = fs::symlink_status(from, ec);
    if (!fs::exists(fromStatus)) return StorageStatus::failure("no such file: " + from.string());
    // rename would silently replace an existing file, so a taken target is refused first. A link
    // that leads nowhere counts as taken too.
    if (fs::exists(fs::symlink_status(to, ec))) return StorageStatus::failure("target exists: " + to.string());
    fs::create_directories(to.parent_path(), ec);
    if (ec) return StorageStatus::failure("cannot create folder " + to.parent_path().string() + ": " + ec.message());
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return StorageStatus::failure(errnoText("cannot rename", from));
    }
    syncFolder(to.parent_path());
    return StorageStatus::success();
}

// A refused path reads as absent. Links are followed, so a link that leads nowhere is absent here
// although moveFile can still move it.
bool FileStorage::exists(std::string_view relativePath) const
{
    if (platform::checkStoragePath(relativePath)) return false;
    std::error_code ec;
    return fs::exists(resolve(relativePath), ec);
}

// A link to a folder counts as a folder here, while listFolder and deleteFolder refuse it.
bool FileStorage::isFolder(std::string_view relativePath) const
{
    if (platform::checkStoragePath(relativePath)) return false;
    std::error_code ec;
    return fs::is_directory(resolve(relativePath), ec);
}

platform::FolderListing FileStorage::listFolder(std::string_view relativePath) const
{
    platform::FolderListing listing;
    if (auto error = platform::checkStoragePath(relativePath)) {
        listing.error = *error;
        return listing;
    }
    const fs::path folder = resolve(relativePath);
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(folder, ec);
    // A missing folder gives an empty listing that is ok, so callers need not create it first.
    if (status.type() == fs::file_type::not_found) {
        listing.ok = true;
        return listing;
    }
    if (status.type() != fs::file_type::directory) {
        listing.error = "not a folder: " + folder.string();
        return listing;
    }
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // Tested before adding, so exactly maxListedEntries entries still pass. One more fails the
        // whole listing, and the entries are cleared so that a part is not taken for the whole.
        if (listing.entries.size() == maxListedEntries) {
            listing.entries.clear();
            listing.error = "too many entries in " + folder.string();
            return listing;
        }
        std::error_code kindError;
        // A link to a folder is listed as a non-folder, in line with the check on the folder
        // itself above.
        const bool isFolder = it->symlink_status(kindError).type() == fs::file_type::directory;
        listing.entries.push_back({it->path().filename().string(), isFolder});
    }
    // A failed step also ends the loop, and only ec tells it from the real end of the folder.
    if (ec) {
        listing.entries.clear();
        listing.error = "cannot list " + folder.string() + ": " + ec.message();
        return listing;
    }
    // The file system gives entries in no set order; sorting makes the listing the same each time.
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const platform::FolderListing::Entry& a, const platform::FolderListing::Entry& b) {
                  return a.name < b.name;
              });
    listing.ok = true;
    return listing;
}

ReadResult FileStorage::readFile(std::string_view relativePath) const
{
    ReadResult result;
    if (auto error = platform::checkStoragePath(relativePath)) {
        result.error = *error;
        return result;
    }
    fs::path file = resolve(relativePath);
    // The kind is checked before opening, and the open never waits: a named
    // pipe or a device in place of a file would otherwise block the start.
    struct stat before {};
    // stat follows links, so a link to a regular file can be read. ENOTDIR, where a parent in the
    // path is a file, counts as missing like ENOENT.
    if (::stat(file.c_str(), &before) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) result.status = ReadResult::Status::Missing;
        else result.error = errnoText("cannot open", file);
        return result;
    }
    if (!S_ISREG(before.st_mode)) {
        result.error = "not a file: " + file.string();
        return result;
    }
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            result.status = ReadResult::Status::Missing;
        } else {
            result.error = errnoText("cannot open", file);
        }
        return result;
    }
    struct stat opened {};
    if (::fstat(fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) {  // swapped since the check
        result.error = "not a file: " + file.string();
        return result;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[16384];
    while (true) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = errnoText("cannot read", file);
            return result;
        }
        if (n == 0) break;
        // The limit counts the bytes really read, as the file may grow after the check. A file of
        // exactly maxReadBytes passes.
        if (bytes.size() + std::size_t(n) > maxReadBytes) {
            result.error = "file too large: " + file.string();
            return result;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // The bytes are handed over only after the end of the file was reached, so a failed read never
    // returns a part.
    result.status = ReadResult::Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}

// Owns rawFd from here on and closes it on every path. On failure the file stays on disk, and
// writeFile removes it.
StorageStatus FileStorage::writeTemporary(int rawFd, const fs::path& temp, std::span<const std::uint8_t> bytes)
{
    Descriptor fd(rawFd);
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    // write may take fewer bytes than asked: of 100 it may take 60, and the next round offers the
    // other 40. Empty input skips the loop and gives an empty file.
    while (left > 0) {
        ssize_t n = steps_.write(fd.get(), data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return StorageStatus::failure(errnoText("cannot write", temp));
        }
        // Zero would repeat the loop without end, and a count above left would make the unsigned
        // subtraction wrap round.
        if (n == 0 || std::size_t(n) > left) {
            return StorageStatus::failure("cannot write " + temp.string() + ": no progress");
        }
        data += n;
        left -= std::size_t(n);
    }
    // Flushed before the rename, otherwise a power cut could leave the new name on incomplete
    // contents.
    if (steps_.fsync(fd.get()) != 0) return StorageStatus::failure(errnoText("cannot flush", temp));
    // Closed by hand because the destructor would drop the error; it then finds nothing left to
    // close.
    if (fd.close() != 0) return StorageStatus::failure(errnoText("cannot close", temp));
    return StorageStatus::success();
}

StorageStatus FileStorage::writeFile(std::string_view relativePath, std::span<const std::uint8_t> bytes)
{
    if (auto error = platform::checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    fs::path target = resolve(relativePath);
    fs::path folder = target.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return StorageStatus::failure("cannot create folder " + folder.string() + ": " + ec.message());
    // A file cannot be renamed over a folder, so this is caught before a temporary file is made.
    if (fs::is_directory(target, ec)) return StorageStatus::failure("is a folder: " + target.string());

    // A dot name keeps the temporary file out of a listing of saves; the
    // counter keeps two writes of one object apart, the process id two runs.
    fs::path temp;
    int fd = -1;
    // Only a name already taken is tried again, with the next counter value, 16 times at most.
    // Another error stops at once, with errno still set for the message below.
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // It lies in the target's own folder because rename works only within one file system.
        temp = folder / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                         std::to_string(tempCounter_++));
        // O_EXCL makes the open fail on an existing name, links included, so another writer's file
        // is never overwritten.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return StorageStatus::failure(errnoText("cannot create", temp));
    // Until the rename the target is untouched, so a failure here costs only the temporary file.
    if (auto written = writeTemporary(fd, temp, bytes); !written) {
        ::unlink(temp.c_str());
        return written;
    }
    if (steps_.rename(temp.c_str(), target.c_str()) != 0) {
        // Kept now because the unlink may change errno.
        int error = errno;
        ::unlink(temp.c_str());
        return StorageStatus::failure(errnoText("cannot replace", target, error));
    }
    syncFolder(folder);
    return StorageStatus::success();
}

}  // namespace backends
