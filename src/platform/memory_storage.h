#pragma once
// Storage held in memory: for engine tests that need files without a disk.
// Follows the same rules as the real storage (path checks, folders, a missing
// file reads as Missing) and can be told to fail writes.
#include <map>
#include <set>

#include "platform/storage.h"

namespace platform {

class MemoryStorage : public Storage {
public:
    std::string describeRoot() const override { return "(memory)"; }
    StorageStatus createFolder(std::string_view relativePath) override;
    StorageStatus deleteFolder(std::string_view relativePath) override;
    StorageStatus removeFile(std::string_view relativePath) override;
    StorageStatus moveFile(std::string_view fromPath, std::string_view toPath) override;
    bool exists(std::string_view relativePath) const override;
    bool isFolder(std::string_view relativePath) const override;
    FolderListing listFolder(std::string_view relativePath) const override;
    ReadResult readFile(std::string_view relativePath) const override;
    StorageStatus writeFile(std::string_view relativePath, std::span<const std::uint8_t> bytes) override;

    // While set, every write fails (as a full disk would) and changes nothing.
    bool failWrites = false;
    // When not negative: that many more writes succeed, then every write fails.
    int failWritesAfter = -1;
    // When not negative: that many more changes of any kind (a write, a move,
    // a folder made or deleted, a file removed) succeed, then every change
    // fails, as if the program had been killed there.
    int stopChangesAfter = -1;

    const std::map<std::string, std::vector<std::uint8_t>>& files() const { return files_; }

private:
    bool stopped();  // counts one change; true when stopChangesAfter refuses it
    void addParents(const std::string& path);
    bool fileInTheWay(const std::string& path) const;  // a parent is a file

    std::map<std::string, std::vector<std::uint8_t>> files_;
    std::set<std::string> folders_;
};

}  // namespace platform
