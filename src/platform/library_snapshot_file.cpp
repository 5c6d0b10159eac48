/*
 * Keeps a snapshot on disk whole or not at all: the bytes go to a temporary beside the target that
 * carries the writer's process number, and a rename then puts it in place. Cleaning up reads that
 * number back out of the name, so the name built when writing and the one taken apart when
 * cleaning must stay in step. Failures to read or write come back as text; cleaning reports
 * nothing and skips what it cannot inspect.
 */
#include "platform/library_snapshot_file.h"

#include "platform/data_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

namespace platform::library {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view partSuffix = ".part";
// A write takes well under a second; a temporary this old is surely left over.
constexpr std::chrono::minutes oldestWrite{10};

std::string systemError() { return std::strerror(errno); }

// Closes the descriptor when it goes.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// "library-0123456789abcdef.bin", the name every build gives its snapshot.
bool isSnapshotName(std::string_view name) {
    constexpr std::string_view head = "library-", tail = ".bin";
    if (name.size() != head.size() + 16 + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) return false;
    for (char c : name.substr(head.size(), 16))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The writer's process of a temporary "SNAPSHOT.<pid>.part" of ours, else nothing.
std::optional<pid_t> temporaryWriter(std::string_view name, std::string_view ownName) {
    if (!name.ends_with(partSuffix)) return std::nullopt;
    name.remove_suffix(partSuffix.size());
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view digits = name.substr(dot + 1), base = name.substr(0, dot);
    // Nine digits at most, so that stol cannot overflow and the number fits pid_t.
    // "library-0123456789abcdef.bin.4242.part" gives the base "library-0123456789abcdef.bin" and
    // 4242.
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    if (base != ownName && !isSnapshotName(base)) return std::nullopt;
    return pid_t(std::stol(std::string(digits)));
}

// Signal 0 delivers nothing and only asks whether the process exists; EPERM means that it does but
// belongs to someone else.
bool processLives(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace

std::optional<std::string> readSnapshotFile(const fs::path& file, std::uintmax_t maxBytes, std::string& error) {
    DataFileRead read = readDataFile(file, maxBytes);
    // Cleared before the missing check, so that the caller can tell an absent file from a failure
    // by the empty error.
    error.clear();
    if (read.missing) return std::nullopt;
    if (read.error) {
        error = read.kind.empty() ? *read.error : read.kind + " is in its place";
        return std::nullopt;
    }
    return std::move(read.text);
}

std::optional<std::string> writeSnapshotFile(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return "cannot make the folder '" + file.parent_path().string() + "': " + ec.message();
    const fs::path part = file.string() + "." + std::to_string(::getpid()) + std::string(partSuffix);
    // Made afresh: whatever lies at the name (a link, a pipe, another
    // writer's file) is neither followed, nor waited on, nor written into.
    Descriptor out{::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)};
    if (out.fd < 0) return "cannot make '" + part.string() + "': " + systemError();
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = ::write(out.fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Taken before the unlink, which may change errno.
            const std::string why = systemError();
            ::unlink(part.c_str());
            return "cannot write '" + part.string() + "': " + why;
        }
        at += size_t(n);
    }
    if (::close(out.fd) != 0) {
        // The descriptor counts as gone even after a failed close; -1 keeps the destructor from
        // closing a number that may already be in use again.
        out.fd = -1;
        const std::string why = systemError();
        ::unlink(part.c_str());
        return "cannot write '" + part.string() + "': " + why;
    }
    out.fd = -1;
    // Both names lie in one folder, so the rename replaces the old snapshot in one step.
    if (::rename(part.c_str(), file.c_str()) != 0) {
        const std::string why = systemError();
        ::unlink(part.c_str());
        return "cannot rename '" + part.string() + "': " + why;
    }
    return std::nullopt;
}

void removeStaleTemporaries(const fs::path& file) {
    const std::string ownName = file.filename().string();
    const auto now = std::chrono::system_clock::now();
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<pid_t> writer = temporaryWriter(name, ownName);
        struct stat st {};
        if (!writer || ::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        const auto modified = std::chrono::system_clock::time_point(std::chrono::seconds(st.st_mtim.tv_sec));
        const bool ownProcess = *writer == ::getpid();
        // A temporary of this very process may be a write still under way, so only its age
        // condemns it. Age also settles a number since given to another program: a file 11 minutes
        // old goes even while that process lives.
        if ((!ownProcess && !processLives(*writer)) || now - modified > oldestWrite) ::unlink(it->path().c_str());
    }
}

}  // namespace platform::library
