// The atomic replacement of a file on disk: whatever goes wrong part way
// through a write, the old file stays byte for byte and no temporary file is
// left behind.
#include "backends/file_storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder, made before it and removed after it, with a "game" folder
// inside because the tests put their files there. The storages take dir, or a folder below it, as
// their root.
class FileStorageTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The random number in the name keeps runs that share one temporary directory apart.
        std::random_device device;
        dir = fs::path(testing::TempDir()) / ("file-storage-" + std::to_string(device()));
        fs::create_directories(dir / "game");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Bytes that depend on the seed and wrap at 256: seed 7 gives 7, 38, 69, and index 9 gives
    // 286, stored as 30. The step 31 is odd, so the run repeats only after 256 bytes and a small
    // shift shows up in a comparison.
    static std::vector<std::uint8_t> pattern(std::size_t size, std::uint8_t seed)
    {
        std::vector<std::uint8_t> out(size);
        for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(seed + i * 31);
        return out;
    }
    // Hidden names are listed too, so a leftover dot file counts. The sort is needed because a
    // directory iterator promises no order.
    std::vector<std::string> entries(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
};

// One way a write can go wrong, as replacement system calls.
struct Fault {
    const char* what;
    // A factory instead of a ready value, so each use starts with its own byte counter.
    std::function<backends::WriteSteps()> steps;
};

// Passes bytesBeforeFailure bytes on to the real write, then fails each later call with the given
// errno. With a limit of 1000 and a request for 5000 bytes, the first call writes 1000 and the
// second returns -1. The total runs over the life of the steps and does not start again for
// another file.
backends::WriteSteps failingWrite(std::size_t bytesBeforeFailure, int error)
{
    auto steps = backends::WriteSteps::system();
    // Shared, because the lambda outlives this function and a std::function can be copied: all
    // copies must add to one total.
    auto written = std::make_shared<std::size_t>(0);
    steps.write = [written, bytesBeforeFailure, error](int fd, const void* data, std::size_t size) -> ssize_t {
        if (*written >= bytesBeforeFailure) {
            errno = error;
            return -1;
        }
        // The subtraction cannot wrap below zero, since the check above has already returned once
        // the limit is reached.
        std::size_t now = std::min(size, bytesBeforeFailure - *written);
        ssize_t n = ::write(fd, data, now);  // a short write: fewer bytes than asked
        // The -1 of a failed write would become a huge unsigned number, so only real progress is
        // added.
        if (n > 0) *written += std::size_t(n);
        return n;
    };
    return steps;
}

TEST_F(FileStorageTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    const Fault faults[] = {
        {"disk full at once", [] { return failingWrite(0, ENOSPC); }},
        {"short write then disk full", [] { return failingWrite(1000, ENOSPC); }},
        {"I/O error half way", [] { return failingWrite(2048, EIO); }},
        {"write makes no progress",
         [] {
             auto steps = backends::WriteSteps::system();
             // Zero is neither an error nor progress, and errno is not set. A loop that looks only
             // for negative results would spin here for ever.
             steps.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
             return steps;
         }},
        {"flush fails",
         [] {
             auto steps = backends::WriteSteps::system();
             steps.fsync = [](int) {
                 errno = EIO;
                 return -1;
             };
             return steps;
         }},
        {"rename fails",
         [] {
             auto steps = backends::WriteSteps::system();
             // Fails after the temporary file is complete and flushed, so clean-up is needed even
             // when every byte was written.
             steps.rename = [](const char*, const char*) {
                 errno = EXDEV;
                 return -1;
             };
             return steps;
         }},
    };
    // Both length and seed differ, so a half-replaced file cannot pass for the old one. The new
    // 5000 bytes exceed the limits 0, 1000 and 2048 above, so those faults do strike.
    const auto oldBytes = pattern(3000, 7);
    const auto newBytes = pattern(5000, 99);
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        // The old file is written again with the real system calls in each round, so one fault's
        // outcome cannot carry over to the next.
        backends::FileStorage good(dir);
        ASSERT_TRUE(good.writeFile("game/slot1.txt", oldBytes).ok);

        backends::FileStorage broken(dir, fault.steps());
        auto status = broken.writeFile("game/slot1.txt", newBytes);
        EXPECT_FALSE(status.ok);
        EXPECT_FALSE(status.error.empty());
        EXPECT_EQ(good.readFile("game/slot1.txt").bytes, oldBytes);
        EXPECT_EQ(entries(dir / "game"), std::vector<std::string>{"slot1.txt"});
    }
}

