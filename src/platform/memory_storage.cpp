#include "platform/memory_storage.h"

namespace platform {

namespace {

bool isUnder(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

bool MemoryStorage::fileInTheWay(const std::string& path) const
{
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (files_.count(path.substr(0, slash))) return true;
    }
    return false;
}

void MemoryStorage::addParents(const std::string& path)
{
    for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        folders_.insert(path.substr(0, slash));
    }
}

StorageStatus MemoryStorage::createFolder(std::string_view relativePath)
{
    if (auto error = checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    std::string path(relativePath);
    if (files_.count(path) || fileInTheWay(path)) return StorageStatus::failure("a file is in the way: " + path);
    addParents(path);
    folders_.insert(path);
    return StorageStatus::success();
}

StorageStatus MemoryStorage::deleteFolder(std::string_view relativePath)
{
    if (auto error = checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    std::string path(relativePath);
    if (files_.count(path)) return StorageStatus::failure("not a folder: " + path);
    std::erase_if(files_, [&](const auto& entry) { return isUnder(entry.first, path); });
    std::erase_if(folders_, [&](const std::string& f) { return f == path || isUnder(f, path); });
    return StorageStatus::success();
}

StorageStatus MemoryStorage::removeFile(std::string_view relativePath)
{
    if (auto error = checkStoragePath(relativePath)) return StorageStatus::failure(*error);
    std::string path(relativePath);
    if (folders_.count(path)) return StorageStatus::failure("is a folder: " + path);
    files_.erase(path);
    return StorageStatus::success();
}

StorageStatus MemoryStorage::moveFile(std::string_view fromPath, std::string_view toPath)
{
    if (auto error = checkStoragePath(fromPath)) return StorageStatus::failure(*error);
    if (auto error = checkStoragePath(toPath)) return StorageStatus::failure(*error);
    auto it = files_.find(std::string(fromPath));
    if (it == files_.end()) return StorageStatus::failure("no such file: " + std::string(fromPath));
    if (exists(toPath)) return StorageStatus::failure("target exists: " + std::string(toPath));
    std::string target(toPath);
    if (fileInTheWay(target)) return StorageStatus::failure("a file is in the way: " + target);
    if (failWrites) return StorageStatus::failure("simulated storage failure");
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
    std::string path(relativePath);
    if (folders_.count(path)) return StorageStatus::failure("is a folder: " + path);
    if (fileInTheWay(path)) return StorageStatus::failure("a file is in the way: " + path);
    if (failWrites || failWritesAfter == 0) return StorageStatus::failure("simulated storage failure");
    if (failWritesAfter > 0) --failWritesAfter;
    addParents(path);
    files_[path].assign(bytes.begin(), bytes.end());
    return StorageStatus::success();
}

}  // namespace platform
