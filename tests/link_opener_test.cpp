// Opening web addresses: only http(s) gets through, the address is always a
// single argument of a program started without a shell, and what came of it
// is told truthfully: a program that cannot start, or ends with a failure,
// is a link that did not open.
#include "backends/posix_link_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include <unistd.h>

namespace {

using backends::PosixLinkOpener;
using platform::LinkResult;

// Opens and returns what the opener told, polling as the frame loop does
// (up to ten seconds).
std::optional<LinkResult> openAndWait(platform::LinkOpener& opener, std::string_view address)
{
    // Stays empty when nothing is told within the thousand turns, so a caller can tell silence
    // from a reported failure.
    std::optional<LinkResult> told;
    int calls = 0;
    opener.open(address, [&](const LinkResult& r) {
        told = r;
        ++calls;
    });
    // An answer given inside open() itself ends the loop before its first turn, so refused
    // addresses and recorded launches cost no waiting.
    for (int i = 0; i < 1000 && !told; ++i) {
        opener.poll();
        if (!told) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One more poll after the answer gives an opener that would tell twice the chance to do so,
    // which the count below then catches.
    opener.poll();
    // Zero calls pass here, because the empty result already shows the caller that nothing was
    // told.
    EXPECT_LE(calls, 1) << "told more than once";
    return told;
}

TEST(WebAddress, AcceptsHttpAndHttpsInAnyCase)
{
    // The last address holds a semicolon but no space: shell characters alone are no ground for
    // refusal, since no shell reads the address.
    for (const char* address : {"https://example.com", "http://example.com/a?b=c#d", "HTTPS://Example.com/",
                                "HtTp://x", "https://x/%20y", "http://x;rm"}) {
        EXPECT_FALSE(platform::checkWebAddress(address).has_value()) << address;
    }
}

TEST(WebAddress, RefusesOtherSchemesAndUnsafeCharacters)
{
    for (const char* address :
         {"", "javascript:alert(1)", "file:///etc/passwd", "ftp://x", "mailto:a@b", "example.com", "//x",
          "http:/x", "http://", "https:///path", "http://x; rm -rf /", "http://x\trm", "http://x\nrm",
          "-http://x", " http://x", "http://x\x7f", "http://caf\xc3\xa9.com", "data:text/html,hi"}) {
        EXPECT_TRUE(platform::checkWebAddress(address).has_value()) << address;
    }
    // Each character here is acceptable by itself, so only the length, 10 + 9000 = 9010
    // characters, can be the cause of the refusal.
    EXPECT_TRUE(platform::checkWebAddress("https://x/" + std::string(9000, 'a')).has_value());
}

// Takes the place of starting a program: it keeps each argument list it is given and reports
// success, so no process is created.
struct Launch {
    std::vector<std::vector<std::string>> calls;
    PosixLinkOpener::Launcher launcher()
    {
        // The lambda holds a pointer to this object, so a Launch has to outlive the opener using
        // it; the tests declare it first for that reason.
        return [this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return platform::LinkResult::success();
        };
    }
};

TEST(PosixLinkOpener, PassesTheAddressAsOneArgumentOfXdgOpen)
{
    Launch launch;
    PosixLinkOpener opener(platform::fixedEnvironment({}), launch.launcher());
    // A shell would split this at & and ; and run the two id commands. The comparison below shows
    // that the text arrives unchanged and in one piece.
    auto told = openAndWait(opener, "https://example.com/a?x=1&y=$(id)`id`;|");
    ASSERT_TRUE(told && told->ok);
    // Must stop the test on a mismatch, as calls[0] on an empty vector would be undefined.
    ASSERT_EQ(launch.calls.size(), 1u);
    EXPECT_EQ(launch.calls[0], (std::vector<std::string>{"xdg-open", "https://example.com/a?x=1&y=$(id)`id`;|"}));
}

TEST(PosixLinkOpener, RefusedAddressesStartNothing)
{
    Launch launch;
    PosixLinkOpener opener(platform::fixedEnvironment({}), launch.launcher());
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "http://x; rm -rf /"}) {
        // Fresh for each address, so that an earlier answer cannot pass for this one.
        std::optional<LinkResult> result;
        opener.open(address, [&](const LinkResult& r) { result = r; });  // told at once
        ASSERT_TRUE(result) << address;
        EXPECT_FALSE(result->ok) << address;
        EXPECT_FALSE(result->error.empty());
    }
    EXPECT_TRUE(launch.calls.empty());
}