TEST_F(FileStorageTest, AFailedFirstWriteLeavesNoFileAtAll)
{
    // Only 10 of the 100 bytes get through, and there is no old file to fall back on: the path
    // must read as missing, not as a short file.
    backends::FileStorage broken(dir, failingWrite(10, ENOSPC));
    EXPECT_FALSE(broken.writeFile("game/new.txt", pattern(100, 1)).ok);
    EXPECT_TRUE(broken.readFile("game/new.txt").missing());
    EXPECT_TRUE(entries(dir / "game").empty());
}

TEST_F(FileStorageTest, ShortWritesAndInterruptionsAreCarriedOn)
{
    auto steps = backends::WriteSteps::system();
    int calls = 0;
    // Two calls write at most 7 bytes each, the third is interrupted. 1000 bytes need at least 143
    // successful writes, which with the interruptions between them makes 214 calls, well over the
    // 100 checked below.
    steps.write = [&calls](int fd, const void* data, std::size_t size) -> ssize_t {
        if (++calls % 3 == 0) {
            errno = EINTR;
            return -1;
        }
        return ::write(fd, data, std::min<std::size_t>(size, 7));
    };
    backends::FileStorage storage(dir, steps);
    const auto bytes = pattern(1000, 3);
    ASSERT_TRUE(storage.writeFile("game/slot1.txt", bytes).ok);
    EXPECT_EQ(storage.readFile("game/slot1.txt").bytes, bytes);
    EXPECT_GT(calls, 100);
    EXPECT_EQ(entries(dir / "game"), std::vector<std::string>{"slot1.txt"});
}

TEST_F(FileStorageTest, ReplacesTheFileInOneRename)
{
    // What the rename sees: the complete new bytes already flushed in a
    // temporary file of the same folder, while the old file is still whole.
    const auto oldBytes = pattern(400, 5);
    const auto newBytes = pattern(800, 6);
    backends::FileStorage plain(dir);
    ASSERT_TRUE(plain.writeFile("game/settings.txt", oldBytes).ok);

    auto steps = backends::WriteSteps::system();
    bool flushed = false;
    steps.fsync = [&flushed](int fd) {
        flushed = true;
        return ::fsync(fd);
    };
    // The checks sit inside the call because both files exist side by side only at this moment.
    // The temporary file must share the folder, as a rename cannot cross file systems.
    steps.rename = [&](const char* from, const char* to) {
        EXPECT_TRUE(flushed);
        EXPECT_EQ(fs::path(from).parent_path(), dir / "game");
        EXPECT_EQ(fs::path(to), dir / "game" / "settings.txt");
        std::ifstream temp(from, std::ios::binary);
        std::vector<std::uint8_t> inTemp((std::istreambuf_iterator<char>(temp)), {});
        EXPECT_EQ(inTemp, newBytes);
        EXPECT_EQ(plain.readFile("game/settings.txt").bytes, oldBytes);
        return ::rename(from, to);
    };
    backends::FileStorage storage(dir, steps);
    ASSERT_TRUE(storage.writeFile("game/settings.txt", newBytes).ok);
    EXPECT_EQ(plain.readFile("game/settings.txt").bytes, newBytes);
}

