/*
 * Checks storage paths as plain text and works out which folders to use from an option, the
 * environment and the user's desktop settings. The path check returns a reason or nothing. The
 * folder functions try their sources in a fixed order and return the first that serves, with the
 * name of the rule that gave it; they neither create the folder nor test that it exists.
 */
#include "platform/storage.h"

#include "platform/data_file.h"

namespace platform {

// Cuts the path at each '/' and checks the pieces: a/b gives a, then b. For a/ the second round
// starts at the end of the text, where substr returns an empty piece, so a trailing slash is
// refused like a double one.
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
            // Where char is signed, the bytes of UTF-8 text above 0x7f would be negative and count
            // as below 0x20; the cast keeps them allowed.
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
    // An explicit root is taken as given, even a relative one, and no variable is looked at.
    if (explicitRoot && !explicitRoot->empty()) return {*explicitRoot, {}, "--data-dir", {}};
    // A variable's relative value would depend on the folder the program was
    // started from: like a relative XDG value, it is passed over.
    std::vector<std::string> notes;
    auto absolute = [&env, &notes](const char* name) -> std::optional<std::filesystem::path> {
        auto value = nonEmptyVariable(env, name);
        if (!value) return std::nullopt;
        std::filesystem::path path(*value);
        if (path.is_absolute()) return path;
        notes.push_back(std::string(name) + " is not an absolute path, ignored: " + *value);
        return std::nullopt;
    };
    // With PEXO_DATA_DIR=data, HOME=/home/u and no XDG_DATA_HOME, the root is
    // /home/u/.local/share/pexo and notes holds one line, about PEXO_DATA_DIR. Unset variables
    // leave no note.
    if (auto dir = absolute("PEXO_DATA_DIR")) return {*dir, {}, "PEXO_DATA_DIR", notes};
    if (auto xdg = absolute("XDG_DATA_HOME")) return {*xdg / "pexo", {}, "XDG_DATA_HOME", notes};
    if (auto home = absolute("HOME")) return {*home / ".local" / "share" / "pexo", {}, "HOME", notes};
    return {{}, "no storage folder: neither PEXO_DATA_DIR, XDG_DATA_HOME nor HOME is set to an absolute path", {},
            notes};
}

std::optional<std::filesystem::path> desktopFromUserDirs(std::string_view text, const std::filesystem::path& home)
{
    constexpr std::string_view key = "XDG_DESKTOP_DIR=";
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        if (!line.starts_with(key)) continue;
        std::string_view value = line.substr(key.size());
        // The length test keeps a lone quote from serving as both the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        // Escapes are not decoded, so a value with a backslash or an inner quote is skipped and an
        // earlier match stays.
        if (value.find('"') != std::string_view::npos || value.find('\\') != std::string_view::npos) continue;
        if (value == "$HOME") {
            found = home;
        } else if (value.starts_with("$HOME/")) {
            found = home / std::string(value.substr(6));
        } else if (value.starts_with("/")) {
            found = std::filesystem::path(std::string(value));
        }
    }
    return found;
}

DataRootResult resolveDesktopFolder(const EnvLookup& env)
{
    // This comes before HOME is looked up, so an absolute XDG_DESKTOP_DIR is enough without HOME.
    if (auto dir = nonEmptyVariable(env, "XDG_DESKTOP_DIR"); dir && std::filesystem::path(*dir).is_absolute())
        return {std::filesystem::path(*dir), {}, "XDG_DESKTOP_DIR"};
    const auto home = nonEmptyVariable(env, "HOME");
    if (!home) return {{}, "no desktop folder: HOME is not set", {}};
    std::filesystem::path config = std::filesystem::path(*home) / ".config";
    if (auto xdg = nonEmptyVariable(env, "XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        config = *xdg;
    // A file of a few lines: one of more than a few pages, or no regular file, is passed over.
    if (const DataFileRead dirs = readDataFile(config / "user-dirs.dirs", 16384); !dirs.error)
        if (auto desktop = desktopFromUserDirs(dirs.text, *home)) return {*desktop, {}, "user-dirs.dirs"};
    return {std::filesystem::path(*home) / "Desktop", {}, "HOME"};
}

}  // namespace platform