// A value of BROWSER and the program expected to be first in the command; "xdg-open" means that
// the value was passed over.
struct BrowserCase {
    const char* browser;
    const char* program;
};

TEST(PosixLinkOpener, UsesTheBrowserVariableOnlyForAPlainProgramThatIsNoShell)
{
    // A lone %s is dropped and the address takes its place, and a colon list gives its first
    // entry. Any other argument, a quoted %s, a shell with or without a path, or env, which would
    // itself run another program, leads back to xdg-open.
    const BrowserCase cases[] = {
        {"firefox", "firefox"},
        {"/usr/bin/chromium", "/usr/bin/chromium"},
        {"firefox %s", "firefox"},
        {"w3m:lynx", "w3m"},
        {"", "xdg-open"},
        {"sh", "xdg-open"},
        {"/bin/bash", "xdg-open"},
        {"sh -c", "xdg-open"},
        {"firefox --new-window", "xdg-open"},
        {"open '%s'", "xdg-open"},
        {"env", "xdg-open"},
    };
    for (const auto& c : cases) {
        PosixLinkOpener opener(platform::fixedEnvironment({{"BROWSER", c.browser}}));
        auto argv = opener.commandFor("https://x");
        // Comparing the whole list also catches a leftover "%s" or an address added twice.
        EXPECT_EQ(argv, (std::vector<std::string>{c.program, "https://x"})) << c.browser;
    }
}

TEST(PosixLinkOpener, StartsARealProgramAndReportsAMissingOne)
{
    // /bin/true stands in for a browser: started, given the address, ended well.
    PosixLinkOpener opener(platform::fixedEnvironment({{"BROWSER", "true"}}));
    auto told = openAndWait(opener, "https://example.com");
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->ok) << told->error;
    // By the time success is told, the ended child has also been collected.
    EXPECT_EQ(opener.childCount(), 0u);

    // No such program (as xdg-open missing): told at once, before any poll.
    PosixLinkOpener missing(platform::fixedEnvironment({{"BROWSER", "/nonexistent/browser"}}));
    std::optional<LinkResult> result;
    missing.open("https://example.com", [&](const LinkResult& r) { result = r; });
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("/nonexistent/browser"), std::string::npos);
}

TEST(PosixLinkOpener, AProgramThatEndsWithAFailureDidNotOpenTheLink)
{
    // /bin/false as xdg-open that finds no browser: it starts, then ends with status 1.
    PosixLinkOpener opener(platform::fixedEnvironment({{"BROWSER", "false"}}));
    // Starting succeeds here, so the failure can only be learnt from the exit status, once the
    // program has ended.
    auto told = openAndWait(opener, "https://example.com");
    ASSERT_TRUE(told);
    EXPECT_FALSE(told->ok);
    EXPECT_NE(told->error.find("false ended with status 1"), std::string::npos) << told->error;
    EXPECT_EQ(opener.childCount(), 0u);
}

TEST(PosixLinkOpener, ABrowserThatStaysOpenCountsAsOpenedAfterTheGraceTime)
{
    // A browser that keeps running: until the grace time is up nothing is told.
    const auto folder = std::filesystem::temp_directory_path() / ("pexo-link-" + std::to_string(::getpid()));
    // The process id in the name keeps test runs at the same time out of each other's folder.
    std::filesystem::create_directories(folder);
    const auto browser = folder / "slowbrowser";
    // The temporary stream closes at the end of this statement. That matters, because Linux
    // refuses to execute a file that is still open for writing.
    std::ofstream(browser) << "#!/bin/sh\nsleep 1\n";
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    // The empty launcher leaves the real way of starting in place. With 50 ms of grace against a
    // script of one second, the answer comes while the script is still running.
    PosixLinkOpener opener(platform::fixedEnvironment({{"BROWSER", browser.string()}}), {},
                           std::chrono::milliseconds(50));
    auto told = openAndWait(opener, "https://example.com");
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->ok) << told->error;
    // The request is settled although its process lives on: pending requests and children are
    // counted separately.
    EXPECT_EQ(opener.pendingCount(), 0u);
    // Waits for the script to end, so that its folder is not removed under it.
    opener.waitForChildren();
    EXPECT_EQ(opener.childCount(), 0u);
    std::filesystem::remove_all(folder);
}

