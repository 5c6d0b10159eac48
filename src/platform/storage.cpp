#include "platform/storage.h"

namespace platform {

std::optional<std::string> checkStoragePath(std::string_view path)
{
    if (path.empty()) return "empty path";
    if (path.front() == '/') return "absolute path refused: " + std::string(path);
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty()) return "empty path component in: " + std::string(path);
        if (part == "." || part == "..") return "relative step refused in: " + std::string(path);
        for (char c : part) {
            auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f) return "control character in path";
            if (c == '\\') return "backslash in path: " + std::string(path);
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

StorageStatus Storage::writeText(std::string_view relativePath, std::string_view text)
{
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return writeFile(relativePath, bytes);
}

DataRootResult resolveDataRoot(const std::optional<std::filesystem::path>& explicitRoot, const EnvLookup& env)
{
    if (explicitRoot && !explicitRoot->empty()) return {*explicitRoot, {}, "--data-dir"};
    if (auto dir = nonEmptyVariable(env, "PEXO_DATA_DIR")) return {std::filesystem::path(*dir), {}, "PEXO_DATA_DIR"};
    if (auto xdg = nonEmptyVariable(env, "XDG_DATA_HOME")) {
        std::filesystem::path base(*xdg);
        if (base.is_absolute()) return {base / "pexo", {}, "XDG_DATA_HOME"};
    }
    if (auto home = nonEmptyVariable(env, "HOME")) {
        return {std::filesystem::path(*home) / ".local" / "share" / "pexo", {}, "HOME"};
    }
    return {{}, "no storage folder: neither PEXO_DATA_DIR, XDG_DATA_HOME nor HOME is set", {}};
}

}  // namespace platform
