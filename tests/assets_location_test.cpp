// Where the program finds its own data: the option, the variable, the folder
// beside an installed program, the source tree of the build, in that order.
#include "platform/assets_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

// Feeds resolveAssetsDir a table of overrides against a small folder tree built under the system's
// temporary folder, and compares the folder, the source name and the warnings that come back. The
// tree holds one install with data and one without, so a single table can reach every fallback,
// and the tree is removed at the end.
struct AssetsCase {
    const char* what;
    std::optional<std::filesystem::path> explicitDir;
    std::map<std::string, std::string> env;
    bool installed;        // the program file lies in an install with its data
    const char* expected;  // "INSTALL": the install's data folder; "SOURCE": the build's
    const char* source;
    bool warned;
};

TEST(AssetsDir, FollowsTheOrderOfOverrides)
{
    namespace fs = std::filesystem;
    const fs::path prefix = fs::temp_directory_path() / "pexo-assets-location";
    // The ASSERT in the loop can leave the test before the removal at its end, so a tree left by
    // such a run is cleared first.
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "pexo" / "library");
    // Gets no share folder beside it, which makes it the install without data.
    fs::create_directories(prefix / "bare" / "bin");
    // One level above the install's share/pexo, so a row can tell the variable's folder from the
    // install's. The string must outlive the table, which keeps its c_str().
    const std::string envDir = (prefix / "share").string();

    const AssetsCase cases[] = {
        {"the option wins", "/opt/art", {{"PEXO_ASSETS_DIR", envDir}}, true, "/opt/art", "--assets-dir", false},
        {"the variable beats the install", std::nullopt, {{"PEXO_ASSETS_DIR", envDir}}, true, envDir.c_str(),
         "PEXO_ASSETS_DIR", false},
        {"a variable naming no folder is passed over", std::nullopt, {{"PEXO_ASSETS_DIR", "/no/such/folder"}}, true,
         "INSTALL", "beside the program", true},
        {"an empty variable is ignored", std::nullopt, {{"PEXO_ASSETS_DIR", ""}}, true, "INSTALL", "beside the program",
         false},
        {"installed", std::nullopt, {}, true, "INSTALL", "beside the program", false},
        {"an install without data falls back to the build", std::nullopt, {}, false, "SOURCE",
         "the source tree of the build", false},
    };
    for (const AssetsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Only a path: no program file is created in bin.
        const fs::path program = (c.installed ? prefix : prefix / "bare") / "bin" / "pexo";
        const platform::AssetsDirResult r =
            platform::resolveAssetsDir(c.explicitDir, platform::fixedEnvironment(c.env), program);
        const std::string expected = std::string(c.expected) == "INSTALL" ? (prefix / "share" / "pexo").string()
                                     : std::string(c.expected) == "SOURCE" ? std::string(PEXO_ASSETS_DIR)
                                                                           : std::string(c.expected);
        EXPECT_EQ(r.dir.string(), expected);
        EXPECT_EQ(r.source, c.source);
        // Stops here on a wrong count, because warnings[0] below must not be read from an empty
        // list.
        ASSERT_EQ(r.warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_EQ(r.warnings[0],
                      "PEXO_ASSETS_DIR names no folder ('/no/such/folder'): the game's data is looked for elsewhere");
        }
    }
    EXPECT_EQ(platform::resolveAssetsDir(std::nullopt, platform::fixedEnvironment({}), std::nullopt).dir.string(),
              PEXO_ASSETS_DIR) << "without a known program file";
    fs::remove_all(prefix);
}

}  // namespace
