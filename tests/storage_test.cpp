// Storage rules shared by every implementation: which paths are accepted,
// where the root is, and the same behaviour from the disk and from memory.
#include "platform/storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "backends/file_storage.h"
#include "platform/memory_storage.h"

namespace {

using platform::checkStoragePath;

TEST(StoragePath, AcceptsPlainRelativePaths)
{
    // The dot rule works on whole path parts: a name may start with a dot or hold two dots inside
    // it, as in a..b, as long as the part is not exactly "." or "..".
    for (const char* path : {"settings.txt", "pexo/Player1/slot1.txt", ".hidden", "a..b/c", "log_2.txt"}) {
        EXPECT_FALSE(checkStoragePath(path).has_value()) << path;
    }
}

TEST(StoragePath, RefusesPathsThatLeaveOrBlurTheFolder)
{
    // Joined from pieces because a literal "a\0b" would be cut at the NUL when turned into a
    // std::string, and the case would then test plain "a".
    const std::string withNul = std::string("a") + '\0' + "b";
    // Refusal goes by how the path is spelled, not where it ends up: "a/.." and "./a" stay inside
    // the folder but are refused like "../x", and so are empty parts ("a//b", "a/"), backslashes
    // and control characters. One file therefore has one accepted spelling.
    for (const std::string& path : {std::string(""), std::string("/etc/passwd"), std::string(".."),
                                    std::string("../x"), std::string("a/../../x"), std::string("a/.."),
                                    std::string("./a"), std::string("a//b"), std::string("a/"),
                                    std::string("a\\b"), withNul, std::string("a\nb"), std::string("a\x7f")}) {
        // checkStoragePath returns a value when it refuses, so has_value() means the path is bad.
        EXPECT_TRUE(checkStoragePath(path).has_value()) << "accepted: " << path;
    }
}

// One row of the table: the inputs to resolveDataRoot and the root they must give.
struct RootCase {
    const char* what;
    std::optional<std::filesystem::path> explicitRoot;
    std::map<std::string, std::string> env;
    std::string expected;  // empty: an error
};

TEST(DataRoot, FollowsTheOrderOfOverrides)
{
    // The order is explicit root, PEXO_DATA_DIR, XDG_DATA_HOME, HOME. The first two are used as
    // they stand, XDG gets /pexo added and HOME gets /.local/share/pexo. An empty or relative
    // variable falls through to the next: PEXO_DATA_DIR=saves with XDG_DATA_HOME=/xdg gives
    // /xdg/pexo. Only the explicit root may be relative. With no usable value the result is an
    // error, so the process's own HOME must not leak into the "nothing" case.
    const RootCase cases[] = {
        {"explicit wins", "/tmp/explicit", {{"PEXO_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/tmp/explicit"},
        {"env beats XDG", std::nullopt, {{"PEXO_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}}, "/env"},
        {"XDG", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/pexo"},
        {"empty env var ignored", std::nullopt, {{"PEXO_DATA_DIR", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/pexo"},
        {"relative XDG ignored", std::nullopt, {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/u"}}, "/home/u/.local/share/pexo"},
        {"HOME fallback", std::nullopt, {{"HOME", "/home/u"}}, "/home/u/.local/share/pexo"},
        {"nothing", std::nullopt, {}, ""},
        {"relative env ignored", std::nullopt, {{"PEXO_DATA_DIR", "saves"}, {"XDG_DATA_HOME", "/xdg"}}, "/xdg/pexo"},
        {"relative HOME ignored", std::nullopt, {{"HOME", "home/u"}}, ""},
        {"relative explicit kept", "here", {{"PEXO_DATA_DIR", "/env"}}, "here"},
    };
    for (const auto& c : cases) {
        auto result = platform::resolveDataRoot(c.explicitRoot, platform::fixedEnvironment(c.env));
        EXPECT_EQ(result.root.string(), c.expected) << c.what;
        // Root and error exclude each other: a row with an expected root must have no error text,
        // and a row without one must have some.
        EXPECT_EQ(result.error.empty(), !c.expected.empty()) << c.what;
    }
}

TEST(DataRoot, TellsEachRelativeValueItPassesOver)
{
    auto result = platform::resolveDataRoot(
        std::nullopt, platform::fixedEnvironment({{"PEXO_DATA_DIR", "saves"}, {"XDG_DATA_HOME", "x"}, {"HOME", "/h"}}));
    EXPECT_EQ(result.root.string(), "/h/.local/share/pexo");
    // Notes come in lookup order, one for each value passed over. The absolute HOME that is
    // finally used adds none.
    const std::vector<std::string> expected = {"PEXO_DATA_DIR is not an absolute path, ignored: saves",
                                               "XDG_DATA_HOME is not an absolute path, ignored: x"};
    EXPECT_EQ(result.notes, expected);
}

// The same contract from both implementations.
class StorageContract : public testing::TestWithParam<bool> {
protected:
    // The parameter picks the implementation: true is the disk, false is memory. A fatal failure
    // here makes GoogleTest skip the test body, so no test runs with a null storage.
    void SetUp() override
    {
        if (GetParam()) {
            std::random_device device;
            // The random suffix keeps test processes running at the same time from sharing, and
            // deleting, one folder.
            dir = std::filesystem::path(testing::TempDir()) / ("storage-contract-" + std::to_string(device()));
            auto files = std::make_unique<backends::FileStorage>(dir);
            ASSERT_TRUE(files->prepare().ok);
            storage = std::move(files);
        } else {
            storage = std::make_unique<platform::MemoryStorage>();
        }
    }
    void TearDown() override
    {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    static std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

    // Stays empty in the memory run, so the tests use dir.empty() to ask which implementation they
    // have.
    std::filesystem::path dir;
    std::unique_ptr<platform::Storage> storage;
};

TEST_P(StorageContract, WritesReadsAndReplacesWholeFiles)
{
    EXPECT_TRUE(storage->readFile("game/settings.txt").missing());
    ASSERT_TRUE(storage->writeText("game/settings.txt", "Spanish;1").ok);  // the folder is made
    EXPECT_TRUE(storage->isFolder("game"));
    EXPECT_EQ(storage->readFile("game/settings.txt").bytes, bytes("Spanish;1"));
    // Replacing nine bytes with none shows that nothing of the old content survives, and that an
    // empty file reads as ok, unlike the missing one above.
    ASSERT_TRUE(storage->writeText("game/settings.txt", "").ok);
    auto empty = storage->readFile("game/settings.txt");
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.empty());

    // Holds a NUL and both line-end bytes, which text-mode or C-string handling would change or
    // cut short.
    std::vector<std::uint8_t> binary{0, 255, 10, 13, 0x78, 0x9c};
    ASSERT_TRUE(storage->writeFile("game/bin", binary).ok);
    EXPECT_EQ(storage->readFile("game/bin").bytes, binary);
}

TEST_P(StorageContract, FoldersAreMadeAndDeletedWithTheirContents)
{
    ASSERT_TRUE(storage->createFolder("game/Player1").ok);
    ASSERT_TRUE(storage->createFolder("game/Player1").ok);  // again: nothing changes
    ASSERT_TRUE(storage->writeText("game/Player1/slot1.txt", "x").ok);
    ASSERT_TRUE(storage->writeText("game/keep.txt", "y").ok);
    ASSERT_TRUE(storage->deleteFolder("game/Player1").ok);
    EXPECT_FALSE(storage->exists("game/Player1"));
    EXPECT_FALSE(storage->exists("game/Player1/slot1.txt"));
    EXPECT_TRUE(storage->exists("game/keep.txt"));
    EXPECT_TRUE(storage->deleteFolder("game/Player1").ok);  // missing is fine
    // deleteFolder accepts a path with nothing there but refuses a file, which must still exist
    // afterwards.
    EXPECT_FALSE(storage->deleteFolder("game/keep.txt").ok);
    EXPECT_TRUE(storage->exists("game/keep.txt"));
}

TEST_P(StorageContract, SetsAFileAsideWithoutOverwriting)
{
    ASSERT_TRUE(storage->writeText("game/slot1.txt", "bad").ok);
    ASSERT_TRUE(storage->writeText("game/slot1.bad", "older").ok);
    // An existing target makes the move fail with both files intact: the target still reads
    // "older", and the source can still be moved under another name below.
    EXPECT_FALSE(storage->moveFile("game/slot1.txt", "game/slot1.bad").ok);
    EXPECT_EQ(storage->readFile("game/slot1.bad").bytes, bytes("older"));
    ASSERT_TRUE(storage->moveFile("game/slot1.txt", "game/slot1.bad2").ok);
    EXPECT_TRUE(storage->readFile("game/slot1.txt").missing());
    EXPECT_EQ(storage->readFile("game/slot1.bad2").bytes, bytes("bad"));
    EXPECT_TRUE(storage->removeFile("game/slot1.bad2").ok);
    // Removing a file that is already gone succeeds, as deleteFolder does for a folder.
    EXPECT_TRUE(storage->removeFile("game/slot1.bad2").ok);
    EXPECT_FALSE(storage->exists("game/slot1.bad2"));
}

// A folder where a file belongs goes aside whole, so the file's place is free again.
TEST_P(StorageContract, SetsAFolderInAFilesPlaceAsideWithWhatItHolds)
{
    ASSERT_TRUE(storage->createFolder("game/slot1.txt/inner").ok);
    ASSERT_TRUE(storage->writeText("game/slot1.txt/inner/a.txt", "a").ok);
    // The target's parent folder exists, so the only reason left to refuse is that the folder
    // would end up inside itself.
    EXPECT_FALSE(storage->moveFile("game/slot1.txt", "game/slot1.txt/inner/b").ok);  // not into itself
    ASSERT_TRUE(storage->moveFile("game/slot1.txt", "game/slot1.bad").ok);
    EXPECT_FALSE(storage->exists("game/slot1.txt"));
    EXPECT_TRUE(storage->isFolder("game/slot1.bad/inner"));
    EXPECT_EQ(storage->readFile("game/slot1.bad/inner/a.txt").bytes, bytes("a"));
    EXPECT_TRUE(storage->writeText("game/slot1.txt", "new").ok);
}

TEST_P(StorageContract, RefusesBadPathsInEveryOperation)
{
    // Steps into game, back to the root, then one level above it. On the disk that would be
    // outside.txt beside the test folder, which the last check looks for.
    const char* bad = "game/../../outside.txt";
    EXPECT_FALSE(storage->writeText(bad, "x").ok);
    EXPECT_FALSE(storage->readFile(bad).ok());
    // A refused path must not look like a missing file, or a caller would take a bad path for data
    // not saved yet. It carries an error text instead.
    EXPECT_FALSE(storage->readFile(bad).missing());
    EXPECT_FALSE(storage->readFile(bad).error.empty());
    EXPECT_FALSE(storage->createFolder("/abs").ok);
    EXPECT_FALSE(storage->deleteFolder("..").ok);
    EXPECT_FALSE(storage->removeFile("../x").ok);
    EXPECT_FALSE(storage->moveFile("a", "../b").ok);
    // exists has no way to report an error, so a refused path answers false even though the parent
    // folder is really there on the disk.
    EXPECT_FALSE(storage->exists(".."));
    if (!dir.empty()) {
        EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "outside.txt"));
    }
}

TEST_P(StorageContract, AFileInTheWayOfAFolderIsAnError)
{
    ASSERT_TRUE(storage->writeText("game", "a file").ok);
    EXPECT_FALSE(storage->createFolder("game").ok);
    // Writing makes missing parent folders, but it must not replace a file that stands where the
    // parent should be; the file keeps its bytes.
    EXPECT_FALSE(storage->writeText("game/settings.txt", "x").ok);
    EXPECT_EQ(storage->readFile("game").bytes, bytes("a file"));
    ASSERT_TRUE(storage->createFolder("dir").ok);
    EXPECT_FALSE(storage->writeText("dir", "x").ok);
    EXPECT_FALSE(storage->readFile("dir").ok());
}

TEST_P(StorageContract, ListsAFoldersOwnEntriesByName)
{
    // Created out of name order, so the sorted result below cannot come from creation order.
    // Save.txt and inner lie a level deeper and must not be listed.
    ASSERT_TRUE(storage->writeText("game/Player2/Save.txt", "x").ok);
    ASSERT_TRUE(storage->writeText("game/settings.txt", "y").ok);
    ASSERT_TRUE(storage->createFolder("game/Player1/inner").ok);
    const platform::FolderListing listing = storage->listFolder("game");
    ASSERT_TRUE(listing.ok) << listing.error;
    std::vector<std::pair<std::string, bool>> entries;
    for (const auto& e : listing.entries) entries.emplace_back(e.name, e.folder);
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, bool>>{
                           {"Player1", true}, {"Player2", true}, {"settings.txt", false}}));
    const platform::FolderListing missing = storage->listFolder("nowhere");
    // A missing folder lists as empty and ok, while a file or a refused path is an error.
    EXPECT_TRUE(missing.ok);
    EXPECT_TRUE(missing.entries.empty());
    EXPECT_FALSE(storage->listFolder("game/settings.txt").ok);
    EXPECT_FALSE(storage->listFolder("../game").ok);
    // On the disk made directly: the storage's own writes wait for the disk each.
    if (!dir.empty()) std::filesystem::create_directories(dir / "many");
    // The <= makes one entry more than the limit: if it were 3, files 0 to 3 would be four.
    for (std::size_t k = 0; k <= platform::Storage::maxListedEntries; ++k) {
        // The unnamed stream creates an empty file and closes it at once, so no handles pile up
        // over the loop.
        if (!dir.empty()) std::ofstream(dir / "many" / std::to_string(k));
        else ASSERT_TRUE(storage->writeText("many/" + std::to_string(k), "").ok);
    }
    // Too many entries fail the listing as a whole; a shortened list would pass for a complete
    // one.
    EXPECT_FALSE(storage->listFolder("many").ok);  // more than a game's folder holds
}

// The generator gives each run a readable suffix in place of an index, so a failure names the
// implementation that broke the contract.
INSTANTIATE_TEST_SUITE_P(Implementations, StorageContract, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "FileStorage" : "MemoryStorage"; });

TEST(MemoryStorage, FailingWritesChangeNothing)
{
    platform::MemoryStorage storage;
    ASSERT_TRUE(storage.writeText("a.txt", "old").ok);
    // Set only after the first write, so there is old content that the failed write must leave
    // alone.
    storage.failWrites = true;
    EXPECT_FALSE(storage.writeText("a.txt", "new").ok);
    EXPECT_EQ(storage.readFile("a.txt").bytes, (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

}  // namespace