// Why a link did not open, as the player is told it: no program to start,
// xdg-open's own "no tool found" (status 3), a program that started and
// failed (any other status, or a signal), an address that is not opened.
TEST(PosixLinkOpener, TellsWhyTheLinkDidNotOpen)
{
    const auto folder = std::filesystem::temp_directory_path() / ("pexo-link-why-" + std::to_string(::getpid()));
    // Two folders, because both scripts must carry the file name xdg-open.
    std::filesystem::create_directories(folder / "a");
    std::filesystem::create_directories(folder / "b");
    auto script = [&](const std::filesystem::path& file, const char* body) {
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(file, std::filesystem::perms::owner_all);
        return file.string();
    };
    struct Case {
        const char* what;
        std::string browser;
        const char* address;
        platform::LinkFailure why;
        const char* logged;
    };
    // The scripts are written while this array is built. In "kill -9 $$" the shell kills itself,
    // which gives a signal instead of a status. The refused address is paired with "true", a
    // program that would succeed, so only the address check can fail it.
    const Case cases[] = {
        {"no such program", "/nonexistent/browser", "https://example.com", platform::LinkFailure::NoBrowser,
         "cannot start /nonexistent/browser: No such file or directory"},
        {"xdg-open finds no tool", script(folder / "a" / "xdg-open", "exit 3"), "https://example.com",
         platform::LinkFailure::NoBrowser, "xdg-open ended with status 3"},
        {"xdg-open's browser fails", script(folder / "b" / "xdg-open", "exit 4"), "https://example.com",
         platform::LinkFailure::BrowserFailed, "xdg-open ended with status 4"},
        {"a browser that fails", "false", "https://example.com", platform::LinkFailure::BrowserFailed,
         "false ended with status 1"},
        {"a browser killed", script(folder / "killed", "kill -9 $$"), "https://example.com",
         platform::LinkFailure::BrowserFailed, "killed was ended by signal 9"},
        {"a refused address", "true", "file:///etc/passwd", platform::LinkFailure::AddressRefused,
         "only http and https addresses are opened"},
    };
    for (const Case& c : cases) {
        PosixLinkOpener opener(platform::fixedEnvironment({{"BROWSER", c.browser}}));
        auto told = openAndWait(opener, c.address);
        ASSERT_TRUE(told) << c.what;
        EXPECT_FALSE(told->ok) << c.what;
        EXPECT_EQ(told->why, c.why) << c.what << ": " << told->error;
        // Looks for a part of the message only, so text around it may change freely.
        EXPECT_NE(told->error.find(c.logged), std::string::npos) << c.what << ": " << told->error;
    }
    std::filesystem::remove_all(folder);
}

TEST(RecordingLinkOpener, RecordsWhatWouldHaveOpenedAndFailsWhenTold)
{
    platform::RecordingLinkOpener opener;
    EXPECT_FALSE(openAndWait(opener, "file:///x")->ok);
    EXPECT_TRUE(openAndWait(opener, "https://example.com")->ok);
    EXPECT_EQ(opener.lastAddress(), "https://example.com");
    // The refused address before it was not counted.
    EXPECT_EQ(opener.openCount(), 1);
    opener.setFailure("no browser");
    auto failed = openAndWait(opener, "https://example.com/b");
    EXPECT_FALSE(failed->ok);
    EXPECT_EQ(failed->error, "no browser");
    // No reason was passed to setFailure, so this is its default.
    EXPECT_EQ(failed->why, platform::LinkFailure::NoBrowser);
    // Still 1: an attempt that fails is not counted as opened.
    EXPECT_EQ(opener.openCount(), 1);
    opener.setFailure("xdg-open ended with status 4", platform::LinkFailure::BrowserFailed);
    EXPECT_EQ(openAndWait(opener, "https://example.com/c")->why, platform::LinkFailure::BrowserFailed);
    // The failure set above is still in force, yet the refusal wins: the address is checked first.
    EXPECT_EQ(openAndWait(opener, "file:///x")->why, platform::LinkFailure::AddressRefused);
}

}  // namespace
