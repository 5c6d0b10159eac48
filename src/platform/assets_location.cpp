/*
 * Settles on the data folder by trying candidates one after another and returning at the first
 * that passes its own test. The last candidate is a path fixed at build time and returned
 * untested, so the caller gets a folder name even when the earlier ones fail.
 */
#include "platform/assets_location.h"

#include <system_error>

namespace platform {

namespace {

bool isFolder(const std::filesystem::path& dir)
{
    std::error_code ec;
    // The error_code overload yields false for a missing or unreadable path instead of throwing.
    return std::filesystem::is_directory(dir, ec);
}

}  // namespace

AssetsDirResult resolveAssetsDir(const std::optional<std::filesystem::path>& explicitDir, const EnvLookup& env,
                                 const std::optional<std::filesystem::path>& programFile)
{
    AssetsDirResult result;
    // Taken without a folder test, so an explicit choice is not replaced by a later candidate; an
    // empty path counts as none given.
    if (explicitDir && !explicitDir->empty()) {
        result.dir = *explicitDir;
        result.source = "--assets-dir";
        return result;
    }
    if (auto dir = nonEmptyVariable(env, "PEXO_ASSETS_DIR")) {
        if (isFolder(*dir)) {
            result.dir = *dir;
            result.source = "PEXO_ASSETS_DIR";
            return result;
        }
        result.warnings.push_back("PEXO_ASSETS_DIR names no folder ('" + *dir + "'): the game's data is looked for elsewhere");
    }
    if (programFile && !programFile->empty()) {
        const std::filesystem::path installed =
            (programFile->parent_path() / PEXO_INSTALLED_ASSETS_FROM_PROGRAM).lexically_normal();
        if (isFolder(installed / "library")) {
            result.dir = installed;
            result.source = "beside the program";
            return result;
        }
    }
    result.dir = PEXO_ASSETS_DIR;
    result.source = "the source tree of the build";
    return result;
}

std::optional<std::filesystem::path> runningProgramFile()
{
    std::error_code ec;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || file.empty()) return std::nullopt;
    return file;
}

}  // namespace platform
