#pragma once
// A folder of the game's own data for a test that damages or replaces some of
// it, made without copying the shipped tree: every file links to the shipped
// one except the replaced ones ("sounds/manifest.json"), which are left out
// for the test to put its own in their place. A folder with nothing replaced
// in it is one link.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

inline std::filesystem::path linkOwnData(const std::filesystem::path& dir, const std::vector<std::string>& replaced)
{
    namespace fs = std::filesystem;
    const fs::path shipped = PEXO_ASSETS_DIR;
    fs::create_directories(dir);
    for (const fs::directory_entry& top : fs::directory_iterator(shipped)) {
        const std::string name = top.path().filename().string();
        const bool touched = std::any_of(replaced.begin(), replaced.end(),
                                         [&](const std::string& file) { return file.starts_with(name + "/"); });
        if (!top.is_directory() || !touched) {
            fs::create_symlink(top.path(), dir / name);
            continue;
        }
        fs::create_directory(dir / name);
        for (const fs::directory_entry& file : fs::directory_iterator(top.path())) {
            const std::string relative = name + "/" + file.path().filename().string();
            if (std::find(replaced.begin(), replaced.end(), relative) == replaced.end())
                fs::create_symlink(file.path(), dir / relative);
        }
    }
    return dir;
}

}  // namespace test_support
