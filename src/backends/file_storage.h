#pragma once
// Storage on the local file system under one root folder, with atomic whole
// file replacement: the new bytes go to a temporary file beside the target,
// are flushed to the disk and then renamed over the old file.
#include <sys/types.h>

#include <filesystem>
#include <functional>

#include "platform/storage.h"

namespace backends {

// The system calls of a write, replaceable so a test can make the disk fill
// up or a write stop half way. Each has the contract of its POSIX namesake.
struct WriteSteps {
    std::function<ssize_t(int fd, const void* data, std::size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(const char* from, const char* to)> rename;

    static WriteSteps system();
};

class FileStorage : public platform::Storage {
public:
    explicit FileStorage(std::filesystem::path root, WriteSteps steps = WriteSteps::system());

    const std::filesystem::path& root() const { return root_; }
    // Creates the root folder itself (a failure means the game runs without
    // storage) and removes the temporary files that runs killed during a
    // write left behind.
    platform::StorageStatus prepare();
    // A temporary file of this storage's own pattern whose process is gone.
    static bool isStaleTemporary(const std::string& fileName, long ownPid);

    std::string describeRoot() const override { return root_.string(); }
    platform::StorageStatus createFolder(std::string_view relativePath) override;
    platform::StorageStatus deleteFolder(std::string_view relativePath) override;
    platform::StorageStatus removeFile(std::string_view relativePath) override;
    platform::StorageStatus moveFile(std::string_view fromPath, std::string_view toPath) override;
    bool exists(std::string_view relativePath) const override;
    bool isFolder(std::string_view relativePath) const override;
    platform::FolderListing listFolder(std::string_view relativePath) const override;
    platform::ReadResult readFile(std::string_view relativePath) const override;
    platform::StorageStatus writeFile(std::string_view relativePath, std::span<const std::uint8_t> bytes) override;

    // Files larger than this are refused on reading (the game's own files
    // are a few kilobytes; anything this big is not one of them).
    static constexpr std::uintmax_t maxReadBytes = 64u * 1024u * 1024u;

private:
    std::filesystem::path resolve(std::string_view relativePath) const { return root_ / std::string(relativePath); }
    // Writes and flushes the bytes into the open temporary file, closing it.
    platform::StorageStatus writeTemporary(int fd, const std::filesystem::path& temp, std::span<const std::uint8_t> bytes);

    std::filesystem::path root_;
    WriteSteps steps_;
    unsigned tempCounter_ = 0;
};

}  // namespace backends