TEST_F(FileStorageTest, PrepareMakesTheRootAndReportsAFileInTheWay)
{
    backends::FileStorage fresh(dir / "a" / "b");
    EXPECT_TRUE(fresh.prepare().ok);
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b"));
    // The unnamed stream closes at the end of the statement, so the file is on disk before
    // prepare() meets it.
    std::ofstream(dir / "plain") << "x";
    backends::FileStorage blocked(dir / "plain");
    EXPECT_FALSE(blocked.prepare().ok);
}

TEST_F(FileStorageTest, PrepareRefusesAFolderThePlayerMayNotWrite)
{
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes in any folder";
    fs::create_directories(dir / "locked");
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    backends::FileStorage locked(dir / "locked");
    const platform::StorageStatus s = locked.prepare();
    // Given back before the checks, so TearDown meets an ordinary folder whatever they find.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    EXPECT_FALSE(s.ok);
    EXPECT_NE(s.error.find("cannot write in"), std::string::npos) << s.error;
}

TEST_F(FileStorageTest, RefusesToReadAFileTooLargeToBeOurs)
{
    {
        std::ofstream big(dir / "game" / "big.bin", std::ios::binary);
        // Seeking to the limit and writing one byte makes the file exactly one byte too long,
        // without writing the bytes before it.
        big.seekp(std::streamoff(backends::FileStorage::maxReadBytes));
        big.put('x');
    }
    backends::FileStorage storage(dir);
    auto result = storage.readFile("game/big.bin");
    // Neither ok nor missing: the file exists but is refused, and no truncated content comes back
    // with the error.
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.missing());
    EXPECT_TRUE(result.bytes.empty());
}

// A named pipe, a folder or a link to a device where a file should be: the
// read says so at once and never waits for a writer.
TEST_F(FileStorageTest, AnythingButARegularFileIsRefusedWithoutBlocking)
{
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // blocking open would hang the test.
    ASSERT_EQ(::mkfifo((dir / "game" / "settings.txt").c_str(), 0600), 0);
    fs::create_directories(dir / "game" / "slot1.txt");
    // The device is reached through a link and its data has no end, so the type must be checked on
    // the link's target.
    fs::create_symlink("/dev/zero", dir / "game" / "log.txt");
    backends::FileStorage storage(dir);
    for (const char* path : {"game/settings.txt", "game/slot1.txt", "game/log.txt"}) {
        SCOPED_TRACE(path);
        auto result = storage.readFile(path);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.missing());
        EXPECT_NE(result.error.find("not a file"), std::string::npos) << result.error;
    }
}

// A run killed during a write leaves its temporary file; the next start
// removes those of this storage's pattern whose process is gone, nothing else.
TEST_F(FileStorageTest, PrepareRemovesTheTemporaryFilesOfRunsThatAreGone)
{
    // This process is alive, so a temporary file with its number counts as still being written.
    const std::string mine = ".settings.txt.tmp-" + std::to_string(::getpid()) + "-3";
    // The first number fits a 32-bit int but lies above the process numbers Linux hands out; the
    // second does not fit one at all and must still be taken as gone.
    const char* stale[] = {".settings.txt.tmp-2147483646-0", ".slot1.txt.tmp-99999999999-12"};
    // Near misses: a process part that is no number, a name without the leading dot, another
    // hidden file and an ordinary one.
    const char* kept[] = {".settings.txt.tmp-x-1", "settings.txt.tmp-1-1", ".notes", "slot1.txt"};
    // The stale files lie one folder deeper than the kept ones, so the sweep has to go down into
    // subfolders.
    fs::create_directories(dir / "game" / "Player1");
    for (const char* name : stale) std::ofstream(dir / "game" / "Player1" / name) << "half";
    for (const char* name : kept) std::ofstream(dir / "game" / name) << "keep";
    std::ofstream(dir / "game" / mine) << "being written";
    backends::FileStorage storage(dir);
    ASSERT_TRUE(storage.prepare());
    for (const char* name : stale) EXPECT_FALSE(fs::exists(dir / "game" / "Player1" / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / "game" / name)) << name;
    EXPECT_TRUE(fs::exists(dir / "game" / mine));
}

}  // namespace
