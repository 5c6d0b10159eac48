/*
 * Keeps files as a map from full path to bytes and folders as a set of full paths, so the tree
 * exists only through the "/" in the names. Two rules tie them together: a path is never in both,
 * and each parent of a stored path is in the folder set. The changing methods keep this by looking
 * for a file in the way before they call addParents(). Path checks and simulated failures come
 * before either container is touched, so a refused call leaves both as they were.
 */
#include "platform/memory_storage.h"

#include <algorithm>

namespace platform {

namespace {

// The "/" test keeps siblings with a common prefix apart: "ab/c" is not under "a", because the
// character after the prefix is "b". A path is not under itself.
bool isUnder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

// Tests each proper prefix that ends before a "/": for "a/b/c" it looks up "a" and "a/b", but not
// "a/b/c", which callers test themselves.
bool MemoryStorage::fileInTheWay(const std::string& path) const
{
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (files_.count(path.substr(0, slash))) return true;
    }
    return false;
}

// Call only after fileInTheWay() has said no, or a path could end up both file and folder. Parents
// already present are left alone by the set.
void MemoryStorage::addParents(const std::string& path)
{
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        folders_.insert(path.substr(0, slash));
    }
}

// With stopChangesAfter at 2, two calls return false and count down to 0; from then on each call
// returns true. A negative value is never counted down, so it means no limit.
bool MemoryStorage::stopped()
{
    if (stopChangesAfter == 0) return true;
    if (stopChangesAfter > 0) --stopChangesAfter;
    return false;
}

