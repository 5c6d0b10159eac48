// Opening web addresses: only http(s) gets through, the address is always a
// single argument of a program started without a shell, and a failure to
// start is reported, not thrown.
#include "backends/posix_link_opener.h"

#include <gtest/gtest.h>

namespace {

using backends::PosixLinkOpener;

TEST(WebAddress, AcceptsHttpAndHttpsInAnyCase)
{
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
    EXPECT_TRUE(platform::checkWebAddress("https://x/" + std::string(9000, 'a')).has_value());
}

struct Launch {
    std::vector<std::vector<std::string>> calls;
    PosixLinkOpener::Launcher launcher()
    {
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
    ASSERT_TRUE(opener.open("https://example.com/a?x=1&y=$(id)`id`;|").ok);
    ASSERT_EQ(launch.calls.size(), 1u);
    EXPECT_EQ(launch.calls[0], (std::vector<std::string>{"xdg-open", "https://example.com/a?x=1&y=$(id)`id`;|"}));
}

TEST(PosixLinkOpener, RefusedAddressesStartNothing)
{
    Launch launch;
    PosixLinkOpener opener(platform::fixedEnvironment({}), launch.launcher());
    for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "http://x; rm -rf /"}) {
        auto result = opener.open(address);
        EXPECT_FALSE(result.ok) << address;
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_TRUE(launch.calls.empty());
}

struct BrowserCase {
    const char* browser;
    const char* program;
};

TEST(PosixLinkOpener, UsesTheBrowserVariableOnlyForAPlainProgramThatIsNoShell)
{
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
        EXPECT_EQ(argv, (std::vector<std::string>{c.program, "https://x"})) << c.browser;
    }
}

TEST(PosixLinkOpener, StartsARealProgramAndReportsAMissingOne)
{
    // /bin/true stands in for a browser: started, given the address, ended.
    PosixLinkOpener opener(platform::fixedEnvironment({{"BROWSER", "true"}}));
    ASSERT_TRUE(opener.open("https://example.com").ok);
    EXPECT_EQ(opener.childCount(), 1u);
    opener.waitForChildren();
    EXPECT_EQ(opener.childCount(), 0u);

    PosixLinkOpener missing(platform::fixedEnvironment({{"BROWSER", "/nonexistent/browser"}}));
    auto result = missing.open("https://example.com");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("/nonexistent/browser"), std::string::npos);
}

TEST(RecordingLinkOpener, RecordsWhatWouldHaveOpened)
{
    platform::RecordingLinkOpener opener;
    EXPECT_FALSE(opener.open("file:///x").ok);
    EXPECT_TRUE(opener.open("https://example.com").ok);
    EXPECT_EQ(opener.lastAddress(), "https://example.com");
    EXPECT_EQ(opener.openCount(), 1);
}

}  // namespace