StorageStatus MemoryStorage::createFolder(std::string_view relativePath)
{
    if (auto error = checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    if (stopped()) return StorageStatus::failure("simulated stop");
    std::string path(relativePath);
    if (files_.count(path) || fileInTheWay(path)) return StorageStatus::failure("a file is in the way: " + path);
    addParents(path);
    folders_.insert(path);
    return StorageStatus::success();
}

// Deleting a folder that does not exist succeeds and changes nothing.
StorageStatus MemoryStorage::deleteFolder(std::string_view relativePath)
{
    if (auto error = checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    if (stopped()) return StorageStatus::failure("simulated stop");
    std::string path(relativePath);
    if (files_.count(path)) return StorageStatus::failure("not a folder: " + path);
    std::erase_if(files_, [&](const auto& entry) { return isUnder(entry.first, path); });
    // The folder itself is matched separately, since isUnder() leaves it out.
    std::erase_if(folders_, [&](const std::string& f) { return f == path || isUnder(f, path); });
    return StorageStatus::success();
}

// A missing file counts as removed, so repeating the call succeeds.
StorageStatus MemoryStorage::removeFile(std::string_view relativePath)
{
    if (auto error = checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    if (stopped()) return StorageStatus::failure("simulated stop");
    std::string path(relativePath);
    if (folders_.count(path)) return StorageStatus::failure("is a folder: " + path);
    files_.erase(path);
    return StorageStatus::success();
}

StorageStatus MemoryStorage::moveFile(std::string_view fromPath, std::string_view toPath)
{
    if (auto error = checkStoragePath(fromPath)) return StorageStatus::failure(*error);
    if (auto error = checkStoragePath(toPath)) return StorageStatus::failure(*error);
    const std::string from(fromPath);
    auto it = files_.find(from);
    const bool folder = folders_.count(from) > 0;
    if (it == files_.end() && !folder) return StorageStatus::failure("no such file: " + from);
    // An existing target is never overwritten, and this also refuses a move onto the same path.
    if (exists(toPath)) return StorageStatus::failure("target exists: " + std::string(toPath));
    std::string target(toPath);
    if (fileInTheWay(target)) return StorageStatus::failure("a file is in the way: " + target);
    // Moving "a" to "a/b" would need "a" to stay as the parent of its own new place.
    if (folder && isUnder(target, from)) return StorageStatus::failure("cannot move a folder into itself: " + from);
    if (failWrites) return StorageStatus::failure("simulated storage failure");
    // Asked last, so a move refused for another reason does not use up a change.
    if (stopped()) return StorageStatus::failure("simulated stop");
    if (folder) {
        // A folder where a file belongs goes aside whole, with what it holds.
        const auto moved = [&](const std::string& path) { return target + path.substr(from.size()); };
        // Keys cannot be changed inside a map or set, so both containers are rebuilt. Moving "a"
        // to "b/c" turns "a/x" into "b/c" plus "/x"; entries outside the folder keep their names.
        std::map<std::string, std::vector<std::uint8_t>> files;
        for (auto& [path, bytes] : files_) files[isUnder(path, from) ? moved(path) : path] = std::move(bytes);
        std::set<std::string> folders;
        for (const std::string& f : folders_) folders.insert(f == from || isUnder(f, from) ? moved(f) : f);
        files_ = std::move(files);
        folders_ = std::move(folders);
        addParents(target);
        return StorageStatus::success();
    }
    // The bytes are taken out first because erase() destroys the entry that the iterator points
    // to.
    auto bytes = std::move(it->second);
    files_.erase(it);
    addParents(target);
    files_[target] = std::move(bytes);
    return StorageStatus::success();
}

bool MemoryStorage::exists(std::string_view relativePath) const
{
    if (checkStoragePath(relativePath)) return false;
    std::string path(relativePath);
    return files_.count(path) > 0 || folders_.count(path) > 0;
}

bool MemoryStorage::isFolder(std::string_view relativePath) const
{
    if (checkStoragePath(relativePath)) return false;
    return folders_.count(std::string(relativePath)) > 0;
}

// A folder that does not exist gives an empty listing with ok set, not an error.
FolderListing MemoryStorage::listFolder(std::string_view relativePath) const
{
    FolderListing listing;
    if (auto error = checkStoragePath(relativePath)) {
        listing.error = *error;
        return listing;
    }
    const std::string path(relativePath);
    if (files_.count(path)) {
        listing.error = "not a folder: " + path;
        return listing;
    }
    // Only the direct children: a name under the folder without a further "/".
    auto child = [&path](const std::string& entry) {
        // The search starts just past the folder's own "/". For folder "a", "a/b" has no further
        // slash and is listed, while "a/b/c" is not.
        return isUnder(entry, path) && entry.find('/', path.size() + 1) == std::string::npos;
    };
    for (const auto& [name, bytes] : files_)
        if (child(name)) listing.entries.push_back({name.substr(path.size() + 1), false});
    for (const std::string& name : folders_)
        if (child(name)) listing.entries.push_back({name.substr(path.size() + 1), true});
    if (listing.entries.size() > maxListedEntries) {
        // Too many entries is an error with an empty list, so a caller never takes a cut listing
        // for a full one.
        listing.entries.clear();
        listing.error = "too many entries in " + path;
        return listing;
    }
    // Files and folders were gathered in two passes; sorting merges them into one order by name.
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const FolderListing::Entry& a, const FolderListing::Entry& b) { return a.name < b.name; });
    listing.ok = true;
    return listing;
}

ReadResult MemoryStorage::readFile(std::string_view relativePath) const
{
    ReadResult result;
    if (auto error = checkStoragePath(relativePath)) {
        result.error = *error;
        return result;
    }
    std::string path(relativePath);
    if (folders_.count(path)) {
        result.error = "is a folder: " + path;
        return result;
    }
    auto it = files_.find(path);
    if (it == files_.end()) {
        // Absence is reported through the status alone, with no error text.
        result.status = ReadResult::Status::Missing;
        return result;
    }
    result.status = ReadResult::Status::Ok;
    result.bytes = it->second;
    return result;
}

StorageStatus MemoryStorage::writeFile(std::string_view relativePath, std::span<const std::uint8_t> bytes)
{
    if (auto error = checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    if (stopped()) return StorageStatus::failure("simulated stop");
    std::string path(relativePath);
    if (folders_.count(path)) return StorageStatus::failure("is a folder: " + path);
    if (fileInTheWay(path)) return StorageStatus::failure("a file is in the way: " + path);
    if (failWrites || failWritesAfter == 0) return StorageStatus::failure("simulated storage failure");
    // Only a write that goes through is counted: starting from 1, this write succeeds and leaves
    // 0, which refuses the next.
    if (failWritesAfter > 0) --failWritesAfter;
    addParents(path);
    files_[path].assign(bytes.begin(), bytes.end());
    return StorageStatus::success();
}

}  // namespace platform
